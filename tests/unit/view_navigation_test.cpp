// Zooming and panning a graph's ranges by steps. The ranges in these cases
// are sums of powers of two, so halving, doubling and quarter shifts are
// exact and every expected value below is worked out by hand.

#include "engine/frame/view_navigation.h"
#include "params_testing.h"
#include "view_status_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

using Field = ParamField;

// The fields the tables of cases name.
const Field axXMin = &GraphParams::axDispXMin;
const Field axXMax = &GraphParams::axDispXMax;
const Field aMin = &GraphParams::axAMin;
const Field aMax = &GraphParams::axAMax;
const Field aStep = &GraphParams::axAStep;
const Field nxXMin = &GraphParams::nxDispXMin;
const Field nxXMax = &GraphParams::nxDispXMax;

// 2^-43 and 2^-44: ranges this wide around 0.5 sit either side of the
// doubles' limit 1e-13 * 0.5 = 5e-14 once halved.
const double kTwoPowMinus43 = std::ldexp(1.0, -43);
const double kTwoPowMinus44 = std::ldexp(1.0, -44);

TEST(ZoomView, TableOfHandWorkedCases)
{
    struct Case {
        const char* name;
        GraphKind kind;
        GraphParams start;
        int columns;
        ViewPoint at;
        int notches;
        ViewStatus status;
        GraphParams expected;
    };
    const Case cases[] = {
        // 0.25 - 0.25/2 and 0.25 + 0.75/2; 3.625 -/+ 0.125/2; step 0.125 / 400.
        {"a-X in about a point",
         GraphKind::Ax,
         with({{axXMin, 0.0}, {axXMax, 1.0}, {aMin, 3.5}, {aMax, 3.75}}),
         400,
         {3.625, 0.25},
         1,
         ViewStatus::Changed,
         with({{axXMin, 0.125}, {axXMax, 0.625}, {aMin, 3.5625}, {aMax, 3.6875}, {aStep, 0.0003125}})},
        // About the top left corner (a 3, X 1): X 1 - 1/2 .. 1, a 3 .. 3 + 1/2;
        // step 0.5 / 500.
        {"a-X in about a corner",
         GraphKind::Ax,
         with({{axXMin, 0.0}, {axXMax, 1.0}, {aMin, 3.0}, {aMax, 4.0}}),
         500,
         {3.0, 1.0},
         1,
         ViewStatus::Changed,
         with({{axXMin, 0.5}, {axXMax, 1.0}, {aMin, 3.0}, {aMax, 3.5}, {aStep, 0.001}})},
        // 0.375 -/+ 0.125 * 2 and 3.625 -/+ 0.125 * 2; step 0.5 / 400.
        {"a-X out about a point",
         GraphKind::Ax,
         with({{axXMin, 0.25}, {axXMax, 0.5}, {aMin, 3.5}, {aMax, 3.75}}),
         400,
         {3.625, 0.375},
         -1,
         ViewStatus::Changed,
         with({{axXMin, 0.125}, {axXMax, 0.625}, {aMin, 3.375}, {aMax, 3.875}, {aStep, 0.00125}})},
        // X -0.25 .. 0.75 held at 0; a 3.25 .. 4.25 held at 4; step 0.75 / 500.
        {"a-X out held at 0 and 4",
         GraphKind::Ax,
         with({{axXMin, 0.0}, {axXMax, 0.5}, {aMin, 3.5}, {aMax, 4.0}}),
         500,
         {3.75, 0.25},
         -1,
         ViewStatus::Changed,
         with({{axXMin, 0.0}, {axXMax, 0.75}, {aMin, 3.25}, {aMax, 4.0}, {aStep, 0.0015}})},
        // Four times: X -1 .. 1 held at 0, a 0 .. 12 held at 4; step 4 / 300.
        {"a-X out held at 1 and 0",
         GraphKind::Ax,
         with({{axXMin, 0.5}, {axXMax, 1.0}, {aMin, 0.0}, {aMax, 3.0}}),
         300,
         {0.0, 1.0},
         -2,
         ViewStatus::Changed,
         with({{axXMin, 0.0}, {axXMax, 1.0}, {aMin, 0.0}, {aMax, 4.0}, {aStep, 4.0 / 300}})},
        {"a-X out at the whole range",
         GraphKind::Ax,
         with({{axXMin, 0.0}, {axXMax, 1.0}, {aMin, 0.0}, {aMax, 4.0}}),
         400,
         {2.0, 0.5},
         -1,
         ViewStatus::Unchanged,
         with({{axXMin, 0.0}, {axXMax, 1.0}, {aMin, 0.0}, {aMax, 4.0}})},
        {"a-X no plot columns",
         GraphKind::Ax,
         kDefaultGraphParams,
         0,
         {3.7, 0.5},
         1,
         ViewStatus::Unchanged,
         kDefaultGraphParams},
        // Two notches: a factor of 4, 0.5 -/+ 0.5 / 4.
        {"N-X in by two notches",
         GraphKind::Nx,
         with({{nxXMin, 0.0}, {nxXMax, 1.0}}),
         400,
         {5000.0, 0.5},
         2,
         ViewStatus::Changed,
         with({{nxXMin, 0.375}, {nxXMax, 0.625}})},
        // n stays 0 .. nMax and the a-X fields are not touched.
        {"N-X in about a point",
         GraphKind::Nx,
         with({{nxXMin, 0.0}, {nxXMax, 1.0}}),
         400,
         {1234.0, 0.75},
         1,
         ViewStatus::Changed,
         with({{nxXMin, 0.375}, {nxXMax, 0.875}})},
        // About its lower end 0.25: 0.25 .. 0.25 + 0.5 * 2, held at 1.
        {"N-X out held at 1",
         GraphKind::Nx,
         with({{nxXMin, 0.25}, {nxXMax, 0.75}}),
         400,
         {0.0, 0.25},
         -1,
         ViewStatus::Changed,
         with({{nxXMin, 0.25}, {nxXMax, 1.0}})},
        // Halved to 2^-44 = 5.68e-14, not below 1e-13 * 0.5.
        {"N-X in just above the precision limit",
         GraphKind::Nx,
         with({{nxXMin, 0.5}, {nxXMax, 0.5 + kTwoPowMinus43}}),
         400,
         {0.0, 0.5},
         1,
         ViewStatus::Changed,
         with({{nxXMin, 0.5}, {nxXMax, 0.5 + kTwoPowMinus44}})},
        // Halved to 2^-45 = 2.84e-14, below 5e-14: past the doubles' limit,
        // zoomed in double-double (the deep limit is in deep_zoom_test).
        {"N-X in past the doubles' limit",
         GraphKind::Nx,
         with({{nxXMin, 0.5}, {nxXMax, 0.5 + kTwoPowMinus44}}),
         400,
         {0.0, 0.5},
         1,
         ViewStatus::Changed,
         with({{nxXMin, 0.5}, {nxXMax, 0.5 + kTwoPowMinus44 / 2}})},
        // Near zero the limit is 1e-13 * 1e-280: 1e-293 halved falls below it.
        {"N-X in at the limit near zero",
         GraphKind::Nx,
         with({{nxXMin, 0.0}, {nxXMax, 1e-293}}),
         400,
         {0.0, 0.0},
         1,
         ViewStatus::PrecisionLimit,
         with({{nxXMin, 0.0}, {nxXMax, 1e-293}})},
        // The a range alone passes the doubles' limit (2^-42 = 2.27e-13 <
        // 1e-13 * 3.5); X 0.5 -/+ 0.25; step 2^-42 / 400.
        {"a-X in with only a past the doubles' limit",
         GraphKind::Ax,
         with({{axXMin, 0.0}, {axXMax, 1.0}, {aMin, 3.5}, {aMax, 3.5 + std::ldexp(1.0, -41)}}),
         400,
         {3.5, 0.5},
         1,
         ViewStatus::Changed,
         with({{axXMin, 0.25},
               {axXMax, 0.75},
               {aMin, 3.5},
               {aMax, 3.5 + std::ldexp(1.0, -42)},
               {aStep, std::ldexp(1.0, -42) / 400}})},
        // Zooming out from a range at the limit is always allowed.
        {"N-X out from the precision limit",
         GraphKind::Nx,
         with({{nxXMin, 0.5}, {nxXMax, 0.5 + kTwoPowMinus44}}),
         400,
         {0.0, 0.5},
         -1,
         ViewStatus::Changed,
         with({{nxXMin, 0.5}, {nxXMax, 0.5 + kTwoPowMinus43}})},
        {"no graph",
         GraphKind::None,
         kDefaultGraphParams,
         400,
         {3.7, 0.5},
         1,
         ViewStatus::Unchanged,
         kDefaultGraphParams},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewResult r = zoomView(c.kind, c.start, c.columns, c.at, c.notches);
        EXPECT_STREQ(statusName(r.status), statusName(c.status));
        expectSameSet(r.params, c.expected);
    }
}

