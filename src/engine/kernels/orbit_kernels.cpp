/*
 * Picks a kernel at run time: an explicit path the processor supports is used as given, and Auto
 * or an unsupported path gives the widest instruction set the processor reports. It also builds
 * each chunk's PlotTarget from the open canvas (or counts) and the run's mapping, shrinking it to
 * the plot area when clipping. kernelForTarget then falls back to the plain kernel when that
 * target's pixel offsets do not fit in 32 bits. Separate helpers turn n max and a skip into point
 * counts.
 */
#include "engine/kernels/orbit_kernels.h"

#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernel_parts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

namespace {

bool processorHas(OrbitKernelPath path)
{
    // Readies the feature data that __builtin_cpu_supports reads; calling it here also covers
    // queries made before static constructors have run.
    __builtin_cpu_init();
    switch (path) {
    case OrbitKernelPath::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
    case OrbitKernelPath::Avx2:
        // The AVX2 path is only offered when FMA is present as well.
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case OrbitKernelPath::Sse2:
        return __builtin_cpu_supports("sse2");
    case OrbitKernelPath::Auto:
    case OrbitKernelPath::Plain:
        return true;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

OrbitKernelPath resolve(OrbitKernelPath path)
{
    // Candidates are tried widest first, ending at Plain when none of the vector sets is present.
    if (path != OrbitKernelPath::Auto && processorHas(path))
        return path;
    for (OrbitKernelPath widest : {OrbitKernelPath::Avx512, OrbitKernelPath::Avx2, OrbitKernelPath::Sse2}) {
        if (processorHas(widest))
            return widest;
    }
    return OrbitKernelPath::Plain;
}

}  // namespace

bool orbitKernelAvailable(OrbitKernelPath path)
{
    return processorHas(path);
}

OrbitKernel chooseOrbitKernel(OrbitKernelPath path)
{
    switch (resolve(path)) {
    case OrbitKernelPath::Avx512:
        return avx512OrbitKernel();
    case OrbitKernelPath::Avx2:
        return avx2OrbitKernel();
    case OrbitKernelPath::Sse2:
        return sse2OrbitKernel();
    case OrbitKernelPath::Auto:
    case OrbitKernelPath::Plain:
        break;
    }
    return plainOrbitKernel();
}

const char* orbitKernelName(OrbitKernelPath path)
{
    // Builds the whole routine table just to read its name.
    return chooseOrbitKernel(path).name;
}

void setPlotTarget(PlotTarget& t, const PlotSurfaces& open, const OrbitMapping& mapping, std::uint32_t color,
                   bool counting)
{
    // Resetting first means every early return leaves bits null and rowLimit 0, so nothing is
    // drawn.
    t = PlotTarget{};
    t.originY = mapping.geom.originY.hi;
    t.originYLo = mapping.geom.originY.lo;
    t.scaleY = mapping.geom.scaleY;
    // A negative clientH in the open surfaces means none was given, so the run's own height is
    // used.
    const int clientH = open.clientH >= 0 ? open.clientH : mapping.clientH;
    t.rowBase = clientH - mapping.geom.marginY;
    t.color = color;
    const PlotSurface& canvas = counting ? open.counts : open.canvas;
    if (canvas.bits == nullptr || canvas.width <= 0 || canvas.height <= 0)
        return;
    // Rows 0 through clientH inclusive, capped at the canvas height: clientH 600 on a 550-row
    // canvas gives 550.
    std::int64_t rowLimit = std::min<std::int64_t>(std::int64_t{clientH} + 1, canvas.height);
    std::int64_t width = canvas.width;
    std::int64_t top = 0;
    if (mapping.clipToPlot) {
        // The plot area's rows become rows 0 .. of a surface that starts at
        // its top row, so the kernels' one test (0 <= row < rowLimit) keeps
        // points out of both margins; columns start left of the plot area
        // anyway (n and a never lie below the axis's lower end).
        const std::int64_t marginY = mapping.geom.marginY;
        const std::int64_t bottom = std::int64_t{clientH} - marginY;
        // Worked example: clientH 600, start height 500, marginY 20 give bottom 580 and top 120.
        // On a 601-row canvas rowLimit becomes min(601, 581) - 120 = 461, which covers rows 120
        // through 580.
        top = std::max<std::int64_t>(0, bottom - (std::int64_t{mapping.clientH} - 2 * marginY));
        rowLimit = std::min(rowLimit, bottom + 1) - top;
        width = std::min<std::int64_t>(width, std::int64_t{mapping.clientW} - mapping.geom.marginX + 1);
    }
    if (rowLimit <= 0 || width <= 0)
        return;
    // Moving bits down by top rows and lowering rowBase by the same amount keeps every point on
    // its original pixel.
    t.bits = canvas.bits + top * canvas.stride;
    t.rowBase = static_cast<std::int32_t>(t.rowBase - top);
    t.stride = canvas.stride;
    t.width = static_cast<std::int32_t>(width);
    t.rowLimit = static_cast<std::int32_t>(rowLimit);
}

const OrbitKernel& kernelForTarget(const OrbitKernel& kernel, const OrbitKernel& plain, const PlotTarget& t)
{
    if (!kernel.needs32BitOffsets || t.bits == nullptr)
        return kernel;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // The offset of the last drawable pixel, formed in 64 bits. For example, 600 rows at a stride
    // of 4,000,000 reach about 2.4e9, past 2^31 - 1, so the plain kernel is chosen.
    const std::int64_t last = (std::int64_t{t.rowLimit} - 1) * t.stride + t.width - 1;
    return t.stride > kMax || last > kMax ? plain : kernel;
}

bool stopSeen(const OrbitRunControl& control)
{
    return control.stop.stop_requested();
}

std::uint64_t orbitPointCount(double nMax)
{
    // NaN fails this comparison too, so it gives no points.
    if (!(nMax > 0.0))
        return 0;
    if (nMax > kOrbitCounterEnd)
        return UINT64_MAX;
    // For example, nMax 10.5 gives 11 points, n = 0 through 10.
    return static_cast<std::uint64_t>(std::ceil(nMax));
}

std::uint64_t orbitPlottedCount(double nMax, std::uint64_t skip)
{
    const std::uint64_t points = orbitPointCount(nMax);
    if (points == UINT64_MAX)
        return UINT64_MAX;
    // A skip at least as large as the point count gives 0 rather than wrapping around.
    return points > skip ? points - skip : 0;
}
