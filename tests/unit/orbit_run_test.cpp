/*
 * Tests of OrbitRun covering its progress totals, its check for runs that never end, stopping, a
 * canvas swapped for one of another height mid-run, the skip, and the Lyapunov sink. Canvas owns a
 * pixel buffer, hands it out as a PlotSurface and counts inked pixels afterwards. referenceNx
 * replays the N-X orbit point by point, so a run's pixels can be checked as a subset of the full
 * picture. ResizedMidway stands in for the window, and nxRequest and axRequest assemble the
 * RunRequest each test then adjusts.
 */
#include "engine/frame/plot_surface.h"
#include "engine/run/orbit_display.h"
#include "engine/run/orbit_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// A whole run through OrbitRun: its totals, its refusal of runs that never
// end, stopping, and a canvas rebuilt at another height in the middle of a
// run. Expected pixels come from the one-point-at-a-time loop written out
// here again.

namespace {

// Every pixel starts as kWhite, and plot writes kInk. drawn and isPartOf recognise a drawn pixel
// only by this exact value.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kInk = 0xFF000000u;

struct Canvas {
    // The buffer is width times height pixels, row after row.
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, kWhite) {}
    PlotSurface surface() { return {pixels.data(), width, width, height}; }
    void plot(std::int64_t col, std::int64_t row)
    {
        // Points off the canvas are dropped silently, so callers may pass any column or row.
        if (0 <= col && col < width && 0 <= row && row < height)
            pixels[static_cast<std::size_t>(row) * width + static_cast<std::size_t>(col)] = kInk;
    }
    int drawn() const
    {
        int count = 0;
        for (std::uint32_t p : pixels)
            count += p == kInk ? 1 : 0;
        return count;
    }
    // Every pixel drawn here is drawn in full.
    bool isPartOf(const Canvas& full) const
    {
        // This indexes full by the same positions, so full must be at least as large as this
        // canvas.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i] == kInk && full.pixels[i] != kInk)
                return false;
        return true;
    }
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
};

// Every caller passes the horizontal range first (n or a) and then the x range 0..1, over a client
// area of w by h.
PlotGeometry geometryFor(int w, int h, double hMax, double hMin, double yMax, double yMin)
{
    PlotGeometry g;
    g.marginX = 24;
    g.marginY = 18;
    setScales(g, w, h, hMax, hMin, yMax, yMin);
    return g;
}

// The N-X orbit plotted one point at a time, rows counted from clientH.
void referenceNx(const GraphParams& p, const PlotGeometry& g, int clientH, Canvas& canvas)
{
    double x = p.nxX0;
    // Counting n in doubles with n < nxNMax plots nxNMax points when it is whole: 60000 gives n =
    // 0 .. 59999.
    for (double n = 0.0; n < p.nxNMax; n = n + 1.0) {
        const std::int64_t col = static_cast<std::int64_t>((n - g.originX) * g.scaleX) + g.marginX;
        // Rows are measured up from clientH. If the scaled x is 100 and marginY is 18, a clientH
        // of 203 gives row 85, and a clientH of 303 puts the same point at row 185.
        const std::int64_t row = clientH - static_cast<std::int64_t>((x - g.originY) * g.scaleY) - g.marginY;
        // Row clientH itself passes this test, but plot then drops it when clientH equals the
        // canvas height.
        if (0 <= row && row <= clientH)
            canvas.plot(col, row);
        // The multiplication is grouped exactly this way because another order can round
        // differently and move a point by a pixel.
        x = ((1.0 - x) * p.nxA) * x;
    }
}

