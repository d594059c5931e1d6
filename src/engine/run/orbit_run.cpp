#include "engine/run/orbit_run.h"

#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/numbers/deep_arith.h"
#include "engine/run/a_values.h"
#include "engine/run/ax_orbit_run.h"
#include "engine/run/deep_nx_orbit_run.h"
#include "engine/run/deep_precision.h"
#include "engine/run/nx_orbit_run.h"
#include "engine/run/orbit_display.h"
#include "engine/threads/plot_thread_cores.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// a values produced and plotted per round of an a-X run: many orbits for
// the vector kernels and both cores, few enough to produce in microseconds.
constexpr std::size_t kAValuesPerRound = 1 << 14;

// Counting the a values of a range one addition at a time is exact; beyond
// this many the count is estimated from the range and the step instead.
constexpr double kMostAValuesCounted = double(1 << 24);

long long pointsOf(std::uint64_t orbits, std::uint64_t pointsPerOrbit)
{
    const auto limit = static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
    if (pointsPerOrbit != 0 && orbits > limit / pointsPerOrbit)
        return std::numeric_limits<long long>::max();
    return static_cast<long long>(orbits * pointsPerOrbit);
}

// The number of a values the run's loop visits, counted as the loop counts
// them where that is cheap (rounding makes 3.5 .. 3.94 in steps of 0.001 441
// values, not 440); 0 for a loop that never ends.
std::uint64_t aValueCount(const GraphParams& p, bool deep)
{
    if (!runAlwaysEnds(GraphKind::Ax, p))
        return 0;
    // An upside-down range (a max below a min, also by a digit beyond the
    // doubles) holds no a value: its estimate is negative, and no size may
    // come from it.
    if (!deepLess(p.axAMin, p.axAMax))
        return 0;
    if (deep) {
        const double estimate = aValueEstimate(p.axAMin, p.axAMax, p.axAStep);
        if (!(estimate <= kMostAValuesCounted))
            return std::isfinite(estimate) ? static_cast<std::uint64_t>(estimate) : 0;
        std::vector<DeepNumber> values;
        values.reserve(static_cast<std::size_t>(estimate) + 2);
        appendAValues(p.axAMin, p.axAMax, p.axAStep, static_cast<std::size_t>(kMostAValuesCounted) + 2, values);
        return values.size();
    }
    const double estimate = std::ceil((p.axAMax - p.axAMin) / p.axAStep);  // positive: a min is below a max
    if (!(estimate <= kMostAValuesCounted))
        return std::isfinite(estimate) ? static_cast<std::uint64_t>(estimate) : 0;
    std::uint64_t count = 0;
    for (double a = p.axAMin; a < p.axAMax; a = a + p.axAStep)
        ++count;
    return count;
}

// The a-X loop's pieces for a run of doubles and for a deep run.
bool below(double a, DeepNumber aMax)
{
    return a < aMax;
}
bool below(DeepNumber a, DeepNumber aMax)
{
    return deepLess(a, aMax);
}
AValuesAppended appendRound(double a, const GraphParams& p, std::vector<double>& out)
{
    return appendAValues(a, p.axAMax, p.axAStep, kAValuesPerRound, out);
}
DeepAValuesAppended appendRound(DeepNumber a, const GraphParams& p, std::vector<DeepNumber>& out)
{
    return appendAValues(a, p.axAMax, p.axAStep, kAValuesPerRound, out);
}
bool plotAxOrbitsOf(const double* a, std::size_t count, double x0, double nMax, const OrbitMapping& mapping,
                    PlotSurfaceAccess& surfaces, std::uint32_t color, const OrbitRunControl& control, int helpers,
                    const OrbitDisplay& display)
{
    return plotAxOrbitsParallel(a, count, x0, nMax, mapping, surfaces, color, control, helpers, display);
}
bool plotAxOrbitsOf(const DeepNumber* a, std::size_t count, DeepNumber x0, double nMax, const OrbitMapping& mapping,
                    PlotSurfaceAccess& surfaces, std::uint32_t color, const OrbitRunControl& control, int helpers,
                    const OrbitDisplay& display)
{
    return plotDeepAxOrbitsParallel(a, count, x0, nMax, mapping, surfaces, color, control, helpers, display);
}

