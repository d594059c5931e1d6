#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/run/ax_orbit_run.h"
#include "engine/run/nx_orbit_run.h"
#include "engine/run/orbit_display.h"
#include "engine/run/orbit_run.h"
#include "orbit_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

// Left-out transients, density counts and Lyapunov exponents of the orbit
// kernels, every instruction-set path against the one-point-at-a-time loop
// written here again:
//   x <- ((1 - x) * x) * a (a-X), x <- ((1 - x) * a) * x (N-X), n a double
//   counter while n < n max, points n < skip left out; column and row with
//   truncation toward zero; a point counts when 0 <= row <= clientH and its
//   pixel lies in the counts; a count stops at UINT32_MAX.
//   lambda = mean of ln|a (1 - 2 x[n])| over n >= max(skip, 1).
// Counts carry guard cells (a wider stride and a spare row), so a count
// outside the surface shows as a difference too.

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kInk = 0xFF102030u;
constexpr std::uint32_t kGuard = 0x5A5A5A5Au;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One 32-bit surface with guard cells around it.
class Cells {
public:
    Cells(int w, int h, std::uint32_t fill) : m_w(w), m_h(h), m_stride(w + 3)
    {
        m_cells.assign(static_cast<std::size_t>(m_stride) * (h + 1), kGuard);
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                at(col, row) = fill;
    }
    PlotSurface surface() { return {m_cells.data(), m_stride, m_w, m_h}; }
    std::uint32_t& at(int col, int row) { return m_cells[static_cast<std::size_t>(row) * m_stride + col]; }
    bool inside(std::int64_t col, std::int64_t row) const { return 0 <= col && col < m_w && 0 <= row && row < m_h; }
    int differing(std::uint32_t from) const
    {
        int n = 0;
        for (int row = 0; row < m_h; ++row)
            for (int col = 0; col < m_w; ++col)
                n += m_cells[static_cast<std::size_t>(row) * m_stride + col] != from ? 1 : 0;
        return n;
    }
    const std::vector<std::uint32_t>& cells() const { return m_cells; }
    std::uint32_t largest() const
    {
        std::uint32_t most = 0;
        for (int row = 0; row < m_h; ++row)
            for (int col = 0; col < m_w; ++col)
                most = std::max(most, m_cells[static_cast<std::size_t>(row) * m_stride + col]);
        return most;
    }
    bool operator==(const Cells& other) const { return m_cells == other.m_cells; }

private:
    int m_w, m_h;
    int m_stride;
    std::vector<std::uint32_t> m_cells;
};

struct Client {
    int w = 301;
    int h = 203;
};

OrbitMapping mappingFor(Client c, double hMax, double hMin)
{
    OrbitMapping m;
    m.geom.marginX = 24;
    m.geom.marginY = 18;
    setScales(m.geom, c.w, c.h, hMax, hMin, 1.0, 0.0);
    m.clientH = c.h;
    return m;
}

// The loop's point (h, x): painted in the picture or counted in the counts.
struct Reference {
    const OrbitMapping& m;
    Cells& cells;
    bool counting;

    void point(double h, double x) const
    {
        const std::optional<std::int64_t> across = truncated((h - m.geom.originX) * m.geom.scaleX);
        const std::optional<std::int64_t> up = truncated((x - m.geom.originY) * m.geom.scaleY);
        if (!across || !up)
            return;
        const std::int64_t col = *across + m.geom.marginX;
        const std::int64_t row = m.clientH - *up - m.geom.marginY;
        if (row < 0 || row > m.clientH || !cells.inside(col, row))
            return;
        std::uint32_t& c = cells.at(static_cast<int>(col), static_cast<int>(row));
        if (!counting)
            c = kInk;
        else if (c != UINT32_MAX)
            ++c;
    }

    void ax(const std::vector<double>& as, double x0, double nMax, double skip) const
    {
        for (double a : as) {
            double x = x0;
            for (double n = 0.0; n < nMax; n = n + 1.0) {
                if (n >= skip)
                    point(a, x);
                x = ((1.0 - x) * x) * a;
            }
        }
    }

    void nx(double a, double x0, double nMax, double skip) const
    {
        double x = x0;
        for (double n = 0.0; n < nMax; n = n + 1.0) {
            if (n >= skip)
                point(n, x);
            x = ((1.0 - x) * a) * x;
        }
    }
};

