#include "engine/run/nx_orbit_run.h"

#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernel_parts.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/maps/map_registry.h"
#include "engine/run/orbit_display.h"
#include "engine/run/orbit_periods.h"
#include "engine/threads/surface_session.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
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

// Exact repeats. The chain compares each point it computes with the one it
// saved at its last checkpoint, beside the chain (off its critical path):
// steps 1, 2, 4, ... of the skipped start, and the last point of plotted
// chunks 0, 1, 3, 7, ... (the point before chunks 1, 2, 4, 8, ...) while the
// chunks after them are computed. Once one is that very double,
// every later point goes round that cycle, and the rest of the picture is
// filled from it a column at a time: a column that takes as many points as
// the cycle has, or more, gets every point of the cycle (counted as many
// times as the points of its phase fall there), a narrower one the points
// that fall there.

// The longest cycle filled from; a longer one (chaos ends in cycles of
// millions of doubles) is plotted point by point.
constexpr std::uint64_t kLongestFilledCycle = std::uint64_t{1} << 22;

// Orbits of at most this many points whose chunks never came back to a
// checkpoint are looked at again, point by point, for their period (a
// fraction of a millisecond): the chunks' checkpoints are too far apart to
// catch every repeat in the first half of a short orbit.
constexpr std::uint64_t kShortOrbit = kShortOrbitWalked;

std::uint64_t periodByWalking(double a, double x0, std::uint64_t points)
{
    return periodByCheckpoints(x0, points, [a](double y) { return nxMapStep(y, a); });
}

void reportPeriod(const OrbitDisplay& display, double a, std::uint64_t period)
{
    if (display.periods != nullptr)
        display.periods->periodsDone(0, &a, &period, 1);
}

// The column of the point with counter n, as the kernels place it.
std::int64_t columnOf(const NxChunkTarget& t, double n)
{
    return std::int64_t{truncateToPixel((n - t.originX) * t.scaleX)} + t.marginX;
}

