#include "engine/logistic_map.h"
#include "engine/orbit_kernel_parts.h"
#include "engine/orbit_kernels.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Points computed (and plotted) per opening of the canvas: about 20
// microseconds of the chain.
constexpr std::size_t kPointsPerChunk = 8192;

// Skipped steps between two looks at the stop flag: about a millisecond of
// the chain.
constexpr std::uint64_t kSkippedPerCheck = std::uint64_t{1} << 18;

// n + 1.0 done count times: the counter stops growing at 2^53, where
// n + 1.0 == n. Below it every sum is exact.
double advanceCounter(double n, std::uint64_t count)
{
    return std::min(n + static_cast<double>(count), kOrbitCounterEnd);
}

}  // namespace

// The chain runs one chunk ahead: each chunk's points are plotted while the
// next chunk is computed. The skipped start of the chain comes first, a
// chunk at a time between looks at the stop flag; nothing is open meanwhile.
bool plotNxOrbit(double a, double x0, double nMax, const OrbitMapping& mapping, PlotSurfaceAccess& surfaces,
                 std::uint32_t color, const OrbitRunControl& control, const OrbitDisplay& display)
{
    if (stopSeen(control))
        return false;
    const std::uint64_t points = orbitPointCount(nMax);
    if (points <= display.skip)
        return true;
    double x = x0;
    for (std::uint64_t skipped = 0; skipped < display.skip;) {
        if (stopSeen(control))
            return false;
        const std::uint64_t steps = std::min<std::uint64_t>(display.skip - skipped, kSkippedPerCheck);
        for (std::uint64_t i = 0; i < steps; ++i)
            x = nxMapStep(x, a);
        skipped += steps;
    }
    // The points left; an endless orbit stays endless.
    const std::uint64_t total = points == UINT64_MAX ? UINT64_MAX : points - display.skip;
    const bool counting = display.shading == Shading::Density;

    const OrbitKernel kernel = chooseOrbitKernel(control.path);
    const OrbitKernel plain = plainOrbitKernel();
    NxChunkTarget target;
    target.originX = mapping.geom.originX;
    target.scaleX = mapping.geom.scaleX;
    target.marginX = mapping.geom.marginX;

    std::vector<double> pending(kPointsPerChunk);  // computed, not yet plotted
    std::vector<double> next(kPointsPerChunk);
    std::size_t pendingCount = static_cast<std::size_t>(std::min<std::uint64_t>(total, kPointsPerChunk));
    for (std::size_t i = 0; i < pendingCount; ++i) {
        pending[i] = x;
        x = nxMapStep(x, a);
    }
    std::uint64_t computed = pendingCount;
    std::uint64_t plotted = 0;
    double n = advanceCounter(0.0, display.skip);  // the counter of the first pending point

    while (pendingCount > 0) {
        const PlotSurfaces open = surfaces.open();
        if (stopSeen(control)) {
            surfaces.close();
            return false;
        }
        setPlotTarget(target.plot, open, mapping, color, counting);
        const std::size_t nextCount =
            static_cast<std::size_t>(std::min<std::uint64_t>(total - computed, kPointsPerChunk));
        const OrbitKernel& chosen = kernelForTarget(kernel, plain, target.plot);
        x = (counting ? chosen.countNx : chosen.paintNx)(target, n, pending.data(), pendingCount, a, x, next.data(),
                                                           nextCount);
        surfaces.close();
        n = advanceCounter(n, pendingCount);
        plotted += pendingCount;
        if (control.progress != nullptr)
            control.progress->store(plotted, std::memory_order_relaxed);
        pending.swap(next);
        pendingCount = nextCount;
        computed += nextCount;
    }
    return true;
}