double referenceLambda(double a, double x0, double nMax, double skip)
{
    double x = x0;
    double sum = 0.0;
    double terms = 0.0;
    for (double n = 0.0; n < nMax; n = n + 1.0) {
        if (n >= skip && n >= 1.0) {
            sum += std::log(std::fabs(a * (1.0 - 2.0 * x)));
            terms += 1.0;
        }
        x = ((1.0 - x) * x) * a;
    }
    return terms > 0.0 ? sum / terms : kNaN;
}

// Keeps every exponent handed over, by orbit number; an orbit reported
// twice is a fault.
class Exponents final : public LyapunovSink {
public:
    void orbitsDone(std::uint64_t first, const double* a, const double* lambda, std::size_t count) override
    {
        const std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < count; ++i) {
            const bool fresh = m_orbits.emplace(first + i, Orbit{a[i], lambda[i]}).second;
            m_twice = m_twice || !fresh;
        }
    }
    struct Orbit {
        double a;
        double lambda;
    };
    std::map<std::uint64_t, Orbit> m_orbits;
    bool m_twice = false;

private:
    std::mutex m_mutex;
};

// Lambda within 1e-12 of the loop's; the infinities and NaN exactly.
void expectLambda(double actual, double expected)
{
    if (std::isfinite(expected))
        EXPECT_NEAR(actual, expected, 1e-12);
    else if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << actual;
    else
        EXPECT_EQ(actual, expected);
}

class OrbitDisplayKernels : public ::testing::TestWithParam<OrbitKernelPath> {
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

struct AxCase {
    const char* what;
    std::vector<double> as;
    double nMax;
    std::uint64_t skip;
    std::uint32_t fill = 0;  // the counts before the run
    bool reversed = false;   // the axis runs from the last a to the first
};

std::vector<AxCase> axCases()
{
    const std::vector<double> some = aValues(3.5, 3.94, 0.001);
    // About ten a per column, and enough points for a helper thread.
    const std::vector<double> many = aValues(2.8, 4.0, 1.2 / 3000);
    std::vector<double> withNaN = aValues(3.5, 3.94, 0.0001);
    withNaN[1000] = kNaN;
    return {
        {"nothing left out", some, 300, 0},
        {"half the points left out", some, 300, 150},
        {"more left out than there are points", some, 300, 400},
        {"n max with a fraction", some, 300.5, 100},
        {"several a per column, shared at block edges", many, 400, 50},
        {"columns right to left", many, 400, 50, 0, true},
        {"a NaN a value: columns out of order", withNaN, 300, 10},
        {"counts saturate", many, 400, 0, UINT32_MAX - 1},
    };
}

TEST_P(OrbitDisplayKernels, AxCountsAndPicturesAfterTheSkipMatchTheLoop)
{
    const Client client;
    for (const AxCase& c : axCases()) {
        SCOPED_TRACE(c.what);
        const OrbitMapping m =
            c.reversed ? mappingFor(client, c.as.front(), c.as.back()) : mappingFor(client, c.as.back(), c.as.front());
        for (Shading shading : {Shading::Points, Shading::Density}) {
            const bool counting = shading == Shading::Density;
            SCOPED_TRACE(counting ? "density" : "points");
            Cells expected(client.w, client.h, counting ? c.fill : kWhite);
            Reference{m, expected, counting}.ax(c.as, 0.5, c.nMax, static_cast<double>(c.skip));
            if (c.nMax > static_cast<double>(c.skip)) {
                EXPECT_GT(expected.differing(counting ? c.fill : kWhite), 0) << "fixture";
            }

            // Counts that start at zero may also be promised room, as a
            // run of fewer points than a count holds does.
            for (const bool room : {false, true}) {
                if (room && c.fill != 0)
                    continue;
                for (int helpers : {0, 1}) {
                    SCOPED_TRACE(helpers == 0 ? "one thread" : "with a helper thread");
                    SCOPED_TRACE(room ? "room promised" : "room looked at");
                    Cells canvas(client.w, client.h, kWhite);
                    Cells counts(client.w, client.h, c.fill);
                    FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), counts.surface(), -1});
                    std::atomic<std::uint64_t> progress{0};
                    std::atomic<std::uint32_t> settled{0};
                    OrbitDisplay display;
                    display.skip = c.skip;
                    display.shading = shading;
                    display.countsHaveRoom = room;
                    display.settledCount = &settled;
                    EXPECT_TRUE(plotAxOrbitsParallel(c.as.data(), c.as.size(), 0.5, c.nMax, m, surfaces, kInk,
                                                     control({}, &progress), helpers, display));
                    EXPECT_EQ(progress.load(), c.as.size());
                    EXPECT_TRUE((counting ? counts : canvas) == expected);
                    // A hint for the shading, which must never overstate.
                    EXPECT_LE(settled.load(), counting ? expected.largest() : 0u);
                    // The other surface is left alone.
                    EXPECT_EQ(counting ? canvas.differing(kWhite) : counts.differing(c.fill), 0);
                }
            }
        }
    }
}

