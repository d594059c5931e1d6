#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/run/ax_orbit_run.h"
#include "engine/run/nx_orbit_run.h"
#include "engine/run/orbit_display.h"
#include "engine/run/orbit_periods.h"
#include "engine/run/orbit_run.h"
#include "orbit_testing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

// Orbits that come back to a point they had, exactly, end early: the
// pictures, counts, progress and exponents must still be those of the loop
// that computes every point, written here again:
//   x <- ((1 - x) * x) * a, points n < n max (n a double counter), points
//   n < skip left out; column and row with truncation toward zero; a point
//   counts when 0 <= row <= clientH inside the surface; counts stop at
//   UINT32_MAX; lambda the mean of ln|a (1 - 2x[n])| over n >= max(skip, 1),
//   summed here in long double.
// And every orbit's period: the smallest p dividing the exact cycle's length
// with |x[n + p] - x[n]| <= 1e-12 round the cycle, 0 for no exact repeat.

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kInk = 0xFF000000u;

struct Surface {
    Surface(int w, int h, std::uint32_t fill) : w(w), h(h), cells(static_cast<std::size_t>(w) * h, fill) {}
    PlotSurface surface() { return {cells.data(), w, w, h}; }
    int w, h;
    std::vector<std::uint32_t> cells;
};

constexpr int kW = 400;
constexpr int kH = 300;
// Tall enough that a block's columns cross more cache lines than a core's
// cache holds: long chunks then gather their points first (lane_points.h).
constexpr int kTallH = 2400;

OrbitMapping mappingFor(double aMin, double aMax, int h = kH)
{
    OrbitMapping m;
    m.geom.marginX = 20;
    m.geom.marginY = 15;
    setScales(m.geom, kW, h, aMax, aMin, 1.0, 0.0);
    m.clientH = h;
    return m;
}

// The loop that never ends early.
void referenceAx(const OrbitMapping& m, const std::vector<double>& as, double x0, double nMax, double skip,
                 bool counting, Surface& out)
{
    for (double a : as) {
        double x = x0;
        for (double n = 0.0; n < nMax; n = n + 1.0) {
            if (n >= skip) {
                const std::optional<std::int64_t> across = truncated((a - m.geom.originX) * m.geom.scaleX);
                const std::optional<std::int64_t> up = truncated((x - m.geom.originY) * m.geom.scaleY);
                if (across && up) {
                    const std::int64_t col = *across + m.geom.marginX;
                    const std::int64_t row = m.clientH - *up - m.geom.marginY;
                    if (row >= 0 && row <= m.clientH && row < out.h && col >= 0 && col < out.w) {
                        std::uint32_t& c = out.cells[static_cast<std::size_t>(row) * out.w + col];
                        if (!counting)
                            c = kInk;
                        else if (c != UINT32_MAX)
                            ++c;
                    }
                }
            }
            x = ((1.0 - x) * x) * a;
        }
    }
}

// The N-X loop that never ends early.
void referenceNx(const OrbitMapping& m, double a, double x0, double nMax, double skip, bool counting, Surface& out)
{
    double x = x0;
    for (double n = 0.0; n < nMax; n = n + 1.0) {
        if (n >= skip) {
            const std::optional<std::int64_t> across = truncated((n - m.geom.originX) * m.geom.scaleX);
            const std::optional<std::int64_t> up = truncated((x - m.geom.originY) * m.geom.scaleY);
            if (across && up) {
                const std::int64_t col = *across + m.geom.marginX;
                const std::int64_t row = m.clientH - *up - m.geom.marginY;
                if (row >= 0 && row <= m.clientH && row < out.h && col >= 0 && col < out.w) {
                    std::uint32_t& c = out.cells[static_cast<std::size_t>(row) * out.w + col];
                    if (!counting)
                        c = kInk;
                    else if (c != UINT32_MAX)
                        ++c;
                }
            }
        }
        x = ((1.0 - x) * a) * x;
    }
}

