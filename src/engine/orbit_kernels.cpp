#include "engine/orbit_kernels.h"

#include "engine/orbit_kernel_parts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

namespace {

bool ProcessorHas(OrbitKernelPath path)
{
    __builtin_cpu_init();
    switch (path) {
    case OrbitKernelPath::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
    case OrbitKernelPath::Avx2:
        return __builtin_cpu_supports("avx2");
    case OrbitKernelPath::Sse2:
        return __builtin_cpu_supports("sse2");
    case OrbitKernelPath::Auto:
    case OrbitKernelPath::Plain:
        return true;
    }
    return false;
}

OrbitKernelPath Resolve(OrbitKernelPath path)
{
    if (path != OrbitKernelPath::Auto && ProcessorHas(path))
        return path;
    for (OrbitKernelPath widest : {OrbitKernelPath::Avx512, OrbitKernelPath::Avx2, OrbitKernelPath::Sse2}) {
        if (ProcessorHas(widest))
            return widest;
    }
    return OrbitKernelPath::Plain;
}

}  // namespace

bool OrbitKernelAvailable(OrbitKernelPath path)
{
    return ProcessorHas(path);
}

OrbitKernel ChooseOrbitKernel(OrbitKernelPath path)
{
    switch (Resolve(path)) {
    case OrbitKernelPath::Avx512:
        return Avx512OrbitKernel();
    case OrbitKernelPath::Avx2:
        return Avx2OrbitKernel();
    case OrbitKernelPath::Sse2:
        return Sse2OrbitKernel();
    case OrbitKernelPath::Auto:
    case OrbitKernelPath::Plain:
        break;
    }
    return PlainOrbitKernel();
}

const char* OrbitKernelName(OrbitKernelPath path)
{
    return ChooseOrbitKernel(path).name;
}

void SetPlotTarget(PlotTarget& t, const PlotSurfaces& open, const OrbitMapping& mapping, std::uint32_t color)
{
    t = PlotTarget{};
    t.originY = mapping.geom.originY;
    t.scaleY = mapping.geom.scaleY;
    t.rowBase = mapping.clientH - mapping.geom.marginY;
    t.color = color;
    int count = 0;
    for (const PlotSurface* s : {&open.canvas, &open.window}) {
        if (s->bits == nullptr || s->width <= 0 || s->height <= 0)
            continue;
        if (s == &open.window && open.window.bits == open.canvas.bits)
            continue;  // a window showing the canvas's own pixels: one write is both
        const std::int64_t rowLimit = std::min<std::int64_t>(std::int64_t{mapping.clientH} + 1, s->height);
        if (rowLimit <= 0)
            continue;
        t.bits[count] = s->bits;
        t.stride[count] = s->stride;
        t.width[count] = s->width;
        t.rowLimit[count] = static_cast<std::int32_t>(rowLimit);
        ++count;
    }
    if (count == 2) {
        const bool same = t.stride[0] == t.stride[1] && t.width[0] == t.width[1] && t.rowLimit[0] == t.rowLimit[1];
        t.shape = same ? TargetShape::TwinSame : TargetShape::TwoShapes;
    }
}

const OrbitKernel& KernelForTarget(const OrbitKernel& kernel, const OrbitKernel& plain, const PlotTarget& t)
{
    if (!kernel.needs32BitOffsets)
        return kernel;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    for (int k = 0; k < 2; ++k) {
        if (t.bits[k] == nullptr)
            continue;
        const std::int64_t last = (std::int64_t{t.rowLimit[k]} - 1) * t.stride[k] + t.width[k] - 1;
        if (t.stride[k] > kMax || last > kMax)
            return plain;
    }
    return kernel;
}

bool StopSeen(const OrbitRunControl& control)
{
    return control.stop != nullptr && control.stop->load(std::memory_order_relaxed) != 0;
}

std::uint64_t OrbitPointCount(double nMax)
{
    if (!(nMax > 0.0))
        return 0;
    if (nMax > kOrbitCounterEnd)
        return UINT64_MAX;
    return static_cast<std::uint64_t>(std::ceil(nMax));
}

AValuesAppended AppendAValues(double aMin, double aMax, double aStep, std::size_t maxCount,
                              std::vector<double>& out)
{
    double a = aMin;
    for (std::size_t i = 0; i < maxCount && a < aMax; ++i) {
        out.push_back(a);
        const double next = a + aStep;
        if (next == a)
            return {a, true};
        a = next;
    }
    return {a, false};
}

int DefaultHelperThreads()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? static_cast<int>(cores) - 1 : 0;
}
