/*
 * Picks the orbit kernel for a requested instruction set from what the processor supports, and
 * holds helpers shared by the runs. They set up a plot target from the open surfaces, fall back to
 * the plain kernel when a surface's offsets outgrow 32 bits, turn n max into a point count, list a
 * values and size the helper pool. KernelForTarget reads the bits, stride, width and row limit
 * that SetPlotTarget fills in, so the target is set first.
 */
#include "engine/orbit_kernels.h"

#include "engine/orbit_kernel_parts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

namespace {

bool ProcessorHas(OrbitKernelPath path)
{
    // GCC requires the CPU model to be initialized before __builtin_cpu_supports is asked.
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
    // Auto is excluded here because ProcessorHas reports it available; it always goes to the
    // search below. Avx512 asked on a processor with only AVX2 also falls through and resolves to
    // Avx2.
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
    // Builds the kernel only to read its name, which is the name of the resolved path, not the
    // requested one.
    return ChooseOrbitKernel(path).name;
}

void SetPlotTarget(PlotTarget& t, const PlotSurfaces& open, const OrbitMapping& mapping, std::uint32_t color)
{
    // Starting from a fresh target leaves bits null when there is no usable canvas, which
    // KernelForTarget tests.
    t = PlotTarget{};
    t.originY = mapping.geom.originY;
    t.scaleY = mapping.geom.scaleY;
    // A negative clientH from the surfaces means none was given, and the mapping's height is used.
    const int clientH = open.clientH >= 0 ? open.clientH : mapping.clientH;
    // rowBase is the pixel row of y = originY, matching worldToPixel's clientH - marginY.
    t.rowBase = clientH - mapping.geom.marginY;
    t.color = color;
    const PlotSurface& canvas = open.canvas;
    if (canvas.bits == nullptr || canvas.width <= 0 || canvas.height <= 0)
        return;
    // Rows 0 through clientH are drawable, as in isPlotRowVisible, capped by the canvas height:
    // clientH 480 on a 400-row canvas gives 400. The 64-bit sum cannot overflow at the int
    // maximum.
    const std::int64_t rowLimit = std::min<std::int64_t>(std::int64_t{clientH} + 1, canvas.height);
    if (rowLimit <= 0)
        return;
    t.bits = canvas.bits;
    t.stride = canvas.stride;
    t.width = canvas.width;
    t.rowLimit = static_cast<std::int32_t>(rowLimit);
}

const OrbitKernel& KernelForTarget(const OrbitKernel& kernel, const OrbitKernel& plain, const PlotTarget& t)
{
    if (!kernel.needs32BitOffsets || t.bits == nullptr)
        return kernel;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // The largest offset written: the last row times the stride, plus the last column. A 4096
    // stride with 600000 rows already passes 2^31 - 1 and takes the plain kernel.
    const std::int64_t last = (std::int64_t{t.rowLimit} - 1) * t.stride + t.width - 1;
    return t.stride > kMax || last > kMax ? plain : kernel;
}

bool StopSeen(const OrbitRunControl& control)
{
    return control.stop.stop_requested();
}

std::uint64_t OrbitPointCount(double nMax)
{
    // NaN, zero and negatives give no points.
    if (!(nMax > 0.0))
        return 0;
    if (nMax > kOrbitCounterEnd)
        return UINT64_MAX;
    // A fractional n max rounds up: 10000.5 gives 10001 points.
    return static_cast<std::uint64_t>(std::ceil(nMax));
}

AValuesAppended AppendAValues(double aMin, double aMax, double aStep, std::size_t maxCount,
                              std::vector<double>& out)
{
    double a = aMin;
    for (std::size_t i = 0; i < maxCount && a < aMax; ++i) {
        out.push_back(a);
        const double next = a + aStep;
        // When aStep is too small to change a, the loop could never advance. a has already been
        // pushed once, and the stall is reported with true.
        if (next == a)
            return {a, true};
        a = next;
    }
    // Stopped by maxCount or by reaching aMax; a is the next value that would have been appended.
    return {a, false};
}

int DefaultHelperThreads()
{
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may report 0 when unknown. That and a single core give no helpers;
    // otherwise there is one fewer helper than cores.
    return cores > 1 ? static_cast<int>(cores) - 1 : 0;
}