// Where the orbits settle on fixed points and 2-cycles, the pixel each
// orbit would plot next is among the fullest: the settled count the run
// hands on is then the largest count itself, and the shading needs no pass
// to find it.
TEST_P(OrbitDisplayKernels, SettledOrbitsGiveTheLargestCount)
{
    const Client client;
    const std::vector<double> as = aValues(2.8, 3.3, 0.5 / 1000);
    const OrbitMapping m = mappingFor(client, 3.3, 2.8);
    Cells expected(client.w, client.h, 0);
    Reference{m, expected, true}.ax(as, 0.5, 3000, 0);
    for (int helpers : {0, 1}) {
        Cells counts(client.w, client.h, 0);
        FixedPlotSurfaces surfaces(PlotSurfaces{{}, counts.surface(), -1});
        std::atomic<std::uint32_t> settled{0};
        OrbitDisplay display;
        display.shading = Shading::Density;
        display.settledCount = &settled;
        EXPECT_TRUE(
            plotAxOrbitsParallel(as.data(), as.size(), 0.5, 3000, m, surfaces, kInk, control(), helpers, display));
        EXPECT_EQ(settled.load(), expected.largest()) << "helpers " << helpers;
    }
}

// Stops at the stopAt-th opening of the surfaces.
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

TEST_P(OrbitDisplayKernels, AStoppedDensityRunLeavesPartOfTheCounts)
{
    const Client client;
    const std::vector<double> as = aValues(2.8, 4.0, 1.2 / 1000);
    const OrbitMapping m = mappingFor(client, 4.0, 2.8);
    Cells full(client.w, client.h, 0);
    Reference{m, full, true}.ax(as, 0.5, 3000, 100);

    for (int helpers : {0, 1}) {
        Cells counts(client.w, client.h, 0);
        std::stop_source stop;
        StopOnOpen surfaces(PlotSurfaces{{}, counts.surface(), -1}, stop, 4);
        OrbitDisplay display;
        display.skip = 100;
        display.shading = Shading::Density;
        EXPECT_FALSE(plotAxOrbitsParallel(as.data(), as.size(), 0.5, 3000, m, surfaces, kInk, control(stop.get_token()),
                                          helpers, display));
        std::uint64_t total = 0;
        std::uint64_t fullTotal = 0;
        bool within = true;
        for (std::size_t i = 0; i < counts.cells().size(); ++i) {
            const std::uint32_t c = counts.cells()[i];
            const std::uint32_t f = full.cells()[i];
            within = within && (f == kGuard ? c == kGuard : c <= f);
            total += f == kGuard ? 0 : c;
            fullTotal += f == kGuard ? 0 : f;
        }
        EXPECT_TRUE(within) << "helpers " << helpers;
        EXPECT_GT(total, 0u);
        EXPECT_LT(total, fullTotal);
    }
}

struct NxCase {
    const char* what;
    double a, nMax;
    std::uint64_t skip;
};

const NxCase kNxCases[] = {
    {"nothing left out", 3.9, 20001.5, 0},
    {"a skip over several chunks, then a tail", 3.9, 60001.5, 30000},
    {"more left out than there are points", 3.9, 5000, 5000},
    {"a skip beyond the first 2^18 steps", 3.7, 300000, 290000},
};

TEST_P(OrbitDisplayKernels, NxCountsAndPicturesAfterTheSkipMatchTheLoop)
{
    const Client client;
    for (const NxCase& c : kNxCases) {
        SCOPED_TRACE(c.what);
        const OrbitMapping m = mappingFor(client, c.nMax, 0.0);
        for (Shading shading : {Shading::Points, Shading::Density}) {
            const bool counting = shading == Shading::Density;
            SCOPED_TRACE(counting ? "density" : "points");
            Cells expected(client.w, client.h, counting ? 0 : kWhite);
            Reference{m, expected, counting}.nx(c.a, 0.5, c.nMax, static_cast<double>(c.skip));
            Cells canvas(client.w, client.h, kWhite);
            Cells counts(client.w, client.h, 0);
            FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), counts.surface(), -1});
            std::atomic<std::uint64_t> progress{0};
            OrbitDisplay display;
            display.skip = c.skip;
            display.shading = shading;
            EXPECT_TRUE(plotNxOrbit(c.a, 0.5, c.nMax, m, surfaces, kInk, control({}, &progress), display));
            EXPECT_TRUE((counting ? counts : canvas) == expected);
            EXPECT_EQ(counting ? canvas.differing(kWhite) : counts.differing(0), 0);
            EXPECT_EQ(progress.load(), orbitPlottedCount(c.nMax, c.skip));
        }
    }
}

