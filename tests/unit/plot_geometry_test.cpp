/*
 * Pins down the plot geometry's arithmetic: axis scales from the plot area between the margins,
 * the world-to-pixel mapping with truncation toward zero and rows counted up from the bottom edge,
 * the inclusive read-back, the world width of one column and which rows are visible. Most cases
 * use one sample geometry small enough to trace by hand; the rest cover collapsed areas, equal
 * ends, overflow and NaN.
 */
#include "engine/frame/plot_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A 500 x 400 client area with margins 30 and 20 leaves a plot area of
// 440 x 360 pixels. Horizontal range 100 .. 980 (880 wide: 0.5 pixel per
// unit), vertical range -90 .. 90 (180 high: 2 pixels per unit).
constexpr int kW = 500;
constexpr int kH = 400;

PlotGeometry sampleGeometry()
{
    PlotGeometry g;
    g.marginX = 30;
    g.marginY = 20;
    // Each axis is given as the far end first and the origin second.
    setScales(g, kW, kH, 980.0, 100.0, 90.0, -90.0);
    return g;
}

TEST(AxisScale, PixelsPerWorldUnitOrInfinityForADegenerateAxis)
{
    struct Case {
        int pixels;
        double hi;
        double lo;
        double scale;
    };
    // The scale is pixels / (hi - lo), e.g. 400 / 2 = 200, and any zero, infinite or NaN span, or
    // an infinite quotient, yields infinity: 400 over an infinite span would be 0 yet reads kInf,
    // and 0 / 0 reads kInf rather than NaN.
    const Case cases[] = {
        {400, 2.0, 0.0, 200.0}, {400, 0.0, 2.0, -200.0},                               // reversed ends mirror the axis
        {0, 1.0, 0.0, 0.0},                                                            // collapsed plot area
        {-10, 1.0, 0.0, -10.0}, {400, 1.0, 1.0, kInf},                                 // equal ends
        {0, 1.0, 1.0, kInf},    {400, kInf, 0.0, kInf},   {400, 1e308, -1e308, kInf},  // the difference overflows
        {400, kNaN, 0.0, kInf}, {400, 1e-320, 0.0, kInf},                              // the quotient overflows
    };
    for (const Case& c : cases) {
        EXPECT_EQ(axisScale(c.pixels, c.hi, c.lo), c.scale) << c.pixels << " px over " << c.lo << " .. " << c.hi;
    }
}

TEST(SetScales, ScalesFromThePlotAreaAndOriginsAtTheLowerEnds)
{
    const PlotGeometry g = sampleGeometry();
    EXPECT_EQ(g.marginX, 30);
    EXPECT_EQ(g.marginY, 20);
    EXPECT_EQ(g.scaleX, 0.5);
    EXPECT_EQ(g.scaleY, 2.0);
    EXPECT_EQ(g.originX, 100.0);
    EXPECT_EQ(g.originY, -90.0);

    PlotGeometry flat = sampleGeometry();
    // The origin is the second end even when it is the larger, so 360 / (0 - 180) gives a scale of
    // -2, mirroring the vertical axis.
    setScales(flat, kW, kH, 3.7, 3.7, 0.0, 180.0);
    EXPECT_EQ(flat.scaleX, kInf);
    EXPECT_EQ(flat.originX, 3.7);
    EXPECT_EQ(flat.scaleY, -2.0);
    EXPECT_EQ(flat.originY, 180.0);
}

TEST(WorldToPixel, MapsWithTruncationTowardZero)
{
    const PlotGeometry g = sampleGeometry();
    struct Case {
        const char* what;
        double x;
        double y;
        int col;
        int row;
    };
    // The column is marginX plus the truncated (x - originX) * scaleX, the row clientH - marginY
    // minus the truncated (y - originY) * scaleY; 97.0 gives -3 * 0.5 = -1.5, truncated to -1,
    // column 29, where flooring would give 28.
    const Case cases[] = {
        {"lower ends: bottom-left corner", 100.0, -90.0, 30, 380},
        {"upper ends: top-right corner", 980.0, 90.0, 470, 20},
        {"middle", 540.0, 0.0, 250, 200},
        {"products just below 0", 98.1, -90.49, 30, 380},
        {"products just above 0", 101.9, -89.51, 30, 380},
        {"-1.5 and -2.5 truncate to -1 and -2", 97.0, -91.25, 29, 382},
        {"1.5 and 2.5 truncate to 1 and 2", 103.0, -88.75, 31, 378},
    };
    for (const Case& c : cases) {
        int col = 0;
        int row = 0;
        worldToPixel(g, kH, c.x, c.y, &col, &row);
        EXPECT_EQ(col, c.col) << c.what;
        EXPECT_EQ(row, c.row) << c.what;
    }
}

TEST(WorldToPixel, ValuesBeyondTheIntRangeOrNaNLandOutsideTheWindow)
{
    const PlotGeometry g = sampleGeometry();
    int col = 0;
    int row = 0;

    worldToPixel(g, kH, 1e300, 1e300, &col, &row);
    EXPECT_GT(col, kW);
    EXPECT_LT(row, 0);

    worldToPixel(g, kH, -1e300, -kInf, &col, &row);
    EXPECT_LT(col, 0);
    EXPECT_GT(row, kH);

    // NaN is placed like a value far below and left of the range, so it never lands on a pixel of
    // the window.
    worldToPixel(g, kH, kNaN, kNaN, &col, &row);
    EXPECT_LT(col, 0);
    EXPECT_GT(row, kH);  // rows grow downwards: NaN sits below the window
    EXPECT_FALSE(isPlotRowVisible(row, kH));
}