// Hands out the first canvas for the first few chunks and then a canvas of
// another height, as a window resized during the run does.
class ResizedMidway final : public PlotSurfaceAccess {
public:
    ResizedMidway(Canvas& before, Canvas& after, int opensBefore)
        : m_before(before), m_after(after), m_opensBefore(opensBefore)
    {
    }
    PlotSurfaces open() override
    {
        // The counter is atomic, so each open gets its own number. With opensBefore 1, only the
        // first open sees the before canvas.
        Canvas& c = ++m_opens <= m_opensBefore ? m_before : m_after;
        // The second surface is left empty, and the height passed along is that of the canvas
        // handed out.
        return PlotSurfaces{c.surface(), {}, c.height};
    }
    void close() override {}

private:
    Canvas& m_before;
    Canvas& m_after;
    int m_opensBefore;
    std::atomic<int> m_opens{0};
};

RunRequest nxRequest(const GraphParams& p, const PlotGeometry& g, int clientH)
{
    RunRequest r;
    r.kind = GraphKind::Nx;
    r.params = p;
    r.geometry = g;
    r.clientH = clientH;
    return r;
}

// progressTotal is read from a const run that never executes, so it must be known from the request
// alone.
TEST(OrbitRun, ProgressCountsWhatTheRunComputes)
{
    GraphParams endlessNx = kDefaultGraphParams;
    // 1e16 is beyond 2^53, where adding 1 to n no longer changes it, and the expected total is 0.
    endlessNx.nxNMax = 1e16;
    GraphParams stuckAx = kDefaultGraphParams;
    stuckAx.axAStep = 1e-300;
    GraphParams emptyAx = kDefaultGraphParams;
    emptyAx.axAMin = emptyAx.axAMax;
    // a max below a min: in doubles, and by a digit beyond the doubles (a
    // deep run, whose count once took a size from the negative estimate).
    GraphParams upsideDownAx = kDefaultGraphParams;
    // This minimum lies above the default maximum of 3.94.
    upsideDownAx.axAMin = 3.95;
    GraphParams upsideDownDeepAx = kDefaultGraphParams;
    upsideDownDeepAx.axAMin = DeepNumber(3.95, 1e-26);
    const struct {
        const char* name;
        GraphKind kind;
        GraphParams params;
        std::uint64_t total;
    } cases[] = {
        // 3.5 + 0.001 + ... stays below 3.94 for 441 values, one more than
        // the range divided by the step.
        {"a-X defaults", GraphKind::Ax, kDefaultGraphParams, 441},
        {"N-X defaults", GraphKind::Nx, kDefaultGraphParams, 10000},
        {"N-X endless", GraphKind::Nx, endlessNx, 0},
        {"a-X stuck", GraphKind::Ax, stuckAx, 0},
        {"a-X empty range", GraphKind::Ax, emptyAx, 0},
        {"a-X upside down", GraphKind::Ax, upsideDownAx, 0},
        {"a-X upside down, deep", GraphKind::Ax, upsideDownDeepAx, 0},
    };
    Canvas canvas(10, 10);
    for (const auto& c : cases) {
        // Each case gets fresh surfaces, and because nothing runs, the canvas is never drawn.
        FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), {}, -1});
        RunRequest request;
        request.kind = c.kind;
        request.params = c.params;
        const OrbitRun run(request, surfaces);
        EXPECT_EQ(run.progressTotal(), c.total) << c.name;
    }
}

