#pragma once
// The benchmark's yardstick: each graph computed and plotted by the plainest
// scalar loop there is, into one RGB32 image through a row pointer. It does
// what a run's worker does per point -- one map step in the graph's own
// multiplication order, truncation to a pixel with the run's geometry, the
// row test for rows 0 through the image height, one pixel write -- without
// the locks, the stop flag or the window around it.
//
// It must draw exactly the program's points, so the benchmark can compare
// the two pictures hash for hash. Written for ranges whose pixel products
// fit an int (the benchmark's workloads); no guard for extreme zooms.

#include "engine/frame/plot_geometry.h"
#include "engine/model/graph_params.h"

#include <QImage>

#include <cstdint>

// Return the number of points computed. image is the canvas: its height is
// the client height of the mapping.
long long referencePlotNX(const GraphParams& p, const PlotGeometry& g, QImage& image);
long long referencePlotAX(const GraphParams& p, const PlotGeometry& g, QImage& image);

// The a-X run's points counted instead of painted: counts holds width x
// height zeroed cells, row after row; each point adds one to its cell,
// saturating at UINT32_MAX, where the plotting loop would paint it.
long long referenceCountAX(const GraphParams& p, const PlotGeometry& g, int width, int height, std::uint32_t* counts);
