// Zooming, panning and reading pixels below the doubles' reach: the wheel
// into the onset of chaos, the limit of double-double, the keys' pans, and
// the doubles kept for every range above the doubles' limit. Expected values
// come from MPFR or from the double arithmetic zooms have always done,
// written out here.

#include "engine/frame/plot_geometry.h"
#include "engine/frame/view_navigation.h"
#include "mpfr_reference.h"
#include "view_status_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kOnset = "3.5699456718709449018420051513864989367638369115148323781079755";
constexpr int kColumns = 600;

bool allDoubles(const GraphParams& p)
{
    for (const GraphParamField& f : graphParamFields())
        if (!(p.*f.member).isDouble())
            return false;
    return true;
}

// Within a unit in the 100th bit of the value: what double-double keeps.
void expectNear(DeepNumber actual, const Reference& expected, const char* what)
{
    const Reference error = (Reference(actual) - expected).magnitude();
    EXPECT_TRUE(error <= expected.magnitude() * std::ldexp(1.0, -100)) << what;
}

TEST(DeepZoom, SeventyNotchesIntoTheOnsetKeepItsDigits)
{
    const Reference onset(kOnset);
    const ViewPoint at{onset.deep(), 0.5};
    GraphParams p = kDefaultGraphParams;  // a 3.5 .. 3.94, X 0 .. 1
    Reference lo(3.5);
    Reference hi(3.94);
    for (int notch = 1; notch <= 70; ++notch) {
        const ViewResult r = zoomView(GraphKind::Ax, p, kColumns, at, 1);
        ASSERT_STREQ(statusName(r.status), "Changed") << "notch " << notch;
        p = r.params;
        // The exact zoom about the pointer, its ends rounded to doubles
        // while doubles resolve the range.
        const Reference centre(at.h);
        lo = centre - (centre - lo) * 0.5;
        hi = centre + (hi - centre) * 0.5;
        const double lo64 = lo.nearestDouble();
        const double hi64 = hi.nearestDouble();
        if (hi64 - lo64 >= 1e-13 * hi64) {
            lo = Reference(lo64);
            hi = Reference(hi64);
            EXPECT_TRUE(allDoubles(p)) << "notch " << notch;
        }
    }
    expectNear(p.axAMin, lo, "a min");
    expectNear(p.axAMax, hi, "a max");
    expectNear(p.axAStep, (Reference(p.axAMax) - Reference(p.axAMin)) / kColumns, "a step");
    // 0.44 * 2^-70: digits beyond the double, and the onset inside.
    EXPECT_FALSE(p.axAMin.isDouble());
    EXPECT_FALSE(p.axAMax.isDouble());
    EXPECT_TRUE(Reference(p.axAMin) < onset && onset < Reference(p.axAMax));
    EXPECT_NEAR((Reference(p.axAMax) - Reference(p.axAMin)).nearestDouble(), 0.44 * std::ldexp(1.0, -70), 1e-25);
    // Seventy back out: doubles again, about where the range started (the
    // roundings to doubles of the first notches grow with the range).
    const ViewResult out = zoomView(GraphKind::Ax, p, kColumns, at, -70);
    ASSERT_STREQ(statusName(out.status), "Changed");
    EXPECT_TRUE(allDoubles(out.params));
    EXPECT_NEAR(out.params.axAMin, 3.5, 1e-3);
    EXPECT_NEAR(out.params.axAMax, 3.94, 1e-3);
}

