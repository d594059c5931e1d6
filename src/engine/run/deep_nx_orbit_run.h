#pragma once
// The N-X run in double-double (deep_number.h), for a and a start the
// doubles cannot resolve (deep_precision.h says when).

#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/numbers/deep_number.h"
#include "engine/run/orbit_display.h"

#include <cstdint>

// plotNxOrbit for a deep a and start: the chain in double-double, one point
// at a time (it is one dependent chain either way).
bool plotDeepNxOrbit(DeepNumber a, DeepNumber x0, double nMax, const OrbitMapping& mapping, PlotSurfaceAccess& surfaces,
                     std::uint32_t color, const OrbitRunControl& control, const OrbitDisplay& display = {});