TEST(WorldToPixel, ResizeKeepsColumnsAndMovesRowsWithTheBottomEdge)
{
    const PlotGeometry g = sampleGeometry();
    int col = 0;
    int row = 0;
    worldToPixel(g, kH, 540.0, 0.0, &col, &row);
    int tallerCol = 0;
    int tallerRow = 0;
    // Only the row depends on the client height, through clientH - marginY, so 120 more pixels of
    // height move the row down by exactly 120.
    worldToPixel(g, kH + 120, 540.0, 0.0, &tallerCol, &tallerRow);
    EXPECT_EQ(tallerCol, col);
    EXPECT_EQ(tallerRow, row + 120);
}

TEST(PixelToWorld, AcceptsExactlyThePlotAreaInclusive)
{
    const PlotGeometry g = sampleGeometry();
    struct Case {
        int col;
        int row;
        bool inside;
    };
    // The area spans columns 30 to 470 and rows 20 to 380 with both ends included, so 440 pixels
    // of width accept 441 columns; a refused pixel leaves the outputs untouched.
    const Case cases[] = {
        {30, 200, true},  {470, 200, true},  {29, 200, false}, {471, 200, false}, {250, 20, true}, {250, 380, true},
        {250, 19, false}, {250, 381, false}, {30, 20, true},   {470, 380, true},  {29, 19, false}, {471, 381, false},
    };
    for (const Case& c : cases) {
        double x = -12345.0;
        double y = -12345.0;
        EXPECT_EQ(pixelToWorld(g, kW, kH, c.col, c.row, &x, &y), c.inside) << c.col << ", " << c.row;
        if (!c.inside) {
            EXPECT_EQ(x, -12345.0);
            EXPECT_EQ(y, -12345.0);
        }
    }
}

TEST(PixelToWorld, ReadsBackTheWorldPoint)
{
    const PlotGeometry g = sampleGeometry();
    struct Case {
        int col;
        int row;
        double x;
        double y;
    };
    // For these cases x = originX + (col - marginX) / scaleX and y = originY + (clientH - marginY
    // - row) / scaleY, so (31, 379) gives 100 + 1 / 0.5 = 102 and -90 + 1 / 2 = -89.5.
    const Case cases[] = {
        {30, 380, 100.0, -90.0},  // bottom-left corner: the origins
        {470, 20, 980.0, 90.0},
        {250, 200, 540.0, 0.0},
        {31, 379, 102.0, -89.5},
    };
    for (const Case& c : cases) {
        double x = 0.0;
        double y = 0.0;
        ASSERT_TRUE(pixelToWorld(g, kW, kH, c.col, c.row, &x, &y));
        EXPECT_EQ(x, c.x) << c.col;
        EXPECT_EQ(y, c.y) << c.row;
    }
}

TEST(PixelToWorld, CollapsedOrDegenerateAxesReadBackTheOrigin)
{
    // A client area exactly 2 * marginX wide: scale 0, one column left.
    PlotGeometry collapsed = sampleGeometry();
    setScales(collapsed, 60, kH, 980.0, 100.0, 90.0, -90.0);
    ASSERT_EQ(collapsed.scaleX, 0.0);
    double x = kNaN;
    double y = kNaN;
    // With scale 0, column 30 reads as the origin 100 instead of dividing by zero, while row 200
    // still reads -90 + 180 / 2 = 0; column 31 lies past 60 - 30 and is refused.
    ASSERT_TRUE(pixelToWorld(collapsed, 60, kH, 30, 200, &x, &y));
    EXPECT_EQ(x, 100.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_FALSE(pixelToWorld(collapsed, 60, kH, 31, 200, &x, &y));

    // Equal ends on both axes: every pixel of the area reads as the origin,
    // and the single world value itself is drawn nowhere in the window.
    PlotGeometry flat = sampleGeometry();
    setScales(flat, kW, kH, 3.7, 3.7, 0.25, 0.25);
    ASSERT_TRUE(pixelToWorld(flat, kW, kH, 250, 200, &x, &y));
    EXPECT_EQ(x, 3.7);
    EXPECT_EQ(y, 0.25);
    int col = 0;
    int row = 0;
    // Both scales are infinite, so (3.7 - 3.7) * infinity is NaN and the point lands where NaN
    // does, off the window.
    worldToPixel(flat, kH, 3.7, 0.25, &col, &row);
    EXPECT_TRUE(col < 0 || col > kW);
    EXPECT_FALSE(isPlotRowVisible(row, kH));
}

TEST(WorldSpanPerPixel, WorldWidthOfOnePlotColumn)
{
    PlotGeometry g;
    g.marginX = 30;
    // The span is (3.94 - 3.5) / (500 - 2 * 30) = 0.44 / 440, about 0.001; reversed ends give the
    // negative span.
    EXPECT_EQ(worldSpanPerPixel(g, 500, 3.94, 3.5), (3.94 - 3.5) / 440.0);
    EXPECT_NEAR(worldSpanPerPixel(g, 500, 3.94, 3.5), 0.001, 1e-15);
    EXPECT_EQ(worldSpanPerPixel(g, 500, 3.5, 3.94), -(3.94 - 3.5) / 440.0);
    // No plot width: no span rather than a division by zero or a negative count.
    EXPECT_EQ(worldSpanPerPixel(g, 60, 3.94, 3.5), 0.0);
    EXPECT_EQ(worldSpanPerPixel(g, 40, 3.94, 3.5), 0.0);
}

TEST(IsPlotRowVisible, RowsZeroThroughTheClientHeight)
{
    struct Case {
        int row;
        bool visible;
    };
    // The range is inclusive, so row kH, one past the last pixel row, still counts as visible.
    const Case cases[] = {{-1, false}, {0, true}, {200, true}, {kH, true}, {kH + 1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(isPlotRowVisible(c.row, kH), c.visible) << c.row;
    }
}

}  // namespace
