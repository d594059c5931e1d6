#include "engine/run/deep_nx_orbit_run.h"

// The deep N-X run (deep_nx_orbit_run.h): the chain in double-double, each
// point plotted as it is computed (its dependent double-double steps cost
// far more than the plotting beside them, so the double run's vector
// plotting would gain little). Unlike the double run it does not end early
// on an exact repeat: every point is computed, and only orbits of up to
// kShortOrbitWalked points get their period.

#include "engine/frame/plot_surface.h"
#include "engine/kernels/deep_orbit_math.h"
#include "engine/kernels/orbit_kernel_parts.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/run/orbit_display.h"
#include "engine/run/orbit_periods.h"
#include "engine/threads/surface_session.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace {

// Points computed and plotted per opening of the canvas, and skipped steps
// between two looks at the stop flag: well under a millisecond each.
constexpr std::uint64_t kPointsPerChunk = 4096;
constexpr std::uint64_t kSkippedPerCheck = std::uint64_t{1} << 14;

// Paints or counts (saturating) the point (n, x) where it lands.
void plotPoint(const NxChunkTarget& t, bool counting, double n, DeepNumber x, DeepNumber originY)
{
    const std::int64_t col = std::int64_t{truncateToPixel((n - t.originX) * t.scaleX)} + t.marginX;
    const int row = deepRow(t.plot.rowBase, originY, t.plot.scaleY, x);
    if (col < 0 || col >= t.plot.width ||
        static_cast<std::uint32_t>(row) >= static_cast<std::uint32_t>(t.plot.rowLimit))
        return;
    std::uint32_t* pixel = t.plot.bits + row * t.plot.stride + col;
    if (!counting)
        std::atomic_ref<std::uint32_t>(*pixel).store(t.plot.color, std::memory_order_relaxed);
    else if (*pixel != UINT32_MAX)
        ++*pixel;
}

}  // namespace

bool plotDeepNxOrbit(DeepNumber a, DeepNumber x0, double nMax, const OrbitMapping& mapping, PlotSurfaceAccess& surfaces,
                     std::uint32_t color, const OrbitRunControl& control, const OrbitDisplay& display)
{
    if (stopSeen(control))
        return false;
    const std::uint64_t points = orbitPointCount(nMax);
    if (points <= display.skip)
        return true;
    DeepNumber x = x0;
    for (std::uint64_t skipped = 0; skipped < display.skip;) {
        if (stopSeen(control))
            return false;
        const std::uint64_t steps = std::min(display.skip - skipped, kSkippedPerCheck);
        for (std::uint64_t i = 0; i < steps; ++i)
            x = deepNxMapStep(x, a);
        skipped += steps;
    }
    // An endless orbit stays endless: only a stop ends it.
    const std::uint64_t total = points == UINT64_MAX ? UINT64_MAX : points - display.skip;
    const bool counting = display.shading == Shading::Density;
    NxChunkTarget target;
    target.originX = mapping.geom.originX.hi;
    target.scaleX = mapping.geom.scaleX;
    target.marginX = mapping.geom.marginX;
    double n = std::min(static_cast<double>(display.skip), kOrbitCounterEnd);
    for (std::uint64_t plotted = 0; plotted < total;) {
        SurfaceSession session(surfaces, kPointsPerChunk);
        const PlotSurfaces& open = session.open();
        if (stopSeen(control))
            return false;
        setPlotTarget(target.plot, open, mapping, color, counting);
        const std::uint64_t chunk = std::min(total - plotted, kPointsPerChunk);
        for (std::uint64_t i = 0; i < chunk; ++i) {
            if (target.plot.bits != nullptr)
                plotPoint(target, counting, n, x, mapping.geom.originY);
            x = deepNxMapStep(x, a);
            n = std::min(n + 1.0, kOrbitCounterEnd);
        }
        plotted += chunk;
        if (control.progress != nullptr)
            control.progress->store(plotted, std::memory_order_relaxed);
    }
    if (display.periods != nullptr) {
        // Short orbits are walked again for their period, as the double
        // run walks those its chunks did not catch; longer ones report none.
        const auto step = [a](DeepNumber y) { return deepNxMapStep(y, a); };
        const std::uint64_t period =
            points <= kShortOrbitWalked ? periodByCheckpoints(x0, points, step) : std::uint64_t{0};
        display.periods->deepPeriodsDone(0, &a, &period, 1);
    }
    return true;
}