// A skip of a billion iterates takes seconds: the runs must look at the
// stop flag while they skip, not only once they plot.
TEST_P(OrbitDisplayKernels, ALongSkipStopsWhenAsked)
{
    const Client client;
    Cells canvas(client.w, client.h, kWhite);
    OrbitDisplay display;
    display.skip = kMaxSkippedIterates;

    // Chaotic orbits only: one that repeats exactly ends its skip at once
    // and paints the points after it, which a stop cannot take back.
    const std::vector<double> as = aValues(3.85, 3.94, 0.01);
    std::stop_source axStop;
    StopOnOpen axSurfaces(PlotSurfaces{canvas.surface(), {}, -1}, axStop, 3);
    EXPECT_FALSE(plotAxOrbits(as.data(), as.size(), 0.5, 2e9, mappingFor(client, 3.94, 3.5), axSurfaces, kInk,
                              control(axStop.get_token()), display));

    // The N-X chain opens nothing while it skips: the stop comes from
    // another thread, as the window's does.
    std::stop_source nxStop;
    FixedPlotSurfaces nxSurfaces(PlotSurfaces{canvas.surface(), {}, -1});
    std::jthread stopper([&nxStop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        nxStop.request_stop();
    });
    EXPECT_FALSE(plotNxOrbit(3.9, 0.5, 2e9, mappingFor(client, 2e9, 0.0), nxSurfaces, kInk, control(nxStop.get_token()),
                             display));
    EXPECT_EQ(canvas.differing(kWhite), 0);
}

struct LambdaCase {
    const char* what;
    double a, x0, nMax;
    std::uint64_t skip;
};

const LambdaCase kLambdaCases[] = {
    {"period 2: negative", 3.2, 0.5, 2000, 0},
    {"a = 4: near ln 2", 4.0, 0.3, 5000, 100},
    {"through x = 1/2 exactly: minus infinity", 2.0, 0.5, 300, 0},
    {"more left out than there are points: NaN", 3.7, 0.5, 300, 301},
    {"only X[0] left: NaN", 3.7, 0.5, 1, 0},
    {"skip 1, the same terms as skip 0", 3.7, 0.5, 3000, 1},
    {"n max with a fraction", 3.83, 0.5, 2000.5, 37},
    {"a beyond 4: the orbit runs off to infinity", 4.5, 0.5, 300, 0},
    {"a at the edge of chaos", 3.5699456, 0.5, 4000, 1000},
};

TEST_P(OrbitDisplayKernels, LyapunovExponentsMatchTheMeanOfTheLogarithms)
{
    const Client client;
    for (const LambdaCase& c : kLambdaCases) {
        SCOPED_TRACE(c.what);
        // The same a in every lane of one block and a bit beyond: each lane
        // and the padded tail of the last block are checked.
        const std::vector<double> as(40, c.a);
        const OrbitMapping m = mappingFor(client, 4.0, 2.8);
        const double expected = referenceLambda(c.a, c.x0, c.nMax, static_cast<double>(c.skip));
        for (Shading shading : {Shading::Points, Shading::Density}) {
            Cells canvas(client.w, client.h, kWhite);
            Cells counts(client.w, client.h, 0);
            FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), counts.surface(), -1});
            Exponents sink;
            OrbitDisplay display;
            display.skip = c.skip;
            display.shading = shading;
            display.lyapunov = &sink;
            display.firstOrbit = 7;
            EXPECT_TRUE(plotAxOrbits(as.data(), as.size(), c.x0, c.nMax, m, surfaces, kInk, control(), display));
            ASSERT_EQ(sink.m_orbits.size(), as.size());
            EXPECT_FALSE(sink.m_twice);
            EXPECT_EQ(sink.m_orbits.begin()->first, 7u);
            for (const auto& [orbit, o] : sink.m_orbits) {
                EXPECT_EQ(o.a, c.a);
                expectLambda(o.lambda, expected);
            }
        }
    }
}