TEST(PanView, TableOfHandWorkedCases)
{
    struct Case {
        const char* name;
        GraphKind kind;
        GraphParams start;
        int right;
        int up;
        ViewStatus status;
        GraphParams expected;
    };
    // The default a step 0.001 stays in every case: a pan keeps the scale.
    const Case cases[] = {
        // A quarter of 0.375 is 0.09375.
        {"a-X right", GraphKind::Ax, with({{aMin, 3.5}, {aMax, 3.875}}), 1, 0, ViewStatus::Changed,
         with({{aMin, 3.59375}, {aMax, 3.96875}})},
        {"a-X left", GraphKind::Ax, with({{aMin, 3.5}, {aMax, 3.875}}), -1, 0, ViewStatus::Changed,
         with({{aMin, 3.40625}, {aMax, 3.78125}})},
        // 3.9375 + 0.078125 passes 4: shifted back to 4 - 0.3125.
        {"a-X right held at 4", GraphKind::Ax, with({{aMin, 3.625}, {aMax, 3.9375}}), 1, 0, ViewStatus::Changed,
         with({{aMin, 3.6875}, {aMax, 4.0}})},
        // 0.0625 - 0.125 passes 0: shifted back to 0 .. 0.5.
        {"a-X left held at 0", GraphKind::Ax, with({{aMin, 0.0625}, {aMax, 0.5625}}), -1, 0, ViewStatus::Changed,
         with({{aMin, 0.0}, {aMax, 0.5}})},
        {"a-X up", GraphKind::Ax, with({{axXMin, 0.25}, {axXMax, 0.75}}), 0, 1, ViewStatus::Changed,
         with({{axXMin, 0.375}, {axXMax, 0.875}})},
        {"a-X down", GraphKind::Ax, with({{axXMin, 0.25}, {axXMax, 0.75}}), 0, -1, ViewStatus::Changed,
         with({{axXMin, 0.125}, {axXMax, 0.625}})},
        {"a-X down held at 0", GraphKind::Ax, with({{axXMin, 0.0625}, {axXMax, 0.5625}}), 0, -1, ViewStatus::Changed,
         with({{axXMin, 0.0}, {axXMax, 0.5}})},
        {"a-X up at 1", GraphKind::Ax, with({{axXMin, 0.5}, {axXMax, 1.0}}), 0, 1, ViewStatus::Unchanged,
         with({{axXMin, 0.5}, {axXMax, 1.0}})},
        {"a-X right at 4", GraphKind::Ax, with({{aMin, 3.5}, {aMax, 4.0}}), 1, 0, ViewStatus::Unchanged,
         with({{aMin, 3.5}, {aMax, 4.0}})},
        // n is the run's own count: nothing to pan.
        {"N-X right", GraphKind::Nx, kDefaultGraphParams, 1, 0, ViewStatus::Unchanged, kDefaultGraphParams},
        {"N-X up", GraphKind::Nx, with({{nxXMin, 0.0}, {nxXMax, 0.5}}), 0, 1, ViewStatus::Changed,
         with({{nxXMin, 0.125}, {nxXMax, 0.625}})},
        {"N-X down at 0", GraphKind::Nx, with({{nxXMin, 0.0}, {nxXMax, 0.5}}), 0, -1, ViewStatus::Unchanged,
         with({{nxXMin, 0.0}, {nxXMax, 0.5}})},
        // The N-X pan leaves the a-X ranges alone and the other way round.
        {"N-X up leaves a-X", GraphKind::Nx, with({{nxXMin, 0.25}, {nxXMax, 0.75}, {axXMin, 0.25}, {axXMax, 0.75}}), 0,
         -1, ViewStatus::Changed, with({{nxXMin, 0.125}, {nxXMax, 0.625}, {axXMin, 0.25}, {axXMax, 0.75}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewResult r = panView(c.kind, c.start, c.right, c.up);
        EXPECT_STREQ(statusName(r.status), statusName(c.status));
        expectSameSet(r.params, c.expected);
    }
}

TEST(ViewCentre, MiddleOfTheRangesAndOfN)
{
    const GraphParams p = with({{&GraphParams::axAMin, 3.5},
                                {&GraphParams::axAMax, 3.75},
                                {&GraphParams::axDispXMin, 0.25},
                                {&GraphParams::axDispXMax, 0.5},
                                {&GraphParams::nxDispXMin, 0.5},
                                {&GraphParams::nxDispXMax, 1.0}});
    const ViewPoint ax = viewCentre(GraphKind::Ax, p);
    EXPECT_EQ(ax.h, 3.625);
    EXPECT_EQ(ax.v, 0.375);
    const ViewPoint nx = viewCentre(GraphKind::Nx, p);
    EXPECT_EQ(nx.h, 5000.0);
    EXPECT_EQ(nx.v, 0.75);
}

TEST(BandRange, DoublesWhereTheyResolveTheBandWholeValuesBelow)
{
    // Corners read with pixelToWorldDeep over a range of doubles: their sums
    // carry a rounding error in lo that the band never kept.
    const DeepNumber left(3.5, std::ldexp(1.0, -60));
    const DeepNumber right(3.75, -std::ldexp(1.0, -60));
    const ViewRange wide = bandRange(left, right);
    EXPECT_TRUE(sameDeepValue(wide.lo, 3.5));
    EXPECT_TRUE(sameDeepValue(wide.hi, 3.75));
    // 2^-60 apart around 3.5, below 1e-13 of it: the whole corners.
    const DeepNumber near(3.5, std::ldexp(1.0, -60));
    const DeepNumber nearer(3.5, std::ldexp(1.0, -61));
    const ViewRange deep = bandRange(nearer, near);
    EXPECT_TRUE(sameDeepValue(deep.lo, nearer));
    EXPECT_TRUE(sameDeepValue(deep.hi, near));
    // A band of no height: equal doubles, as a flat drag always gave.
    const ViewRange flat = bandRange(near, near);
    EXPECT_TRUE(sameDeepValue(flat.lo, 3.5));
    EXPECT_TRUE(sameDeepValue(flat.hi, 3.5));
}

// A band over a plot area of 256 x 256 pixels (columns and rows 20 to 276 of
// a 296 x 296 canvas), 256 pixels per world unit: each corner's world value
// is a multiple of 2^-8 and exact, and every expected value is worked out by
// hand from (col - 20) / scale + origin and (296 - row - 20) / scale + origin.
TEST(BandView, TableOfHandWorkedCases)
{
    PlotGeometry ax;
    ax.scaleX = 256.0;
    ax.scaleY = 256.0;
    ax.originX = 3.0;
    PlotGeometry nx = ax;
    nx.scaleX = 1.0;
    nx.originX = 0.0;
    // X from 0.5 with 2^110 pixels per unit: 64 rows are 2^-104, far below
    // 1e-28 of 0.5.
    PlotGeometry deep = nx;
    deep.scaleY = std::ldexp(1.0, 110);
    deep.originY = 0.5;
    struct Case {
        const char* name;
        GraphKind kind;
        PlotGeometry geometry;
        int left, top, right, bottom;
        ViewStatus status;
        GraphParams expected;
    };
    const Case cases[] = {
        // a 3 + 64/256 .. 3 + 128/256, X 64/256 .. 192/256; step 0.25 / 256.
        {"a-X band", GraphKind::Ax, ax, 84, 84, 148, 212, ViewStatus::Changed,
         with({{axXMin, 0.25}, {axXMax, 0.75}, {aMin, 3.25}, {aMax, 3.5}, {aStep, 0.0009765625}})},
        {"N-X band: the X range only", GraphKind::Nx, nx, 84, 84, 148, 212, ViewStatus::Changed,
         with({{nxXMin, 0.25}, {nxXMax, 0.75}})},
        {"a flat band: equal ends", GraphKind::Nx, nx, 84, 148, 148, 148, ViewStatus::Changed,
         with({{nxXMin, 0.5}, {nxXMax, 0.5}})},
        {"a corner right of the plot area", GraphKind::Ax, ax, 84, 84, 277, 212, ViewStatus::Unchanged,
         kDefaultGraphParams},
        {"a corner below the plot area", GraphKind::Nx, nx, 84, 84, 148, 277, ViewStatus::Unchanged,
         kDefaultGraphParams},
        {"no graph", GraphKind::None, ax, 84, 84, 148, 212, ViewStatus::Unchanged, kDefaultGraphParams},
        {"a deep X range too narrow to zoom into", GraphKind::Nx, deep, 84, 84, 148, 148, ViewStatus::PrecisionLimit,
         kDefaultGraphParams},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewResult r =
            bandView(c.kind, kDefaultGraphParams, c.geometry, 296, 296, c.left, c.top, c.right, c.bottom);
        EXPECT_STREQ(statusName(r.status), statusName(c.status));
        expectSameSet(r.params, c.expected);
    }
}

}  // namespace