// The run's surfaces, with the progress report riding on the plotting
// threads' regular closing of them.
class ReportingSurfaces final : public PlotSurfaceAccess {
public:
    ReportingSurfaces(PlotSurfaceAccess& inner, const std::atomic<std::uint64_t>& done, std::uint64_t total,
                      const OrbitRun::ProgressCallback& progress)
        : m_inner(inner), m_done(done), m_total(total), m_progress(progress)
    {
    }
    PlotSurfaces open() override { return m_inner.open(); }
    void close() override
    {
        m_inner.close();
        if (!m_progress)
            return;
        using Clock = std::chrono::steady_clock;
        const std::int64_t now = Clock::now().time_since_epoch().count();
        std::int64_t last = m_lastReport.load(std::memory_order_relaxed);
        const std::int64_t interval =
            std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(OrbitRun::kProgressIntervalMs))
                .count();
        if (now - last < interval || !m_lastReport.compare_exchange_strong(last, now, std::memory_order_relaxed))
            return;
        m_progress(m_done.load(std::memory_order_relaxed), m_total);
    }

private:
    PlotSurfaceAccess& m_inner;
    const std::atomic<std::uint64_t>& m_done;
    std::uint64_t m_total;
    const OrbitRun::ProgressCallback& m_progress;
    std::atomic<std::int64_t> m_lastReport{std::chrono::steady_clock::now().time_since_epoch().count()};
};

}  // namespace

OrbitRun::OrbitRun(const RunRequest& request, PlotSurfaceAccess& surfaces, LyapunovSink* lyapunov)
    : m_request(request), m_surfaces(surfaces), m_lyapunov(lyapunov),
      m_deep(runNeedsDeep(request.kind, request.params, request.clientW - 2 * request.geometry.marginX,
                          request.clientH - 2 * request.geometry.marginY))
{
    if (request.kind == GraphKind::Nx) {
        const std::uint64_t points = orbitPlottedCount(request.params.nxNMax, request.display.skip);
        m_total = points == UINT64_MAX ? 0 : points;
    } else {
        m_total = aValueCount(request.params, m_deep);
    }
}

long long OrbitRun::pointsFor(std::uint64_t done) const
{
    return pointsOf(
        done, m_request.kind == GraphKind::Nx ? 1 : orbitPlottedCount(m_request.params.axNMax, m_request.display.skip));
}

RunResult OrbitRun::run(std::stop_token stop, const ProgressCallback& progress)
{
    m_done.store(0, std::memory_order_relaxed);
    ReportingSurfaces surfaces(m_surfaces, m_done, m_total, progress);
    OrbitRunControl control;
    control.stop = std::move(stop);
    control.progress = &m_done;
    const RunResult result = m_request.kind == GraphKind::Nx ? runNx(control, surfaces) : runAx(control, surfaces);
    if (progress)
        progress(m_done.load(std::memory_order_relaxed), m_total);
    return result;
}

RunResult OrbitRun::runNx(const OrbitRunControl& control, PlotSurfaceAccess& surfaces)
{
    const GraphParams& p = m_request.params;
    RunResult result;
    if (!(0.0 < p.nxNMax)) {
        result.finished = true;
        return result;
    }
    const OrbitMapping mapping{m_request.geometry, m_request.clientH, m_request.display.clipToPlot, m_request.clientW};
    OrbitDisplay display;
    display.skip = m_request.display.skip;
    display.shading = m_request.display.shading;
    result.finished = m_deep
                          ? plotDeepNxOrbit(p.nxA, p.nxX0, p.nxNMax, mapping, surfaces, m_request.ink, control, display)
                          : plotNxOrbit(p.nxA, p.nxX0, p.nxNMax, mapping, surfaces, m_request.ink, control, display);
    const std::uint64_t points =
        result.finished ? orbitPlottedCount(p.nxNMax, display.skip) : m_done.load(std::memory_order_relaxed);
    result.points = pointsOf(points, 1);
    return result;
}