long double referenceLambda(double a, double x0, double nMax, double skip)
{
    double x = x0;
    long double sum = 0.0L;
    long double terms = 0.0L;
    for (double n = 0.0; n < nMax; n = n + 1.0) {
        if (n >= skip && n >= 1.0) {
            sum += std::log(std::fabs(static_cast<long double>(a * (1.0 - 2.0 * x))));
            terms += 1.0L;
        }
        x = ((1.0 - x) * x) * a;
    }
    return sum / terms;
}

// The first n at which x[n] is a double the orbit had before, and the
// distance back to it; {0, 0} when none comes within n max.
struct FirstRepeat {
    std::uint64_t at = 0;
    std::uint64_t length = 0;
};
FirstRepeat firstRepeat(double a, double x0, std::uint64_t nMax)
{
    std::unordered_map<double, std::uint64_t> seen;
    double x = x0;
    for (std::uint64_t n = 0; n < nMax; ++n) {
        const auto [it, fresh] = seen.emplace(x, n);
        if (!fresh)
            return {n, n - it->second};
        x = ((1.0 - x) * x) * a;
    }
    return {};
}

class Sinks final : public LyapunovSink, public OrbitPeriodSink {
public:
    void orbitsDone(std::uint64_t first, const double*, const double* lambda, std::size_t count) override
    {
        const std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < count; ++i)
            lambdas[first + i] = lambda[i];
    }
    void periodsDone(std::uint64_t first, const double*, const std::uint64_t* p, std::size_t count) override
    {
        const std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < count; ++i)
            periods[first + i] = p[i];
    }
    std::map<std::uint64_t, double> lambdas;
    std::map<std::uint64_t, std::uint64_t> periods;

private:
    std::mutex m_mutex;
};

class OrbitRepeats : public ::testing::TestWithParam<OrbitKernelPath> {
protected:
    void SetUp() override
    {
        if (!orbitKernelAvailable(GetParam()))
            GTEST_SKIP() << "this processor cannot run the " << kernelPathName(GetParam()) << " path";
    }
    OrbitRunControl control(std::stop_token stop = {}, std::atomic<std::uint64_t>* progress = nullptr) const
    {
        return {stop, progress, GetParam()};
    }
};

struct RepeatCase {
    const char* what;
    double aMin, aMax, aStep;
    double nMax;
    std::uint64_t skip;
    std::uint32_t fill = 0;  // the counts before the run
};

const RepeatCase kCases[] = {
    {"periodic range, large n max", 2.8, 3.56, 0.004, 60000, 0},
    {"periodic range and chaos, with a skip", 3.4, 3.9, 0.0025, 20000, 700},
    {"window of period 3, skip beyond most repeats", 3.828, 3.86, 0.0002, 30000, 20000},
    {"n max with a fraction", 3.0, 3.6, 0.003, 10000.5, 3},
    {"counts close to their largest", 3.1, 3.5, 0.002, 5000, 0, UINT32_MAX - 3000},
};

// Every case on the usual canvas and on a tall one.
std::vector<std::pair<RepeatCase, int>> casesAtHeights()
{
    std::vector<std::pair<RepeatCase, int>> all;
    for (const int h : {kH, kTallH})
        for (const RepeatCase& c : kCases)
            all.emplace_back(c, h);
    return all;
}