TEST(DeepZoom, RefusedBelowTheDoubleDoubleLimit)
{
    // Around the onset's double d: 1e-28 * d = 3.57e-28. Halving 2^-90
    // (8.1e-28) leaves 4.0e-28, above it; halving 2^-91 leaves 2.0e-28,
    // below it. The ends d + 2^-90 and d + 2^-91 are exact double-doubles.
    const double d = Reference(kOnset).nearestDouble();
    struct Case {
        const char* name;
        int widthExponent;
        const char* status;
    };
    const Case cases[] = {
        {"halved to 2^-91", -90, "Changed"},
        {"halved to 2^-92", -91, "PrecisionLimit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphParams p = kDefaultGraphParams;
        p.axAMin = d;
        p.axAMax = DeepNumber(d, std::ldexp(1.0, c.widthExponent));
        const ViewResult r = zoomView(GraphKind::Ax, p, kColumns, ViewPoint{d, 0.5}, 1);
        EXPECT_STREQ(statusName(r.status), c.status);
        if (r.status == ViewStatus::Changed) {
            EXPECT_TRUE(sameDeepValue(r.params.axAMin, d));
            EXPECT_TRUE(sameDeepValue(r.params.axAMax, DeepNumber(d, std::ldexp(1.0, c.widthExponent - 1))));
        } else {
            EXPECT_TRUE(sameDeepValue(r.params.axAMax, p.axAMax));
        }
    }
    // The X range 0.5 .. 0.5 + 2^-94 alone is the narrowest: 2^-95 < 5e-29.
    GraphParams p = kDefaultGraphParams;
    p.nxDispXMin = 0.5;
    p.nxDispXMax = DeepNumber(0.5, std::ldexp(1.0, -94));
    EXPECT_STREQ(statusName(zoomView(GraphKind::Nx, p, kColumns, ViewPoint{0.0, 0.5}, 1).status), "PrecisionLimit");
    EXPECT_TRUE(isTooNarrowToZoom(0.5, DeepNumber(0.5, std::ldexp(1.0, -95))));
    EXPECT_FALSE(isTooNarrowToZoom(0.5, DeepNumber(0.5, std::ldexp(1.0, -94))));
}

// The zoom and pan every range above the doubles' limit has always had, in
// doubles, one end at a time.
double zoomedEnd(double at, double end, double factor, double bound0, double bound1)
{
    return std::clamp(at - (at - end) * factor, bound0, bound1);
}

TEST(DeepZoom, RangesDoublesResolveStayDoublesAsBefore)
{
    struct Case {
        const char* name;
        ViewPoint at;  // doubles: the pointer over a range doubles resolve
        int notches;
    };
    const Case cases[] = {
        {"in about the onset's double", {3.5699456718709449, 0.3}, 1},
        {"thirty in", {3.5699456718709449, 0.7134}, 30},
        {"out to the bounds", {3.6, 0.1}, -3},
        {"forty in one by one", {3.8284271247461903, 0.5}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphParams p = kDefaultGraphParams;
        double aLo = 3.5, aHi = 3.94, xLo = 0.0, xHi = 1.0;
        const int steps = c.notches == 40 ? 40 : 1;
        const int each = c.notches == 40 ? 1 : c.notches;
        for (int i = 0; i < steps; ++i) {
            const ViewResult r = zoomView(GraphKind::Ax, p, kColumns, c.at, each);
            ASSERT_STREQ(statusName(r.status), "Changed");
            p = r.params;
            const double f = std::ldexp(1.0, -each);
            const double a = c.at.h;
            const double x = c.at.v;
            aLo = zoomedEnd(a, aLo, f, 0.0, 4.0);
            aHi = std::clamp(a + (aHi - a) * f, 0.0, 4.0);
            xLo = zoomedEnd(x, xLo, f, 0.0, 1.0);
            xHi = std::clamp(x + (xHi - x) * f, 0.0, 1.0);
        }
        EXPECT_TRUE(allDoubles(p));
        EXPECT_EQ(p.axAMin.hi, aLo);
        EXPECT_EQ(p.axAMax.hi, aHi);
        EXPECT_EQ(p.axDispXMin.hi, xLo);
        EXPECT_EQ(p.axDispXMax.hi, xHi);
        EXPECT_EQ(p.axAStep.hi, std::min(std::fabs(aHi - aLo) / kColumns, 100000.0));
    }
    // Forty-one notches about the onset's double pass 1e-13 of the range:
    // the next range is deep, and its a step too.
    GraphParams p = kDefaultGraphParams;
    const ViewResult deep = zoomView(GraphKind::Ax, p, kColumns, {3.5699456718709449, 0.5}, 42);
    ASSERT_STREQ(statusName(deep.status), "Changed");
    EXPECT_TRUE(isDeepRange(deep.params.axAMin, deep.params.axAMax));
    EXPECT_FALSE(isDeepRange(deep.params.axDispXMin, deep.params.axDispXMax));
}

TEST(DeepPan, KeysMoveADeepRangeByExactQuarters)
{
    const Reference onset(kOnset);
    const Reference half = Reference(std::ldexp(1.0, -80));
    GraphParams p = kDefaultGraphParams;
    p.axAMin = (onset - half).deep();
    p.axAMax = (onset + half).deep();
    p.axDispXMin = DeepNumber(0.25, std::ldexp(1.0, -70));
    p.axDispXMax = DeepNumber(0.25, std::ldexp(1.0, -69));
    const ViewResult right = panView(GraphKind::Ax, p, 1, 0);
    ASSERT_STREQ(statusName(right.status), "Changed");
    // A quarter of 2^-79 is 2^-81.
    expectNear(right.params.axAMin, Reference(p.axAMin) + Reference(std::ldexp(1.0, -81)), "a min");
    expectNear(right.params.axAMax, Reference(p.axAMax) + Reference(std::ldexp(1.0, -81)), "a max");
    EXPECT_TRUE(sameDeepValue(right.params.axAStep, p.axAStep));
    const ViewResult down = panView(GraphKind::Ax, p, 0, -1);
    ASSERT_STREQ(statusName(down.status), "Changed");
    // 2^-70 less a quarter of 2^-70, and 2^-69 less the same.
    EXPECT_TRUE(sameDeepValue(down.params.axDispXMin, DeepNumber(0.25, 0.75 * std::ldexp(1.0, -70))));
    EXPECT_TRUE(sameDeepValue(down.params.axDispXMax, DeepNumber(0.25, 1.75 * std::ldexp(1.0, -70))));
    // The centre the keys zoom about keeps the digits too.
    expectNear(viewCentre(GraphKind::Ax, p).h, onset, "centre");
}

TEST(DeepGeometry, PixelsOfADeepRangeReadApart)
{
    // a over 2^-80 from the onset, 600 columns; X 0 .. 1 over 400 rows.
    const Reference onset(kOnset);
    const DeepNumber aLo = onset.deep();
    const DeepNumber aHi = (onset + Reference(std::ldexp(1.0, -80))).deep();
    PlotGeometry g;
    g.marginX = 50;
    g.marginY = 30;
    const int w = kColumns + 2 * g.marginX;
    const int h = 400 + 2 * g.marginY;
    setScales(g, w, h, aHi, aLo, 1.0, 0.0);
    EXPECT_EQ(g.scaleX, kColumns / std::ldexp(1.0, -80));
    EXPECT_EQ(g.scaleY, 400.0);
    for (int column : {0, 1, 2, 299, 600}) {
        SCOPED_TRACE(column);
        DeepNumber a;
        DeepNumber x;
        ASSERT_TRUE(pixelToWorldDeep(g, w, h, g.marginX + column, g.marginY, &a, &x));
        const Reference expected = Reference(aLo) + Reference(std::ldexp(1.0, -80)) * (column / double(kColumns));
        expectNear(a, expected, "a");
        EXPECT_TRUE(sameDeepValue(x, 1.0));
        // The middle of the column maps back to it.
        const Reference middle = Reference(aLo) + Reference(std::ldexp(1.0, -80)) * ((column + 0.5) / kColumns);
        int px;
        int py;
        deepWorldToPixel(g, h, middle.deep(), 0.5, &px, &py);
        EXPECT_EQ(px, g.marginX + column);
        EXPECT_EQ(py, h - g.marginY - 200);
    }
}

}  // namespace
