#include "engine/orbit_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// A whole run through OrbitRun: its totals, its refusal of runs that never
// end, stopping, and a canvas rebuilt at another height in the middle of a
// run. Expected pixels come from the one-point-at-a-time loop written out
// here again.

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kInk = 0xFF000000u;

struct Canvas {
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, kWhite) {}
    PlotSurface surface() { return {pixels.data(), width, width, height}; }
    void plot(std::int64_t col, std::int64_t row)
    {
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
        for (std::size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i] == kInk && full.pixels[i] != kInk)
                return false;
        return true;
    }
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
};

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
    for (double n = 0.0; n < p.nxNMax; n = n + 1.0) {
        const std::int64_t col = static_cast<std::int64_t>((n - g.originX) * g.scaleX) + g.marginX;
        const std::int64_t row = clientH - static_cast<std::int64_t>((x - g.originY) * g.scaleY) - g.marginY;
        if (0 <= row && row <= clientH)
            canvas.plot(col, row);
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
        Canvas& c = ++m_opens <= m_opensBefore ? m_before : m_after;
        return PlotSurfaces{c.surface(), c.height};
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

TEST(OrbitRun, ProgressCountsWhatTheRunComputes)
{
    GraphParams endlessNx = kDefaultGraphParams;
    endlessNx.nxNMax = 1e16;
    GraphParams stuckAx = kDefaultGraphParams;
    stuckAx.axAStep = 1e-300;
    GraphParams emptyAx = kDefaultGraphParams;
    emptyAx.axAMin = emptyAx.axAMax;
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
    };
    Canvas canvas(10, 10);
    for (const auto& c : cases) {
        FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface()});
        RunRequest request;
        request.kind = c.kind;
        request.params = c.params;
        const OrbitRun run(request, surfaces);
        EXPECT_EQ(run.progressTotal(), c.total) << c.name;
    }
}

TEST(OrbitRun, RunsThatNeverEndAreToldApart)
{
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
        // Half the spacing of the doubles below 4 rounds back to a.
        {"a step half a spacing near 4", GraphKind::Ax, with([](GraphParams& p) { p.axAStep = std::ldexp(1.0, -52); }),
         false},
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
        EXPECT_EQ(runAlwaysEnds(c.kind, c.params, &why), c.ends) << c.name;
        EXPECT_EQ(why.empty(), c.ends) << c.name << ": " << why;
    }
}

TEST(OrbitRun, AStoppedRunPlotsNothingAndSaysSo)
{
    Canvas canvas(301, 203);
    FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface()});
    for (GraphKind kind : {GraphKind::Nx, GraphKind::Ax}) {
        RunRequest request = nxRequest(kDefaultGraphParams, geometryFor(301, 203, 3.94, 3.5, 1.0, 0.0), 203);
        request.kind = kind;
        OrbitRun run(request, surfaces);
        std::stop_source stop;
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
    ResizedMidway surfaces(before, after, 1);
    OrbitRun run(nxRequest(p, g, 203), surfaces);
    const RunResult result = run.run({});
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.points, 60000);

    Canvas fullBefore(301, 203);
    referenceNx(p, g, 203, fullBefore);
    Canvas fullAfter(301, 303);
    referenceNx(p, g, 303, fullAfter);
    Canvas keptHeight(301, 303);  // rows still counted from the old bottom edge
    referenceNx(p, g, 203, keptHeight);

    EXPECT_GT(before.drawn(), 0);
    EXPECT_TRUE(before.isPartOf(fullBefore));
    EXPECT_GT(after.drawn(), 0);
    EXPECT_TRUE(after.isPartOf(fullAfter));
    EXPECT_FALSE(after.isPartOf(keptHeight)) << "fixture: the heights must give other rows";
}

TEST(OrbitRun, ProgressReportsEndWithTheWholeRun)
{
    GraphParams p = kDefaultGraphParams;
    p.axAMin = 2.8;
    p.axAMax = 4.0;
    p.axAStep = 0.0002;
    p.axNMax = 2000;
    Canvas canvas(301, 203);
    FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface()});
    RunRequest request = nxRequest(p, geometryFor(301, 203, p.axAMax, p.axAMin, 1.0, 0.0), 203);
    request.kind = GraphKind::Ax;
    OrbitRun run(request, surfaces);
    std::atomic<int> reports{0};
    std::atomic<std::uint64_t> lastDone{0};
    const RunResult result = run.run({}, [&](std::uint64_t done, std::uint64_t total) {
        ++reports;
        lastDone = done;
        EXPECT_EQ(total, run.progressTotal());
        EXPECT_LE(done, total);
    });
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.points, static_cast<long long>(run.progressTotal()) * 2000);
    EXPECT_GE(reports.load(), 1);
    EXPECT_EQ(lastDone.load(), run.progressTotal());  // every orbit of 2.8 .. 4.0 done
}

}  // namespace