TEST_P(OrbitDisplayKernels, LyapunovKindsOfOrbit)
{
    // What the cases above are about, so that each does test its kind.
    struct Kind {
        double a, x0, nMax;
        std::uint64_t skip;
        bool (*is)(double);
    };
    const Kind kinds[] = {
        {3.2, 0.5, 2000, 0, [](double l) { return l < 0.0 && std::isfinite(l); }},
        {4.0, 0.3, 5000, 100, [](double l) { return std::fabs(l - std::log(2.0)) < 0.05; }},
        {2.0, 0.5, 300, 0, [](double l) { return std::isinf(l) && l < 0.0; }},
        {3.7, 0.5, 300, 301, [](double l) { return std::isnan(l); }},
    };
    const Client client;
    const OrbitMapping m = mappingFor(client, 4.0, 2.8);
    for (const Kind& k : kinds) {
        FixedPlotSurfaces surfaces(PlotSurfaces{});
        Exponents sink;
        OrbitDisplay display;
        display.skip = k.skip;
        display.lyapunov = &sink;
        EXPECT_TRUE(plotAxOrbits(&k.a, 1, k.x0, k.nMax, m, surfaces, kInk, control(), display));
        ASSERT_EQ(sink.m_orbits.size(), 1u);
        EXPECT_TRUE(k.is(sink.m_orbits.at(0).lambda)) << k.a << ": " << sink.m_orbits.at(0).lambda;
    }
}

TEST_P(OrbitDisplayKernels, SkipZeroAndOneGiveTheSameExponents)
{
    const Client client;
    const std::vector<double> as = aValues(2.8, 4.0, 1.2 / 100);
    const OrbitMapping m = mappingFor(client, 4.0, 2.8);
    std::map<std::uint64_t, Exponents::Orbit> bySkip[2];
    for (std::uint64_t skip : {0u, 1u}) {
        FixedPlotSurfaces surfaces(PlotSurfaces{});
        Exponents sink;
        OrbitDisplay display;
        display.skip = skip;
        display.lyapunov = &sink;
        EXPECT_TRUE(plotAxOrbits(as.data(), as.size(), 0.5, 1000, m, surfaces, kInk, control(), display));
        bySkip[skip] = sink.m_orbits;
    }
    ASSERT_EQ(bySkip[0].size(), as.size());
    ASSERT_EQ(bySkip[1].size(), as.size());
    for (std::size_t i = 0; i < as.size(); ++i) {
        if (std::isnan(bySkip[0].at(i).lambda))
            EXPECT_TRUE(std::isnan(bySkip[1].at(i).lambda));
        else
            EXPECT_EQ(bySkip[0].at(i).lambda, bySkip[1].at(i).lambda) << as[i];
    }
}

// Many orbits on two threads: every orbit reported once, under its number in
// the order of a, with its own a and exponent.
TEST_P(OrbitDisplayKernels, EveryOrbitsExponentReachesTheSinkUnderItsNumber)
{
    const Client client;
    const std::vector<double> as = aValues(2.8, 4.0, 1.2 / 1500);
    const OrbitMapping m = mappingFor(client, 4.0, 2.8);
    Cells counts(client.w, client.h, 0);
    FixedPlotSurfaces surfaces(PlotSurfaces{{}, counts.surface(), -1});
    Exponents sink;
    OrbitDisplay display;
    display.skip = 200;
    display.shading = Shading::Density;
    display.lyapunov = &sink;
    EXPECT_TRUE(plotAxOrbitsParallel(as.data(), as.size(), 0.5, 1000, m, surfaces, kInk, control(), 1, display));
    EXPECT_FALSE(sink.m_twice);
    ASSERT_EQ(sink.m_orbits.size(), as.size());
    for (std::size_t i = 0; i < as.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sink.m_orbits.at(i).a, as[i]);
        expectLambda(sink.m_orbits.at(i).lambda, referenceLambda(as[i], 0.5, 1000, 200));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, OrbitDisplayKernels, kEveryKernelPath, kernelPathTestName);

TEST(OrbitPlottedCount, PointsLeftAfterTheSkip)
{
    struct Case {
        double nMax;
        std::uint64_t skip;
        std::uint64_t points;
    };
    const Case cases[] = {
        {300, 0, 300},
        {300, 100, 200},
        {300, 300, 0},
        {300, 1000, 0},
        {2.5, 2, 1},
        {kNaN, 0, 0},
        {std::numeric_limits<double>::infinity(), 1000, UINT64_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orbitPlottedCount(c.nMax, c.skip), c.points) << c.nMax << " skip " << c.skip;
}

}  // namespace
