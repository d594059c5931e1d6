#include "engine/canvas/lyapunov_curve.h"
#include "engine/frame/plot_surface.h"
#include "engine/numbers/deep_arith.h"
#include "engine/run/deep_precision.h"
#include "engine/run/orbit_periods.h"
#include "engine/run/orbit_run.h"

#include <gtest/gtest.h>

#include <QSize>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// When runs go deep, and what a deep run through OrbitRun gives its sinks.

namespace {

constexpr int kColumns = 960;  // the default window's plot area
constexpr int kRows = 560;

// The accumulation point of the period doublings, to 34 digits.
const dd_real kAccumulation("3.5699456718709449018420051513864989");

struct NeedCase {
    const char* what;
    GraphKind kind;
    DeepNumber GraphParams::*field;
    DeepNumber value;
    bool deep;
};

GraphParams changed(DeepNumber GraphParams::*field, DeepNumber value)
{
    GraphParams p = kDefaultGraphParams;
    if (field != nullptr)
        p.*field = value;
    return p;
}

TEST(RunNeedsDeep, OnlyWhereDoublesCannotResolveThePicture)
{
    const NeedCase cases[] = {
        {"a-X defaults", GraphKind::Ax, nullptr, {}, false},
        {"N-X defaults", GraphKind::Nx, nullptr, {}, false},
        {"a min with extra digits", GraphKind::Ax, &GraphParams::axAMin, {3.5, 1e-20}, true},
        {"a step with extra digits", GraphKind::Ax, &GraphParams::axAStep, {0.001, -1e-21}, true},
        {"a-X X[0] with extra digits", GraphKind::Ax, &GraphParams::axX0, {0.5, 1e-18}, true},
        {"a-X X top with extra digits", GraphKind::Ax, &GraphParams::axDispXMax, {1.0, 1e-17}, true},
        {"N-X a with extra digits", GraphKind::Nx, &GraphParams::nxA, {3.9, 1e-17}, true},
        {"N-X X bottom with extra digits", GraphKind::Nx, &GraphParams::nxDispXMin, {0.0, 1e-300}, true},
        {"N-X ignores the a-X fields", GraphKind::Nx, &GraphParams::axAMin, {3.5, 1e-20}, false},
        {"a-X ignores the N-X fields", GraphKind::Ax, &GraphParams::nxA, {3.9, 1e-17}, false},
        // 960 columns over 3.5 .. 3.5 + w: one ulp at 3.94 is 4.4e-16.
        {"a range of 1e-9", GraphKind::Ax, &GraphParams::axAMax, 3.5 + 1e-9, false},
        {"a range of 1e-13 (about 0.24 ulp per column)", GraphKind::Ax, &GraphParams::axAMax, 3.5 + 1e-13, true},
        {"X range of 1e-10 over 560 rows", GraphKind::Ax, &GraphParams::axDispXMax, 1e-10, false},
        {"X range of 1e-16 near 0: far above its ulps", GraphKind::Ax, &GraphParams::axDispXMax, 1e-16, false},
        {"a step too small to move a double", GraphKind::Ax, &GraphParams::axAStep, 1e-17, true},
        {"N-X ignores a tiny a step", GraphKind::Nx, &GraphParams::axAStep, 1e-17, false},
    };
    for (const NeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runNeedsDeep(c.kind, changed(c.field, c.value), kColumns, kRows), c.deep);
    }
    // Narrow X ranges away from 0, where the ulps are large.
    GraphParams nx = kDefaultGraphParams;
    nx.nxDispXMin = 0.5;
    nx.nxDispXMax = 0.5 + 1e-13;  // 1.8e-16 per row, below 2 ulps of 0.5 (2.2e-16)
    EXPECT_TRUE(runNeedsDeep(GraphKind::Nx, nx, kColumns, kRows));
    nx.nxDispXMax = 0.5 + 1e-12;
    EXPECT_FALSE(runNeedsDeep(GraphKind::Nx, nx, kColumns, kRows));
}

TEST(RunNeedsDeep, DeepRangesWithTinyStepsEndButStepsBelowDoubleDoubleDoNot)
{
    GraphParams p = kDefaultGraphParams;
    p.axAMin = fromDd(kAccumulation);
    p.axAMax = fromDd(kAccumulation + 1e-20);
    p.axAStep = 1e-22;
    std::string why;
    EXPECT_TRUE(runAlwaysEnds(GraphKind::Ax, p, &why)) << why;
    p.axAStep = 1e-300;
    EXPECT_FALSE(runAlwaysEnds(GraphKind::Ax, p));
}

// A deep run through OrbitRun: 100 orbits across 1e-20 of a (101 as the
// rounded steps add up), each in a column of its own for the period and Lyapunov columns (as doubles, every
// a would be the same double and fall in one column).
TEST(DeepOrbitRun, SinksPlaceDeepOrbitsInTheirOwnColumns)
{
    constexpr int kW = 140;
    constexpr int kH = 100;
    RunRequest request;
    request.kind = GraphKind::Ax;
    request.params = kDefaultGraphParams;
    request.params.axAMin = fromDd(kAccumulation);
    request.params.axAMax = fromDd(kAccumulation + 1e-20);
    request.params.axAStep = 1e-22;
    request.params.axNMax = 3000;
    request.display.lyapunov = true;
    request.geometry.marginX = 20;
    request.geometry.marginY = 20;
    request.geometry.originX = request.params.axAMin;
    request.geometry.scaleX = 100 / 1e-20;
    request.geometry.scaleY = kH - 40;
    request.clientW = kW;
    request.clientH = kH;
    std::vector<std::uint32_t> cells(static_cast<std::size_t>(kW) * kH, 0xFFFFFFFFu);
    FixedPlotSurfaces surfaces(PlotSurfaces{{cells.data(), kW, kW, kH}, {}, -1});
    LyapunovColumns lyapunov(request.geometry, QSize(kW, kH));
    PeriodColumns periods(request.geometry, QSize(kW, kH));
    OrbitRun run(request, surfaces, &lyapunov);
    run.setPeriodSink(&periods);
    std::size_t orbits = 0;  // 100, or 101 as the rounded steps fall
    for (dd_real a = kAccumulation; a < kAccumulation + 1e-20; a = a + dd_real(1e-22))
        ++orbits;
    EXPECT_EQ(run.progressTotal(), orbits);
    const RunResult result = run.run({});
    ASSERT_TRUE(result.finished);
    const std::vector<double> lambda = lyapunov.columns();
    const std::vector<std::int64_t> period = periods.columns();
    const auto withLambda = std::count_if(lambda.begin(), lambda.end(), [](double l) { return !std::isnan(l); });
    const auto withPeriod =
        std::count_if(period.begin(), period.end(), [](std::int64_t p) { return p != PeriodColumns::kNone; });
    EXPECT_GE(withLambda, 100);
    EXPECT_EQ(withPeriod, withLambda);
    // Columns 20 .. 119, the plot area's first hundred.
    EXPECT_FALSE(std::isnan(lambda[20]));
    EXPECT_FALSE(std::isnan(lambda[119]));
}

}  // namespace