RunResult OrbitRun::runAx(const OrbitRunControl& control, PlotSurfaceAccess& surfaces)
{
    const GraphParams& p = m_request.params;
    const OrbitMapping mapping{m_request.geometry, m_request.clientH, m_request.display.clipToPlot, m_request.clientW};
    const int helpers = defaultHelperThreads();
    OrbitDisplay display;
    display.skip = m_request.display.skip;
    display.shading = m_request.display.shading;
    display.lyapunov = m_request.display.lyapunov ? m_lyapunov : nullptr;
    display.periods = m_periods;
    // A run that starts on zeroed counts and plots fewer points in all than a
    // count can hold never needs the saturation check (with the a values
    // counted exactly, not estimated).
    const std::uint64_t perOrbit = orbitPlottedCount(p.axNMax, display.skip);
    display.countsHaveRoom =
        m_total != 0 && m_total <= kMostAValuesCounted && perOrbit != UINT64_MAX && perOrbit <= UINT32_MAX / m_total;
    std::atomic<std::uint32_t> settledCount{0};
    if (display.shading == Shading::Density)
        display.settledCount = &settledCount;
    RunResult result;
    result.finished = m_deep ? plotAValues<DeepNumber>(control, surfaces, mapping, helpers, display)
                             : plotAValues<double>(control, surfaces, mapping, helpers, display);
    result.points = pointsFor(m_done.load(std::memory_order_relaxed));
    result.likelyLargestCount = settledCount.load(std::memory_order_relaxed);
    return result;
}

// The a values a round at a time, each round's orbits plotted before the
// next round is made; an endless range repeats its last a until stopped.
template <class Num>
bool OrbitRun::plotAValues(const OrbitRunControl& control, PlotSurfaceAccess& surfaces, const OrbitMapping& mapping,
                           int helpers, OrbitDisplay& display)
{
    const GraphParams& p = m_request.params;
    std::vector<Num> aValues;
    aValues.reserve(kAValuesPerRound);
    Num a = Num(p.axAMin);
    bool stopped = false;
    while (!stopped && below(a, p.axAMax)) {
        aValues.clear();
        const auto round = appendRound(a, p, aValues);
        do {
            stopped = control.stop.stop_requested() ||
                      !plotAxOrbitsOf(aValues.data(), aValues.size(), Num(p.axX0), p.axNMax, mapping, surfaces,
                                      m_request.ink, control, helpers, display);
            display.firstOrbit += aValues.size();
            if (round.endless && !aValues.empty())
                aValues.erase(aValues.begin(), aValues.end() - 1);
        } while (!stopped && round.endless);
        a = round.next;
    }
    return !stopped;
}

bool runAlwaysEnds(GraphKind kind, const GraphParams& p, std::string* why)
{
    auto refuse = [why](const char* reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (kind == GraphKind::Nx)
        return p.nxNMax > kOrbitCounterEnd ? refuse("nxNMax is above 2^53: the orbit never ends") : true;
    if (kind != GraphKind::Ax || !deepLess(p.axAMin, p.axAMax))
        return true;  // no a value at all: nothing to plot
    if (!(p.axAStep > 0.0))
        return refuse("axAStep is not above 0: a never reaches axAMax");
    // a + step moves a in every binade the loop passes through exactly when
    // it moves a by more than half the spacing of the doubles at the largest
    // magnitude a takes; a tie would round back to a.
    const double highest = std::max(std::fabs(p.axAMin), std::fabs(std::nextafter(p.axAMax, p.axAMin)));
    const double spacing = std::nextafter(highest, std::numeric_limits<double>::infinity()) - highest;
    // A deep run (deep_precision.h) adds in double-double: there a far
    // smaller step still moves a.
    if (!(p.axAStep > spacing / 2.0) && !deepStepMovesA(highest, p.axAStep))
        return refuse("axAStep is too small to move a before axAMax: the run never ends");
    if (p.axNMax > kOrbitCounterEnd)
        return refuse("axNMax is above 2^53: the first orbit never ends");
    return true;
}

int progressPermille(std::uint64_t done, std::uint64_t total)
{
    if (total == 0)
        return 0;
    const double share = static_cast<double>(done) / static_cast<double>(total);
    return static_cast<int>(std::clamp(share, 0.0, 1.0) * 1000.0);
}