TEST(OrbitRun, RunsThatNeverEndAreToldApart)
{
    // Copies the defaults and applies one change, so each case differs from the defaults in one
    // field only.
    auto with = [](auto change) {
        GraphParams p = kDefaultGraphParams;
        change(p);
        return p;
    };
    const struct {
        const char* name;
        GraphKind kind;
        GraphParams params;
        bool ends;
    } cases[] = {
        {"defaults a-X", GraphKind::Ax, kDefaultGraphParams, true},
        {"defaults N-X", GraphKind::Nx, kDefaultGraphParams, true},
        {"a step 0", GraphKind::Ax, with([](GraphParams& p) { p.axAStep = 0.0; }), false},
        {"a step negative", GraphKind::Ax, with([](GraphParams& p) { p.axAStep = -0.001; }), false},
        {"a step 1e-300", GraphKind::Ax, with([](GraphParams& p) { p.axAStep = 1e-300; }), false},
        // Half the spacing of the doubles below 4 rounds back to a double
        // a; such a run goes deep, where the step still moves a.
        {"a step half a spacing near 4", GraphKind::Ax, with([](GraphParams& p) { p.axAStep = std::ldexp(1.0, -52); }),
         true},
        {"a step just above half a spacing", GraphKind::Ax,
         with([](GraphParams& p) { p.axAStep = std::nextafter(std::ldexp(1.0, -52), 1.0); }), true},
        {"a step 0 on an empty range", GraphKind::Ax, with([](GraphParams& p) {
             p.axAStep = 0.0;
             p.axAMin = p.axAMax;
         }),
         true},
        {"a-X n max 2^53", GraphKind::Ax, with([](GraphParams& p) { p.axNMax = 9007199254740992.0; }), true},
        {"a-X n max above 2^53", GraphKind::Ax, with([](GraphParams& p) { p.axNMax = 1e16; }), false},
        {"N-X n max above 2^53", GraphKind::Nx, with([](GraphParams& p) { p.nxNMax = 1e16; }), false},
        {"N-X ignores the a step", GraphKind::Nx, with([](GraphParams& p) { p.axAStep = 0.0; }), true},
    };
    for (const auto& c : cases) {
        std::string why;
        // why is filled exactly when the run is judged endless, and it is empty otherwise.
        EXPECT_EQ(runAlwaysEnds(c.kind, c.params, &why), c.ends) << c.name;
        EXPECT_EQ(why.empty(), c.ends) << c.name << ": " << why;
    }
}

TEST(OrbitRun, AStoppedRunPlotsNothingAndSaysSo)
{
    Canvas canvas(301, 203);
    FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), {}, -1});
    for (GraphKind kind : {GraphKind::Nx, GraphKind::Ax}) {
        // Built as an N-X request and then switched to the kind under test, so both kinds share
        // one geometry.
        RunRequest request = nxRequest(kDefaultGraphParams, geometryFor(301, 203, 3.94, 3.5, 1.0, 0.0), 203);
        request.kind = kind;
        OrbitRun run(request, surfaces);
        std::stop_source stop;
        // The stop is requested before run is called, so neither kind may plot a single point.
        stop.request_stop();
        const RunResult result = run.run(stop.get_token());
        EXPECT_FALSE(result.finished);
        EXPECT_EQ(result.points, 0);
    }
    EXPECT_EQ(canvas.drawn(), 0);
}

TEST(OrbitRun, PointsAfterAResizeCountTheirRowsFromTheNewBottomEdge)
{
    GraphParams p = kDefaultGraphParams;
    p.nxNMax = 60000;  // several chunks
    const PlotGeometry g = geometryFor(301, 203, p.nxNMax, 0.0, 1.0, 0.0);
    Canvas before(301, 203);
    Canvas after(301, 303);
    // Only the first open gets the 203-high canvas; every later open gets the 303-high one.
    ResizedMidway surfaces(before, after, 1);
    OrbitRun run(nxRequest(p, g, 203), surfaces);
    const RunResult result = run.run({});
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.points, 60000);

    Canvas fullBefore(301, 203);
    referenceNx(p, g, 203, fullBefore);
    Canvas fullAfter(301, 303);
    referenceNx(p, g, 303, fullAfter);
    // If the run kept counting rows from the old height of 203, its points would land here rather
    // than in fullAfter.
    Canvas keptHeight(301, 303);  // rows still counted from the old bottom edge
    referenceNx(p, g, 203, keptHeight);

    EXPECT_GT(before.drawn(), 0);
    EXPECT_TRUE(before.isPartOf(fullBefore));
    EXPECT_GT(after.drawn(), 0);
    EXPECT_TRUE(after.isPartOf(fullAfter));
    // Without this check, the test could pass even if the heights happened to give the same rows.
    EXPECT_FALSE(after.isPartOf(keptHeight)) << "fixture: the heights must give other rows";
}

