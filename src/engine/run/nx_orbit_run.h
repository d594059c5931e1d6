#pragma once
// The N-X run's driver: the one dependent chain of the map, its plotting
// interleaved with the chain (orbit_kernels.h), with exact repeats and the
// period of short cycles.

#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/run/orbit_display.h"

#include <cstdint>

// Plots the N-X orbit of a from x0: the points (n, x[n]), n from
// display.skip on (the chain before it is computed a chunk at a time, the
// stop flag read between chunks); progress counts the points after the
// skip. N-X has no Lyapunov exponent here. Returns false when stopped.
bool plotNxOrbit(double a, double x0, double nMax, const OrbitMapping& mapping, PlotSurfaceAccess& surfaces,
                 std::uint32_t color, const OrbitRunControl& control, const OrbitDisplay& display = {});
