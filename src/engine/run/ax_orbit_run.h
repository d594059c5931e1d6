#pragma once
// The a-X runs' driver: blocks of adjacent orbits through the vector
// kernels (orbit_kernels.h), on the calling thread and helper threads,
// with exact repeats, periods and Lyapunov exponents; in doubles and, for
// deep pictures, in double-double (deep_precision.h).

#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/numbers/deep_number.h"
#include "engine/run/orbit_display.h"

#include <cstddef>
#include <cstdint>

// Plots the a-X orbits of a[0] .. a[count - 1], each from x0, on the calling
// thread. Returns false when stopped.
bool plotAxOrbits(const double* a, std::size_t count, double x0, double nMax, const OrbitMapping& mapping,
                  PlotSurfaceAccess& surfaces, std::uint32_t color, const OrbitRunControl& control,
                  const OrbitDisplay& display = {});

// Runs of fewer points stay on the calling thread: starting a helper would
// cost more than it saves.
inline constexpr std::uint64_t kOrbitPointsForHelpers = std::uint64_t{1} << 20;

// The same on the calling thread and helperThreads threads of its own, which
// it joins before returning. A density run whose a values do not map to
// columns in order (NaN a values, say) stays on the calling thread: only
// neighbouring blocks can then share a column, and only there do two threads
// count into one pixel.
bool plotAxOrbitsParallel(const double* a, std::size_t count, double x0, double nMax, const OrbitMapping& mapping,
                          PlotSurfaceAccess& surfaces, std::uint32_t color, const OrbitRunControl& control,
                          int helperThreads, const OrbitDisplay& display = {});

// plotAxOrbitsParallel for deep a values and start: a and x held as
// double-doubles (deep_number.h), the columns from a - originX and the rows
// from x - originY formed in double-double (deep_orbit_math.h); the sinks
// receive each orbit's a whole (their deep calls).
bool plotDeepAxOrbitsParallel(const DeepNumber* a, std::size_t count, DeepNumber x0, double nMax,
                              const OrbitMapping& mapping, PlotSurfaceAccess& surfaces, std::uint32_t color,
                              const OrbitRunControl& control, int helperThreads, const OrbitDisplay& display = {});