TEST(OrbitRun, ProgressReportsEndWithTheWholeRun)
{
    GraphParams p = kDefaultGraphParams;
    p.axAMin = 2.8;
    p.axAMax = 4.0;
    // A step of 0.0002 across 2.8 .. 4.0 gives about 6000 orbits of 2000 points each.
    p.axAStep = 0.0002;
    p.axNMax = 2000;
    Canvas canvas(301, 203);
    FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), {}, -1});
    RunRequest request = nxRequest(p, geometryFor(301, 203, p.axAMax, p.axAMin, 1.0, 0.0), 203);
    request.kind = GraphKind::Ax;
    OrbitRun run(request, surfaces);
    // Atomics are used because the callback is called from inside run, possibly more than once.
    std::atomic<int> reports{0};
    std::atomic<std::uint64_t> lastDone{0};
    const RunResult result = run.run({}, [&](std::uint64_t done, std::uint64_t total) {
        ++reports;
        lastDone = done;
        EXPECT_EQ(total, run.progressTotal());
        EXPECT_LE(done, total);
    });
    EXPECT_TRUE(result.finished);
    // Each orbit plots axNMax points, so the point count is the number of orbits times 2000.
    EXPECT_EQ(result.points, static_cast<long long>(run.progressTotal()) * 2000);
    EXPECT_GE(reports.load(), 1);
    EXPECT_EQ(lastDone.load(), run.progressTotal());  // every orbit of 2.8 .. 4.0 done
}

}  // namespace

namespace {

// Keeps every exponent handed over, by orbit number, and whether an orbit
// came twice.
class ExponentsByOrbit final : public LyapunovSink {
public:
    // Orbits are numbered first, first + 1, and so on. If emplace finds a number already present,
    // twice becomes true and stays true.
    void orbitsDone(std::uint64_t first, const double* a, const double* lambda, std::size_t count) override
    {
        // The lock keeps calls that overlap from racing on the map.
        const std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < count; ++i)
            twice = !orbits.emplace(first + i, std::pair{a[i], lambda[i]}).second || twice;
    }
    std::map<std::uint64_t, std::pair<double, double>> orbits;
    bool twice = false;

private:
    std::mutex m_mutex;
};

RunRequest axRequest(const GraphParams& p, const DisplaySettings& display)
{
    // The a range runs across the plot, and x from 0 to 1 runs up it.
    RunRequest r = nxRequest(p, geometryFor(301, 203, p.axAMax, p.axAMin, 1.0, 0.0), 203);
    r.kind = GraphKind::Ax;
    r.display = display;
    return r;
}

TEST(OrbitRun, TheSkipLeavesPointsOutOfTheTotalsAndTheResult)
{
    GraphParams p = kDefaultGraphParams;
    p.nxNMax = 10000;
    // With n counted from 0 while n < 2000.5, n = 0 .. 2000 gives 2001 points.
    p.axNMax = 2000.5;  // 2001 points per orbit
    const struct {
        const char* name;
        GraphKind kind;
        std::uint64_t skip;
        std::uint64_t total;
        // For N-X, the total counts points left after the skip, 10000 − 4000 = 6000. For a-X it
        // counts orbits, which stay 441 whatever the skip. A skip of 501 leaves 2001 − 501 = 1500
        // points per orbit.
        long long points;
    } cases[] = {
        {"N-X, a skip", GraphKind::Nx, 4000, 6000, 6000},
        {"N-X, all left out", GraphKind::Nx, 10000, 0, 0},
        {"a-X, a skip", GraphKind::Ax, 501, 441, 441 * 1500},
        {"a-X, more left out than there are points", GraphKind::Ax, 5000, 441, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(301, 203);
        FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), {}, -1});
        RunRequest request = c.kind == GraphKind::Ax
                                 ? axRequest(p, {c.skip, Shading::Points, false})
                                 : nxRequest(p, geometryFor(301, 203, p.nxNMax, 0.0, 1.0, 0.0), 203);
        // axRequest has already set the skip, so this line matters only for the N-X request.
        request.display.skip = c.skip;
        OrbitRun run(request, surfaces);
        EXPECT_EQ(run.progressTotal(), c.total);
        std::uint64_t lastDone = 0;
        const RunResult result = run.run({}, [&](std::uint64_t done, std::uint64_t) { lastDone = done; });
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.points, c.points);
        // pointsFor must turn the last reported progress back into the same count the result
        // gives.
        EXPECT_EQ(run.pointsFor(lastDone), c.points);
        EXPECT_EQ(canvas.drawn() > 0, c.points > 0);
    }
}