// Paints (or counts) count points, the counter of the first being first and
// point k being cycle[k mod length]. The columns must grow with the counter.
void fillFromCycle(const NxChunkTarget& t, bool counting, double first, std::uint64_t count,
                   const std::vector<double>& cycle)
{
    if (t.plot.bits == nullptr || count == 0)
        return;
    const std::uint64_t length = cycle.size();
    std::vector<std::int32_t> rows(length);
    for (std::uint64_t i = 0; i < length; ++i)
        rows[i] = t.plot.rowBase - truncateToPixel((cycle[i] - t.plot.originY) * t.plot.scaleY);
    // The first point from from on whose column is col or beyond.
    const auto firstAtLeast = [&](std::int64_t col, std::uint64_t from) {
        std::uint64_t low = from;
        std::uint64_t high = count;
        while (low < high) {
            const std::uint64_t mid = low + (high - low) / 2;
            if (columnOf(t, first + static_cast<double>(mid)) < col)
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    };
    std::uint64_t low = firstAtLeast(0, 0);
    for (std::int32_t col = 0; col < t.plot.width && low < count; ++col) {
        const std::uint64_t high = firstAtLeast(std::int64_t{col} + 1, low);
        const auto visit = [&](std::uint64_t phase, std::uint64_t times) {
            const std::int32_t row = rows[phase];
            if (times == 0 || static_cast<std::uint32_t>(row) >= static_cast<std::uint32_t>(t.plot.rowLimit))
                return;
            std::uint32_t* pixel = t.plot.bits + row * t.plot.stride + col;
            if (!counting)
                std::atomic_ref<std::uint32_t>(*pixel).store(t.plot.color, std::memory_order_relaxed);
            else
                *pixel += static_cast<std::uint32_t>(std::min<std::uint64_t>(times, UINT32_MAX - *pixel));
        };
        if (high - low >= length) {
            for (std::uint64_t phase = 0; phase < length; ++phase)
                visit(phase, cycleRepetitions(phase, low, high, length));
        } else {
            for (std::uint64_t k = low; k < high; ++k)
                visit(k % length, 1);
        }
        low = high;
    }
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
    // An endless orbit goes on until it is stopped, repeating or not.
    const bool watch = points != UINT64_MAX;
    const auto step = [a](double y) { return nxMapStep(y, a); };
    double x = x0;
    double saved = x0;  // checkpoint 0
    bool repeated = false;
    std::uint64_t skipped = 0;
    while (skipped < display.skip && !repeated) {
        if (stopSeen(control))
            return false;
        const std::uint64_t steps = std::min<std::uint64_t>(display.skip - skipped, kSkippedPerCheck);
        if (!watch) {
            for (std::uint64_t i = 0; i < steps; ++i)
                x = nxMapStep(x, a);
            skipped += steps;
            continue;
        }
        for (std::uint64_t i = 0; i < steps; ++i) {
            x = nxMapStep(x, a);
            ++skipped;
            if (x == saved) {
                repeated = true;
                break;
            }
            if (std::has_single_bit(skipped))
                saved = x;
        }
    }
    // The points left; an endless orbit stays endless.
    const std::uint64_t total = points == UINT64_MAX ? UINT64_MAX : points - display.skip;
    // Colour by period is for the a-X graph: the N-X orbit shows its points.
    const bool counting = display.shading == Shading::Density;

    const OrbitKernel kernel = chooseOrbitKernel(control.path);
    const OrbitKernel plain = plainOrbitKernel();
    NxChunkTarget target;
    target.originX = mapping.geom.originX;
    target.scaleX = mapping.geom.scaleX;
    target.marginX = mapping.geom.marginX;

    // Fills the count points from counter first on from the cycle through
    // start (found within most steps), and tells the period; false, with
    // nothing done, for a cycle too long to fill from or columns that do not
    // grow with n.
    const auto finishFromCycle = [&](double start, double first, std::uint64_t count, std::uint64_t most) {
        // A cycle is walked only as far as filling from it would save many
        // times over: a chaotic orbit of many millions of points can end in
        // a cycle of millions, whose walk would cost as much as its points.
        const std::uint64_t worthWalking = std::max(count / 64, kShortOrbit);
        const std::uint64_t length = cycleLength(start, std::min({most, kLongestFilledCycle, worthWalking}), step);
        const bool columnsGrow = target.scaleX > 0.0 && std::isfinite(target.scaleX) && std::isfinite(target.originX);
        if (length == 0 || length > kLongestFilledCycle || !columnsGrow)
            return false;
        std::vector<double> cycle(length);
        double y = start;
        for (double& point : cycle) {
            point = y;
            y = step(y);
        }
        const PlotSurfaces open = surfaces.open();
        setPlotTarget(target.plot, open, mapping, color, counting);
        fillFromCycle(target, counting, first, count, cycle);
        surfaces.close();
        if (control.progress != nullptr)
            control.progress->store(total, std::memory_order_relaxed);
        reportPeriod(display, a, cyclePeriod(start, length, step));
        return true;
    };
    if (repeated) {
        // x is X[skipped], on a cycle: X[skip] lies (skip - skipped) steps
        // further round it.
        // Walked only as far as the skip and the fill would save.
        const std::uint64_t worthWalking = std::max((display.skip - skipped) / 4 + total / 64, kShortOrbit);
        const std::uint64_t length = cycleLength(x, std::min(skipped, worthWalking), step);
        const std::uint64_t rest = length != 0 ? (display.skip - skipped) % length : display.skip - skipped;
        for (std::uint64_t i = 0; i < rest; ++i) {
            if (i % kSkippedPerCheck == 0 && stopSeen(control))
                return false;
            x = step(x);
        }
        if (length != 0 && finishFromCycle(x, advanceCounter(0.0, display.skip), total, length))
            return true;
    }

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
    // The watch over the plotted points: the chunk's number, the point
    // before it, and whether a chunk's points came back to the saved one.
    std::uint64_t chunk = 0;
    double before = std::numeric_limits<double>::quiet_NaN();
    bool hit = false;
    target.saved = std::numeric_limits<double>::quiet_NaN();
    target.repeated = watch ? &hit : nullptr;

    while (pendingCount > 0) {
        SurfaceSession session(surfaces, pendingCount);
        const PlotSurfaces& open = session.open();
        if (stopSeen(control))
            return false;
        setPlotTarget(target.plot, open, mapping, color, counting);
        const std::size_t nextCount =
            static_cast<std::size_t>(std::min<std::uint64_t>(total - computed, kPointsPerChunk));
        const OrbitKernel& chosen = kernelForTarget(kernel, plain, target.plot);
        if (std::has_single_bit(chunk))
            target.saved = before;
        x = (counting ? chosen.countNx : chosen.paintNx)(target, n, pending.data(), pendingCount, a, x, next.data(),
                                                         nextCount);
        session.count(pendingCount);
        n = advanceCounter(n, pendingCount);
        plotted += pendingCount;
        if (control.progress != nullptr)
            control.progress->store(plotted, std::memory_order_relaxed);
        before = pending[pendingCount - 1];
        pending.swap(next);
        pendingCount = nextCount;
        computed += nextCount;
        ++chunk;
        if (hit) {
            // The chain is a cycle from the checkpoint on: the rest goes
            // round it from the point after the last one plotted.
            if (finishFromCycle(step(before), n, total - plotted, computed))
                return true;
            target.repeated = nullptr;  // a cycle too long: plotted point by point
            hit = false;
        }
    }
    if (display.periods != nullptr)
        reportPeriod(display, a, watch && points <= kShortOrbit ? periodByWalking(a, x0, points) : 0);
    return true;
}