TEST_P(OrbitRepeats, PicturesCountsProgressAndExponentsAreThoseOfTheFullLoop)
{
    for (const auto& [c, h] : casesAtHeights()) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(h == kH ? "plotted straight into the canvas" : "gathered first");
        const std::vector<double> as = aValues(c.aMin, c.aMax, c.aStep);
        const OrbitMapping m = mappingFor(c.aMin, c.aMax, h);
        Surface picture(kW, h, kWhite);
        referenceAx(m, as, 0.5, c.nMax, static_cast<double>(c.skip), false, picture);
        Surface counted(kW, h, c.fill);
        referenceAx(m, as, 0.5, c.nMax, static_cast<double>(c.skip), true, counted);

        for (const Shading shading : {Shading::Points, Shading::Density}) {
            for (const int helpers : {0, 1}) {
                SCOPED_TRACE(shading == Shading::Points ? "points" : "density");
                SCOPED_TRACE(helpers == 0 ? "one thread" : "a helper thread");
                Surface canvas(kW, h, kWhite);
                Surface counts(kW, h, c.fill);
                FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), counts.surface(), -1});
                std::atomic<std::uint64_t> progress{0};
                Sinks sinks;
                OrbitDisplay display;
                display.skip = c.skip;
                display.shading = shading;
                display.lyapunov = &sinks;
                display.periods = &sinks;
                ASSERT_TRUE(plotAxOrbitsParallel(as.data(), as.size(), 0.5, c.nMax, m, surfaces, kInk,
                                                 control({}, &progress), helpers, display));
                EXPECT_EQ(progress.load(), as.size());
                if (shading == Shading::Points)
                    EXPECT_TRUE(canvas.cells == picture.cells);
                else
                    EXPECT_TRUE(counts.cells == counted.cells);
                ASSERT_EQ(sinks.lambdas.size(), as.size());
                for (std::size_t i = 0; i < as.size(); i += 7) {
                    const long double expected = referenceLambda(as[i], 0.5, c.nMax, static_cast<double>(c.skip));
                    EXPECT_NEAR(sinks.lambdas[i], static_cast<double>(expected), 1e-10) << "a = " << as[i];
                }
            }
        }
    }
}

// Orbits that settle fast, settle slowly and never settle, mixed in a
// scattered order within each block: the lanes still going are then spread
// over the block's vectors, so they go on in groups of every size while the
// settled ones stop.
TEST_P(OrbitRepeats, ScatteredSettledLanesLeaveTheOthersAsTheFullLoop)
{
    const double kinds[] = {3.2, 3.4494, 3.9};
    std::vector<double> as;
    for (int i = 0; i < 96; ++i)
        as.push_back(kinds[(i * i + i / 5) % 3] + 1e-5 * (i % 7));
    const double nMax = 20000;
    const OrbitMapping m = mappingFor(3.1, 4.0);
    Surface picture(kW, kH, kWhite);
    referenceAx(m, as, 0.5, nMax, 0.0, false, picture);
    Surface counted(kW, kH, 0);
    referenceAx(m, as, 0.5, nMax, 0.0, true, counted);
    for (const Shading shading : {Shading::Points, Shading::Density}) {
        SCOPED_TRACE(shading == Shading::Points ? "points" : "density");
        Surface canvas(kW, kH, kWhite);
        Surface counts(kW, kH, 0);
        FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), counts.surface(), -1});
        Sinks sinks;
        OrbitDisplay display;
        display.shading = shading;
        display.lyapunov = &sinks;
        display.periods = &sinks;
        ASSERT_TRUE(plotAxOrbits(as.data(), as.size(), 0.5, nMax, m, surfaces, kInk, control(), display));
        if (shading == Shading::Points)
            EXPECT_TRUE(canvas.cells == picture.cells);
        else
            EXPECT_TRUE(counts.cells == counted.cells);
        ASSERT_EQ(sinks.lambdas.size(), as.size());
        ASSERT_EQ(sinks.periods.size(), as.size());
        for (std::size_t i = 0; i < as.size(); ++i) {
            const long double expected = referenceLambda(as[i], 0.5, nMax, 0.0);
            EXPECT_NEAR(sinks.lambdas[i], static_cast<double>(expected), 1e-10) << "a = " << as[i];
            // 3.2 is a 2-cycle; 3.9 is chaos.
            if (as[i] < 3.3) {
                EXPECT_EQ(sinks.periods[i], 2u) << "a = " << as[i];
            } else if (as[i] > 3.8) {
                EXPECT_EQ(sinks.periods[i], 0u) << "a = " << as[i];
            }
        }
    }
}