// More a values than one round takes: the orbits are numbered across the
// rounds in the order of a, each handed over once with its exponent.
TEST(OrbitRun, EveryOrbitsExponentReachesTheSinkOnceInTheOrderOfA)
{
    GraphParams p = kDefaultGraphParams;
    p.axAMin = 2.8;
    p.axAMax = 4.0;
    p.axAStep = 1.2 / 20000;
    // 1.2 / 20000 gives about 20000 orbits, which is more than the 16384 the fixture check below
    // requires.
    p.axNMax = 40;
    p.axX0 = 0.5;
    Canvas canvas(301, 203);
    std::vector<std::uint32_t> counts(canvas.pixels.size(), 0);
    // The counts buffer goes in the second surface, where density shading writes instead of inking
    // the canvas.
    FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), {counts.data(), 301, 301, 203}, -1});
    ExponentsByOrbit sink;
    OrbitRun run(axRequest(p, {5, Shading::Density, true}), surfaces, &sink);
    EXPECT_TRUE(run.run({}).finished);

    EXPECT_FALSE(sink.twice);
    ASSERT_EQ(sink.orbits.size(), run.progressTotal());
    ASSERT_GT(sink.orbits.size(), 16384u) << "fixture: more than one round";
    std::uint64_t orbit = 0;
    // a grows by repeated addition, so the exact comparison below holds only if the run steps a
    // the same way.
    for (double a = p.axAMin; a < p.axAMax; a = a + p.axAStep, ++orbit) {
        double x = p.axX0;
        double sum = 0.0;
        for (int n = 0; n < 40; ++n) {
            if (n >= 5)
                sum += std::log(std::fabs(a * (1.0 - 2.0 * x)));
            x = ((1.0 - x) * x) * a;
        }
        const auto& [orbitA, lambda] = sink.orbits.at(orbit);
        ASSERT_EQ(orbitA, a) << orbit;
        // 40 steps minus the 5 skipped leaves 35 terms in the mean.
        ASSERT_NEAR(lambda, sum / 35.0, 1e-12) << orbit;
    }
    // Density: the canvas keeps its white, the counts hold the points.
    EXPECT_EQ(canvas.drawn(), 0);
    std::uint64_t counted = 0;
    for (std::uint32_t c : counts)
        counted += c;
    EXPECT_GT(counted, 0u);
}

TEST(OrbitRun, ExponentsOnlyWhenAskedForAndASinkIsThere)
{
    GraphParams p = kDefaultGraphParams;
    p.axNMax = 100;
    Canvas canvas(301, 203);
    FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), {}, -1});
    ExponentsByOrbit notAsked;
    // An empty display asks for no exponents, so the sink must stay empty even though one is
    // given.
    OrbitRun withoutLyapunov(axRequest(p, {}), surfaces, &notAsked);
    EXPECT_TRUE(withoutLyapunov.run({}).finished);
    EXPECT_TRUE(notAsked.orbits.empty());

    // Exponents are asked for but no sink is given; the run must still finish and draw.
    OrbitRun withoutSink(axRequest(p, {0, Shading::Points, true}), surfaces);
    EXPECT_TRUE(withoutSink.run({}).finished);
    EXPECT_GT(canvas.drawn(), 0);
}

}  // namespace
