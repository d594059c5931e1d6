#include "engine/frame/plot_surface.h"
#pragma once
// The per-pixel counts of a run as a NumPy .npy file (format version 1.0):
// dtype '<u4', C order, shape (height, width), rows from the top of the
// picture, so that numpy.load gives counts[row, column] of the PNG's pixel.

#include <QByteArray>

#include <cstdint>
#include <vector>

// The whole file for the surface. An empty array when its memory cannot be had.
QByteArray countsNpy(const PlotSurface& counts);

// The bin counts of an orbit's histogram as a NumPy file: dtype '<u8',
// shape (1, bins).
QByteArray binCountsNpy(const std::vector<std::uint64_t>& counts);
