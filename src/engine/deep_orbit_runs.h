#pragma once

// Deep runs: the a-X and N-X runs of orbit_kernels.h with a and x held as
// double-doubles (deep_number.h), for pictures finer than the doubles
// resolve (deep_precision.h says when). Everything else is as there: the
// modes, skip, density, Lyapunov exponents, exact repeats and periods,
// helper threads, stopping and progress. The rows come from x - originY and
// the a-X columns from a - originX, both formed in double-double
// (deep_orbit_math.h); the sinks receive each orbit's a whole (their deep
// calls).

#include "engine/deep_number.h"
#include "engine/orbit_kernels.h"

#include <cstddef>
#include <vector>

// The a values of a deep a-X run: a = a + aStep in double-double from aMin
// while a < aMax, at most maxCount appended to out; endless when a step no
// longer moves a even in double-double.
struct DeepAValuesAppended {
    DeepNumber next;
    bool endless;
};
DeepAValuesAppended appendDeepAValues(DeepNumber aMin, DeepNumber aMax, DeepNumber aStep, std::size_t maxCount,
                                      std::vector<DeepNumber>& out);

// plotAxOrbitsParallel for deep a values and start.
bool plotDeepAxOrbitsParallel(const DeepNumber* a, std::size_t count, DeepNumber x0, double nMax,
                              const OrbitMapping& mapping, PlotSurfaceAccess& surfaces, std::uint32_t color,
                              const OrbitRunControl& control, int helperThreads, const OrbitDisplay& display = {});

// plotNxOrbit for a deep a and start: the chain in double-double, one point
// at a time (it is one dependent chain either way).
bool plotDeepNxOrbit(DeepNumber a, DeepNumber x0, double nMax, const OrbitMapping& mapping, PlotSurfaceAccess& surfaces,
                     std::uint32_t color, const OrbitRunControl& control, const OrbitDisplay& display = {});