// An orbit that first repeats in its very last points, and one whose repeat
// would need one point more.
TEST_P(OrbitRepeats, AnOrbitThatRepeatsOnlyAtTheEndGetsItsPeriodAndTheFullPicture)
{
    const double a = 3.44;
    const FirstRepeat repeat = firstRepeat(a, 0.5, 1000000);
    ASSERT_GT(repeat.at, 100u) << "fixture: the orbit settles slowly enough";
    for (const std::uint64_t points : {2 * repeat.at, 2 * repeat.at + 1, repeat.at + 1, repeat.at}) {
        SCOPED_TRACE(points);
        const auto nMax = static_cast<double>(points);
        const std::vector<double> as{a};
        const OrbitMapping m = mappingFor(3.2, 3.6);
        Surface expected(kW, kH, 0);
        referenceAx(m, as, 0.5, nMax, 0.0, true, expected);
        Surface canvas(kW, kH, kWhite);
        Surface counts(kW, kH, 0);
        FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), counts.surface(), -1});
        Sinks sinks;
        OrbitDisplay display;
        display.shading = Shading::Density;
        display.periods = &sinks;
        ASSERT_TRUE(plotAxOrbits(as.data(), 1, 0.5, nMax, m, surfaces, kInk, control(), display));
        EXPECT_TRUE(counts.cells == expected.cells);
        // Repeating within the first half, it must be caught; with its
        // repeat at the last point it may or may not be.
        if (points >= 2 * repeat.at) {
            EXPECT_EQ(sinks.periods[0], 2u);
        } else if (points <= repeat.at) {
            EXPECT_EQ(sinks.periods[0], 0u);
        }
    }
}

TEST_P(OrbitRepeats, PeriodsOfKnownOrbits)
{
    struct Known {
        double a;
        double nMax;
        std::uint64_t period;
    };
    const Known known[] = {
        {2.9, 10000, 1},  // the fixed point: the doubles settle on two neighbours
        {3.2, 10000, 2}, {3.44, 10000, 2}, {3.5, 10000, 4}, {3.83, 10000, 3}, {3.9, 10000, 0},  // chaos
        {3.0, 10000, 0},  // the first doubling: too slow to settle
    };
    std::vector<double> as;
    for (const Known& k : known)
        as.push_back(k.a);
    const OrbitMapping m = mappingFor(2.8, 4.0);
    Surface canvas(kW, kH, kWhite);
    FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), {}, -1});
    Sinks sinks;
    OrbitDisplay display;
    display.periods = &sinks;
    ASSERT_TRUE(plotAxOrbits(as.data(), as.size(), 0.5, 10000, m, surfaces, kInk, control(), display));
    for (std::size_t i = 0; i < as.size(); ++i)
        EXPECT_EQ(sinks.periods[i], known[i].period) << "a = " << as[i];
}

struct NxRepeatCase {
    const char* what;
    double a;
    double nMax;
    std::uint64_t skip;
    double hMin, hMax;  // the n range shown
    std::uint64_t period;
};

const NxRepeatCase kNxCases[] = {
    {"period 4, n max with a fraction", 3.5, 300000.5, 0, 0.0, 300000.5, 4},
    {"period 4, fewer points than columns at the end", 3.5, 1000, 0, 0.0, 1000, 4},
    {"period 2 settling slowly, a skip past the repeat", 3.44, 400000, 150000, 0.0, 400000, 2},
    {"period 3, a skip, part of the n range shown", 3.83, 2e6, 1000, 1.5e6, 1.7e6, 3},
    {"chaos", 3.9, 200000, 0, 0.0, 200000, 0},
};

TEST_P(OrbitRepeats, NxPicturesCountsAndPeriodsAreThoseOfTheFullLoop)
{
    for (const NxRepeatCase& c : kNxCases) {
        SCOPED_TRACE(c.what);
        const OrbitMapping m = mappingFor(c.hMin, c.hMax);
        for (const Shading shading : {Shading::Points, Shading::Density}) {
            SCOPED_TRACE(shading == Shading::Points ? "points" : "density");
            const bool counting = shading == Shading::Density;
            Surface expected(kW, kH, counting ? 0 : kWhite);
            referenceNx(m, c.a, 0.5, c.nMax, static_cast<double>(c.skip), counting, expected);
            Surface canvas(kW, kH, kWhite);
            Surface counts(kW, kH, 0);
            FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), counts.surface(), -1});
            std::atomic<std::uint64_t> progress{0};
            Sinks sinks;
            OrbitDisplay display;
            display.skip = c.skip;
            display.shading = shading;
            display.periods = &sinks;
            ASSERT_TRUE(plotNxOrbit(c.a, 0.5, c.nMax, m, surfaces, kInk, control({}, &progress), display));
            EXPECT_EQ(progress.load(), static_cast<std::uint64_t>(std::ceil(c.nMax)) - c.skip);
            EXPECT_TRUE((counting ? counts.cells : canvas.cells) == expected.cells);
            EXPECT_EQ(sinks.periods[0], c.period);
        }
    }
}

class StopOnOpen final : public PlotSurfaceAccess {
public:
    StopOnOpen(PlotSurfaces surfaces, std::stop_source& stop, int stopAt)
        : m_surfaces(surfaces), m_stop(stop), m_stopAt(stopAt)
    {
    }
    PlotSurfaces open() override
    {
        if (++m_opens == m_stopAt)
            m_stop.request_stop();
        return m_surfaces;
    }
    void close() override {}

private:
    PlotSurfaces m_surfaces;
    std::stop_source& m_stop;
    int m_stopAt;
    std::atomic<int> m_opens{0};
};

// A stop in the middle leaves part of the full picture: every pixel it
// painted is one the full run paints, and it reports the orbits it finished.
TEST_P(OrbitRepeats, AStopInTheMiddleLeavesPartOfTheFullPicture)
{
    const std::vector<double> as = aValues(2.8, 4.0, 0.001);
    const OrbitMapping m = mappingFor(2.8, 4.0);
    Surface full(kW, kH, kWhite);
    referenceAx(m, as, 0.5, 100000, 0.0, false, full);
    std::stop_source stop;
    Surface canvas(kW, kH, kWhite);
    StopOnOpen surfaces(PlotSurfaces{canvas.surface(), {}, -1}, stop, 40);
    std::atomic<std::uint64_t> progress{0};
    EXPECT_FALSE(
        plotAxOrbits(as.data(), as.size(), 0.5, 100000, m, surfaces, kInk, control(stop.get_token(), &progress)));
    int painted = 0;
    for (std::size_t i = 0; i < canvas.cells.size(); ++i) {
        if (canvas.cells[i] != kWhite) {
            ++painted;
            EXPECT_EQ(full.cells[i], kInk) << i;
        }
    }
    EXPECT_GT(painted, 0);
    EXPECT_LT(progress.load(), as.size());
}

// A canvas replaced during the run (a resize, here to a lower one) takes
// every point plotted into it along; later points go to the new one, as far
// from its bottom edge as before. As the window does, the
// replacement waits for the threads that hold the old canvas to let it go;
// from then on the old canvas must get nothing -- not even points computed
// before and still waiting to be plotted -- and the new one only points of
// the full run.
class SwapAfterOpens final : public PlotSurfaceAccess {
public:
    SwapAfterOpens(Surface& before, Surface& after, int swapAt) : m_before(before), m_after(after), m_swapAt(swapAt) {}
    PlotSurfaces open() override
    {
        std::lock_guard lock(m_mutex);
        const bool old = ++m_opens < m_swapAt;
        m_holdsOld[std::this_thread::get_id()] = old;
        m_oldHolders += old ? 1 : 0;
        noteReplaced();
        return old ? PlotSurfaces{m_before.surface(), {}, -1} : PlotSurfaces{m_after.surface(), {}, m_after.h};
    }
    void close() override
    {
        std::lock_guard lock(m_mutex);
        if (std::exchange(m_holdsOld[std::this_thread::get_id()], false))
            --m_oldHolders;
        noteReplaced();
    }
    const std::optional<std::vector<std::uint32_t>>& oldWhenReplaced() const { return m_oldWhenReplaced; }

private:
    void noteReplaced()
    {
        if (m_opens >= m_swapAt && m_oldHolders == 0 && !m_oldWhenReplaced)
            m_oldWhenReplaced = m_before.cells;
    }
    Surface& m_before;
    Surface& m_after;
    int m_swapAt;
    int m_opens = 0;
    int m_oldHolders = 0;
    std::map<std::thread::id, bool> m_holdsOld;
    std::mutex m_mutex;
    std::optional<std::vector<std::uint32_t>> m_oldWhenReplaced;
};

TEST_P(OrbitRepeats, ACanvasReplacedDuringTheRunGetsNothingMore)
{
    const std::vector<double> as = aValues(3.57, 4.0, 0.001);  // chaos mostly: long runs of every lane
    const OrbitMapping m = mappingFor(3.57, 4.0, kTallH);
    OrbitMapping shorter = m;
    shorter.clientH = kTallH - 100;
    Surface full(kW, shorter.clientH, kWhite);
    referenceAx(shorter, as, 0.5, 30000, 0.0, false, full);
    for (const int helpers : {0, 1}) {
        SCOPED_TRACE(helpers == 0 ? "one thread" : "a helper thread");
        Surface before(kW, kTallH, kWhite);
        Surface after(kW, shorter.clientH, kWhite);
        SwapAfterOpens surfaces(before, after, 30);
        ASSERT_TRUE(plotAxOrbitsParallel(as.data(), as.size(), 0.5, 30000, m, surfaces, kInk, control(), helpers));
        ASSERT_TRUE(surfaces.oldWhenReplaced().has_value());
        EXPECT_TRUE(before.cells == *surfaces.oldWhenReplaced());
        int painted = 0;
        for (std::size_t i = 0; i < after.cells.size(); ++i) {
            if (after.cells[i] != kWhite) {
                ++painted;
                EXPECT_EQ(full.cells[i], kInk) << i;
            }
        }
        EXPECT_GT(painted, 0);
    }
}

// Colour by period counts the points where there are counts to count into,
// and paints them as points where the owner keeps none.
TEST_P(OrbitRepeats, ColourByPeriodCountsOrPaints)
{
    const std::vector<double> as = aValues(3.3, 3.9, 0.003);
    const OrbitMapping m = mappingFor(3.3, 3.9);
    Surface picture(kW, kH, kWhite);
    referenceAx(m, as, 0.5, 5000, 100.0, false, picture);
    Surface counted(kW, kH, 0);
    referenceAx(m, as, 0.5, 5000, 100.0, true, counted);
    OrbitDisplay display;
    display.skip = 100;
    display.shading = Shading::Period;
    for (const bool withCounts : {true, false}) {
        SCOPED_TRACE(withCounts ? "with counts" : "without counts");
        Surface canvas(kW, kH, kWhite);
        Surface counts(kW, kH, 0);
        FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), withCounts ? counts.surface() : PlotSurface{}, -1});
        ASSERT_TRUE(plotAxOrbitsParallel(as.data(), as.size(), 0.5, 5000, m, surfaces, kInk, control(), 1, display));
        if (withCounts) {
            EXPECT_TRUE(counts.cells == counted.cells);
            EXPECT_TRUE(canvas.cells == Surface(kW, kH, kWhite).cells) << "counting leaves the canvas";
        } else {
            EXPECT_TRUE(canvas.cells == picture.cells);
        }
    }
}

// The cycle's period from its doubles, on cycles made up here.
TEST(CyclePeriod, TheSmallestDivisorWithinTheTolerance)
{
    struct Cycle {
        std::vector<double> points;
        std::uint64_t period;
    };
    const Cycle cycles[] = {
        {{0.5}, 1},
        {{0.3, 0.3 + 1e-13}, 1},
        {{0.3, 0.3 + 2e-12}, 2},
        {{0.2, 0.7, 0.2 + 5e-13, 0.7 - 5e-13}, 2},
        {{0.2, 0.7, 0.2 + 5e-13, 0.7 - 5e-12}, 4},
        {{0.1, 0.4, 0.8, 0.1 + 1e-13, 0.4 - 1e-13, 0.8 + 1e-15}, 3},
        {{0.1, 0.2, 0.3, 0.4, 0.5, 0.6}, 6},
    };
    for (const Cycle& c : cycles) {
        // The step goes round the made-up cycle by index.
        const auto step = [&c](double x) {
            for (std::size_t i = 0; i < c.points.size(); ++i)
                if (c.points[i] == x)
                    return c.points[(i + 1) % c.points.size()];
            return std::nan("");
        };
        EXPECT_EQ(cycleLength(c.points[0], 100, step), c.points.size());
        EXPECT_EQ(cyclePeriod(c.points[0], c.points.size(), step), c.period) << c.points.size();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, OrbitRepeats, kEveryKernelPath, kernelPathTestName);

}  // namespace
