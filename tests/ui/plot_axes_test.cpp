// The frame of a graph: axis lines, 5-pixel tick marks, labels placed around
// their ticks, titles -- drawn by the routine the plot widget, saving and
// printing share, and as the widget's runs leave them on its canvas.
//
// The first cases use a geometry chosen by hand: margins 40 and 32 and scales
// that are powers of two (1/16 pixel per n, 256 pixels per X), so that every
// position below is worked out exactly from the mapping
//   column = trunc((x - originX) * scaleX) + marginX
//   row    = H - trunc((y - originY) * scaleY) - marginY.
// Drawn on grey, each text's opaque white box shows where the text went.

#include "engine/frame/graph_axes.h"
#include "plot_fixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr QRgb kGrey = 0xFF808080u;

// A canvas of 1000 x 600, N-X default ranges (n 0 to 10000, X 0 to 1).
constexpr int kW = 1000;
constexpr int kH = 600;
constexpr int kMarginX = 40;
constexpr int kMarginY = 32;
constexpr int kAxisRow = kH - 3 * kMarginY / 4;  // 576
constexpr int kAxisCol = 3 * kMarginX / 4;       // 30

struct Tick {
    int at;  // column (horizontal axis) or row (vertical axis)
    const char* label;
};

// n = 0, 1000, ..., 10000: trunc(62.5 k) + 40.
const Tick kTicksH[] = {
    {40, "    0.0"},  {102, " 1000.0"}, {165, " 2000.0"}, {227, " 3000.0"}, {290, " 4000.0"}, {352, " 5000.0"},
    {415, " 6000.0"}, {477, " 7000.0"}, {540, " 8000.0"}, {602, " 9000.0"}, {665, "10000.0"},
};
constexpr int kAxisEndH = 665;

// X = 0, 0.1, 0.2, 0.30000000000000004, ..., 0.9999999999999999 (added up):
// 600 - trunc(256 X) - 32. The last tick, 255.99999999999997 pixels up,
// lands one row below the axis's top end (row 312).
const Tick kTicksV[] = {
    {568, "0.0"}, {543, "0.1"}, {517, "0.2"}, {492, "0.3"}, {466, "0.4"}, {440, "0.5"},
    {415, "0.6"}, {389, "0.7"}, {364, "0.8"}, {338, "0.9"}, {313, "1.0"},
};
constexpr int kAxisTopV = 312;

QFontMetrics metrics()
{
    return QFontMetrics(QApplication::font());
}

int advance(const char* text)
{
    return metrics().horizontalAdvance(QString::fromLatin1(text));
}

// Runs of black pixels along a row or a column segment.
int blackRunsInRow(const QImage& img, int row, int x0, int x1)
{
    int runs = 0;
    for (int x = x0; x < x1; ++x)
        if (img.pixel(x, row) == kBlack && (x == x0 || img.pixel(x - 1, row) != kBlack))
            ++runs;
    return runs;
}

int blackRunsInColumn(const QImage& img, int col, int y0, int y1)
{
    int runs = 0;
    for (int y = y0; y < y1; ++y)
        if (img.pixel(col, y) == kBlack && (y == y0 || img.pixel(col, y - 1) != kBlack))
            ++runs;
    return runs;
}

int blackInRow(const QImage& img, int row)
{
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        n += img.pixel(x, row) == kBlack;
    return n;
}

int blackInColumn(const QImage& img, int col)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        n += img.pixel(col, y) == kBlack;
    return n;
}

// The bounding box of dark pixels in an area (null when there are none).
QRect inkBox(const QImage& img, QRect area)
{
    QRect box;
    area = area.intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isDark(img.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The run of non-grey pixels through (x, row): a text's opaque box on a grey
// background. Returns [left, right).
std::pair<int, int> nonGreyRun(const QImage& img, int x, int row)
{
    int left = x;
    while (left > 0 && img.pixel(left - 1, row) != kGrey)
        --left;
    int right = x;
    while (right < img.width() && img.pixel(right, row) != kGrey)
        ++right;
    return {left, right};
}

QImage greyImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kGrey);
    return img;
}

// The default N-X frame in the hand-made geometry of this file, on grey.
QImage knownFrameOnGrey()
{
    PlotGeometry g;
    g.marginX = kMarginX;
    g.marginY = kMarginY;
    g.scaleX = 1.0 / 16.0;
    g.scaleY = 256.0;
    g.originX = 0.0;
    g.originY = 0.0;
    QImage img = greyImage(kW, kH);
    drawAxes(img, QApplication::font(), g, GraphAxes{0.0, 10000.0, "N", 0.0, 1.0, "X"});
    return img;
}

// Tick positions along the axes of a frame: columns of the horizontal
// axis's ticks left to right, rows of the vertical axis's bottom to top.
std::vector<int> tickColumns(const QImage& img, int axisRow, int axisCol)
{
    std::vector<int> ticks;
    for (int x = axisCol + 1; x < img.width(); ++x)
        if (img.pixel(x, axisRow - 4) == kBlack)
            ticks.push_back(x);
    return ticks;
}

std::vector<int> tickRows(const QImage& img, int axisRow, int axisCol)
{
    std::vector<int> ticks;
    for (int y = axisRow - 5; y >= 0; --y)
        if (img.pixel(axisCol + 4, y) == kBlack)
            ticks.push_back(y);
    return ticks;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The set with start values no pixel can show: a run of it leaves its axes.
GraphParams axesOnly(GraphParams p)
{
    p.nxX0 = kNaN;
    p.axX0 = kNaN;
    return p;
}

using PlotAxes = PlotFixture;

}  // namespace

TEST(PlotAxesKnownGeometry, AxisLinesAndFivePixelTicks)
{
    const QImage img = knownFrameOnGrey();

    // Horizontal axis: from the column of n = 0 up to that of 10000, whose
    // own pixel comes from its tick.
    for (int x = kTicksH[0].at; x <= kAxisEndH; ++x)
        ASSERT_EQ(img.pixel(x, kAxisRow), kBlack) << "column " << x;
    EXPECT_NE(img.pixel(kTicksH[0].at - 1, kAxisRow), kBlack);
    EXPECT_NE(img.pixel(kAxisEndH + 1, kAxisRow), kBlack);
    EXPECT_EQ(blackRunsInRow(img, kAxisRow - 4, 0, kW), 11);
    for (const Tick& t : kTicksH) {
        for (int y = kAxisRow - 4; y <= kAxisRow; ++y)
            EXPECT_EQ(img.pixel(t.at, y), kBlack) << "tick " << t.label << " row " << y;
        EXPECT_EQ(img.pixel(t.at, kAxisRow - 5), kGrey) << "tick " << t.label;
        EXPECT_EQ(img.pixel(t.at - 1, kAxisRow - 1), kGrey) << "tick " << t.label;
    }

    // Vertical axis: from the row of X = 0 up to, not including, that of 1.
    for (int y = kAxisTopV + 1; y <= kTicksV[0].at; ++y)
        ASSERT_EQ(img.pixel(kAxisCol, y), kBlack) << "row " << y;
    EXPECT_NE(img.pixel(kAxisCol, kAxisTopV), kBlack);
    EXPECT_NE(img.pixel(kAxisCol, kTicksV[0].at + 1), kBlack);
    EXPECT_EQ(blackRunsInColumn(img, kAxisCol + 4, 0, kAxisRow - 5), 11);
    for (const Tick& t : kTicksV) {
        for (int x = kAxisCol; x <= kAxisCol + 4; ++x)
            EXPECT_EQ(img.pixel(x, t.at), kBlack) << "tick " << t.label << " column " << x;
        EXPECT_EQ(img.pixel(kAxisCol + 5, t.at), kGrey) << "tick " << t.label;
    }
}

TEST(PlotAxesKnownGeometry, HorizontalLabelsAreCentredOnTheirTicksFiveRowsBelowTheAxis)
{
    const QImage img = knownFrameOnGrey();
    const int top = kAxisRow + 5;
    const int height = metrics().height();
    for (const Tick& t : kTicksH) {
        const int w = advance(t.label);
        const auto [left, right] = nonGreyRun(img, t.at, top);
        // The whole text, leading spaces included, is centred on the tick.
        EXPECT_GE(left, t.at - (w + 1) / 2) << t.label;
        EXPECT_LE(left, t.at - w / 2) << t.label;
        if (&t != &kTicksH[10]) {  // the last one touches the title's box
            EXPECT_EQ(right - left, w) << t.label;
        }
        EXPECT_EQ(img.pixel(t.at, top - 1), kGrey) << t.label;
        EXPECT_NE(img.pixel(t.at, top), kGrey) << t.label;
        ASSERT_FALSE(inkBox(img, QRect(left, top, w, height)).isNull()) << t.label;
    }
    // "    0.0" is centred with its leading spaces, so its digits stand right
    // of the tick at n = 0: half the spaces' width right of where "0.0"
    // alone would be centred.
    const QRect zeroInk = inkBox(img, QRect(0, top, kTicksH[1].at - 20, height));
    ASSERT_FALSE(zeroInk.isNull());
    EXPECT_GE(zeroInk.center().x(), kTicksH[0].at + advance("    ") / 2 - 2);
}

TEST(PlotAxesKnownGeometry, VerticalLabelsEndOneDigitLeftOfTheAxisCentredOnTheirTicks)
{
    const QImage img = knownFrameOnGrey();
    const int cx0 = advance("0");
    const int cy0 = metrics().height();
    for (const Tick& t : kTicksV) {
        const int w = advance(t.label);
        const int top = t.at - cy0 / 2;
        const auto [left, right] = nonGreyRun(img, kAxisCol - cx0 - 1, top);
        EXPECT_EQ(right, kAxisCol - cx0) << t.label;
        EXPECT_EQ(right - left, w) << t.label;
        EXPECT_EQ(img.pixel(right - 1, top - 1), kGrey) << t.label;
        ASSERT_FALSE(inkBox(img, QRect(left, top, w, cy0)).isNull()) << t.label;
    }
}

TEST(PlotAxesKnownGeometry, TitlesStandBesideTheAxesEnds)
{
    const QImage img = knownFrameOnGrey();
    const int cy0 = metrics().height();

    // "N": centred half a margin right of the axis's end, top on the axis row.
    const int nCentre = kAxisEndH + kMarginX / 2;
    const auto [nLeft, nRight] = nonGreyRun(img, nCentre, kAxisRow + 1);
    EXPECT_EQ(nRight - nLeft, advance("N"));
    EXPECT_LE(std::abs(nLeft + nRight - 2 * nCentre), 1);
    EXPECT_EQ(img.pixel(nCentre, kAxisRow - 1), kGrey);
    EXPECT_TRUE(anyDark(img, QRect(nLeft, kAxisRow, nRight - nLeft, cy0)));

    // "X": centred on the left margin's middle, top two text heights above
    // the axis's top.
    const int xCentre = kMarginX / 2;
    const int xTop = kAxisTopV - 2 * cy0;
    const auto [xLeft, xRight] = nonGreyRun(img, xCentre, xTop);
    EXPECT_EQ(xRight - xLeft, advance("X"));
    EXPECT_LE(std::abs(xLeft + xRight - 2 * xCentre), 1);
    EXPECT_EQ(img.pixel(xCentre, xTop - 1), kGrey);
    EXPECT_NE(img.pixel(xCentre, xTop), kGrey);
    EXPECT_TRUE(anyDark(img, QRect(xLeft, xTop, xRight - xLeft, cy0)));
    EXPECT_EQ(img.pixel(xCentre, xTop + cy0), kGrey);
}

// Saving and printing draw the frame into an image of their own: the routine
// needs no widget and no canvas, and the readout formats come from the ranges
// alone.
TEST(PlotAxesOnAnyImage, DrawIntoTheGivenImageAndGiveTheReadoutFormats)
{
    PlotGeometry g;
    g.marginX = 40;
    g.marginY = 32;
    g.scaleX = 220.0 / 1024.0;  // n 0 to 1024 over 220 columns
    g.scaleY = 128.0;           // X 0 to 1 over 128 rows
    const GraphAxes axes{0.0, 1024.0, "N", 0.0, 1.0, "X"};
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(kWhite);
    drawAxes(img, QApplication::font(), g, axes);

    const int axisRow = 200 - 24;
    for (int x = 40; x < 260; ++x)
        ASSERT_EQ(img.pixel(x, axisRow), kBlack) << "column " << x;
    for (int y = 200 - 128 - 32 + 1; y <= 200 - 32; ++y)
        ASSERT_EQ(img.pixel(30, y), kBlack) << "row " << y;
    const ReadoutFormats formats = readoutFormatsOf(axes);
    EXPECT_EQ(formats.horizontal, "%8.3lf");
    EXPECT_EQ(formats.vertical, "%5.3lf");
}

// The readout shows each run's values in formats built from that run's
// ranges; an a-X run shows them for both axes. The texts at the plot area's
// lower left and upper right corners are the ends of the ranges, worked out
// by hand from "%W.Plf" with P = decimals of the width + 3 and W = P +
// integer digits of the upper end + 1.
TEST_F(PlotAxes, ReadoutFormatsFollowEachRunsRanges)
{
    struct Case {
        double aMin, aMax, xMin, xMax;
        const char* topLabel;  // the vertical axis's upper end, as its label shows it
        const char* lowerLeftA;
        const char* lowerLeftX;
        const char* upperRightA;
        const char* upperRightX;
    };
    const Case cases[] = {
        {0.0, 10000.0, 0.0, 1.0, "1.0", "a     0.000", "X 0.000", "a 10000.000", "X 1.000"},  // %9.3lf, %5.3lf
        {3.5, 3.94, 0.0, 1.0, "1.0", "a 3.5000", "X 0.000", "a 3.9400", "X 1.000"},           // %6.4lf, %5.3lf
        {0.0, 5000.0, 0.0, 0.1, "0.10", "a    0.000", "X 0.0000", "a 5000.000", "X 0.1000"},  // %8.3lf, %5.4lf
        {0.0, 20000.0, 0.25, 0.75, "0.75", "a     0.000", "X 0.2500", "a 20000.000", "X 0.7500"},
    };
    QSignalSpy readout(m_plot.get(), &PlotWidget::readoutChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aMin << ".." << c.aMax << ", " << c.xMin << ".." << c.xMax);
        GraphParams p = kDefaultGraphParams;
        p.axAMin = c.aMin;
        p.axAMax = c.aMax;
        p.axAStep = (c.aMax - c.aMin) / 8;  // a few orbits are enough
        p.axDispXMin = c.xMin;
        p.axDispXMax = c.xMax;
        p.axNMax = 10;
        ASSERT_TRUE(runToEnd(GraphKind::Ax, p));
        // Whatever the current set says now, the readout keeps the run's.
        m_state.setParams(kDefaultGraphParams);

        const PlotGeometry g = expectedGeometry(GraphKind::Ax, p, c.topLabel);
        const int mX = g.marginX;
        const int mY = g.marginY;
        const QSize size = m_plot->size();
        const std::pair<QPoint, std::pair<const char*, const char*>> corners[] = {
            {QPoint(mX, size.height() - mY), {c.lowerLeftA, c.lowerLeftX}},
            {QPoint(size.width() - mX, mY), {c.upperRightA, c.upperRightX}},
        };
        for (const auto& [at, texts] : corners) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            readout.clear();
            QCoreApplication::sendEvent(m_plot.get(), &move);
            ASSERT_EQ(readout.count(), 1);
            const QList<QVariant> last = readout.takeLast();
            EXPECT_EQ(last.at(0).toString().toStdString(), texts.second);
            EXPECT_EQ(last.at(1).toString().toStdString(), "N 10");
            EXPECT_EQ(last.at(2).toString().toStdString(), texts.first);
        }
    }
}

// The two default frames, on a 1000 x 800 canvas as a run draws them, with
// no point in the window. Their pictures are left in /tmp for a person to
// look at.
TEST_F(PlotAxes, DefaultFramesOfBothGraphs)
{
    showAtSize(1000, 800);
    ASSERT_EQ(m_plot->size(), QSize(1000, 800));
    struct Case {
        GraphKind kind;
        const char* title;
        int ticksH;
        const char* file;
    };
    const Case cases[] = {
        {GraphKind::Nx, "N", 11, "/tmp/zarn-plot-axes-nx.png"},
        {GraphKind::Ax, "a", 5, "/tmp/zarn-plot-axes-ax.png"},
    };
    // Margins from the upper ends' labels: twice the width of "1.0" beside,
    // twice a text height below and above.
    const int mX = 2 * advance("1.0");
    const int mY = 2 * metrics().height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(runToEnd(c.kind, axesOnly(kDefaultGraphParams)));
        const QImage img = m_plot->picture();
        img.save(QString::fromLatin1(c.file));

        const int h = 800;
        const int axisRow = h - 3 * mY / 4;
        const int axisCol = 3 * mX / 4;
        // Right of the vertical axis: its lowest label reaches down to this row.
        EXPECT_EQ(blackRunsInRow(img, axisRow - 4, axisCol + 1, 1000), c.ticksH);
        EXPECT_EQ(blackRunsInColumn(img, axisCol + 4, 0, axisRow - 5), 11);
        // The axes start at the plot area's lower left corner.
        EXPECT_EQ(img.pixel(mX, axisRow), kBlack);
        EXPECT_NE(img.pixel(mX - 1, axisRow), kBlack);
        EXPECT_EQ(img.pixel(axisCol, h - mY), kBlack);
        EXPECT_NE(img.pixel(axisCol, h - mY + 1), kBlack);
        // The axis reaches the plot area's right edge. For N-X the last tick
        // stands there; for a-X it stands at 3.9, some 80 columns short,
        // since the next one, 4.0, lies beyond 3.94.
        const int right = 1000 - mX;
        EXPECT_EQ(img.pixel(right - 2, axisRow), kBlack);
        int lastTick = -1;
        for (int x = 0; x < 1000; ++x)
            if (img.pixel(x, axisRow - 4) == kBlack)
                lastTick = x;
        if (c.ticksH == 11)
            EXPECT_GE(lastTick, right - 1);
        else
            EXPECT_LT(lastTick, right - 60);
        // The window shows the same picture.
        EXPECT_EQ(shown(), img);
    }
}

// Tick counts and label texts (seen as the widths of their opaque boxes on
// grey) for ranges other than the defaults, on a 1000 x 600 canvas; the
// widget's runs put their ticks at the same places.
TEST_F(PlotAxes, TicksAndLabelsOfOtherRanges)
{
    showAtSize(1000, 600);
    ASSERT_EQ(m_plot->size(), QSize(1000, 600));
    struct Case {
        bool horizontal;
        double lo, hi;
        const char* topLabel;  // the vertical axis's upper end, as its label shows it
        std::vector<const char*> labels;
    };
    const Case cases[] = {
        {true, 0.0, 5000.0, "1.0", {"   0.0", "1000.0", "2000.0", "3000.0", "4000.0", "5000.0"}},
        {true, 0.0, 20000.0, "1.0", {"    0.0", "10000.0", "20000.0"}},
        {true, 0.0, 4.0, "1.0", {"0.0", "1.0", "2.0", "3.0", "4.0"}},
        {false, 0.0, 0.1, "0.10", {"0.00", "0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09"}},
        {false, 0.25, 0.75, "0.75", {"0.25", "0.35", "0.45", "0.55", "0.65", "0.75"}},
        {false, 0.0, 0.5, "0.50", {"0.00", "0.10", "0.20", "0.30", "0.40", "0.50"}},
    };
    const int cx0 = advance("0");
    const int cy0 = metrics().height();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "n " : "X ") << c.lo << ".." << c.hi);
        GraphParams p = kDefaultGraphParams;
        if (c.horizontal) {
            p.nxNMax = c.hi;
        } else {
            p.nxDispXMin = c.lo;
            p.nxDispXMax = c.hi;
        }
        const PlotGeometry g = expectedGeometry(GraphKind::Nx, p, c.topLabel);
        QImage img = greyImage(1000, 600);
        drawAxes(img, QApplication::font(), g, GraphAxes{0.0, p.nxNMax, "N", p.nxDispXMin, p.nxDispXMax, "X"});
        const int axisRow = 600 - 3 * g.marginY / 4;
        const int axisCol = 3 * g.marginX / 4;

        const std::vector<int> ticks =
            c.horizontal ? tickColumns(img, axisRow, axisCol) : tickRows(img, axisRow, axisCol);
        ASSERT_EQ(ticks.size(), c.labels.size());
        for (size_t i = 0; i + 1 < ticks.size(); ++i) {  // the last box may touch the title's
            const char* label = c.labels[i];
            const auto [left, right] = c.horizontal ? nonGreyRun(img, ticks[i], axisRow + 5)
                                                    : nonGreyRun(img, axisCol - cx0 - 1, ticks[i] - cy0 / 2);
            EXPECT_EQ(right - left, advance(label)) << "label " << label;
        }

        ASSERT_TRUE(runToEnd(GraphKind::Nx, axesOnly(p)));
        const QImage canvas = m_plot->picture();
        EXPECT_EQ(c.horizontal ? tickColumns(canvas, axisRow, axisCol) : tickRows(canvas, axisRow, axisCol), ticks);
    }
}

// Ranges without a tick step: equal ends, ends that are not numbers or whose
// difference is not finite, and upper ends below lower ones. The run ends and
// shows each axis's line and title; equal ends get at most one tick, reversed
// ends none.
TEST_F(PlotAxes, DegenerateRangesStillDrawLineAndTitle)
{
    struct Case {
        const char* what;
        GraphKind kind;
        GraphParams params;
        const char* topLabel;  // the vertical axis's upper end, as its label shows it
        int maxTicksH, maxTicksV;
    };
    const Case cases[] = {
        {"n max 0", GraphKind::Nx, withDefaults([](GraphParams& p) { p.nxNMax = 0.0; }), "1.0", 1, 11},
        {"equal a ends", GraphKind::Ax, withDefaults([](GraphParams& p) { p.axAMin = p.axAMax = 3.7; }), "1.0", 1, 11},
        {"equal X ends", GraphKind::Nx, withDefaults([](GraphParams& p) { p.nxDispXMin = p.nxDispXMax = 0.5; }), "0.5",
         11, 1},
        {"both equal", GraphKind::Ax, withDefaults([](GraphParams& p) {
             p.axAMin = p.axAMax = 3.7;
             p.axDispXMin = p.axDispXMax = 0.5;
         }),
         "0.5", 1, 1},
        {"NaN upper a", GraphKind::Ax, withDefaults([](GraphParams& p) { p.axAMax = kNaN; }), "1.0", 0, 11},
        {"NaN lower X", GraphKind::Nx, withDefaults([](GraphParams& p) { p.nxDispXMin = kNaN; }), "1.0", 11, 0},
        {"width beyond double", GraphKind::Ax, withDefaults([](GraphParams& p) {
             p.axAMin = -1e308;
             p.axAMax = 1e308;
             p.axAStep = 1e307;
         }),
         "1.0", 1, 11},
        {"reversed a", GraphKind::Ax, withDefaults([](GraphParams& p) { std::swap(p.axAMin, p.axAMax); }), "1.0", 0,
         11},
        {"reversed X", GraphKind::Nx, withDefaults([](GraphParams& p) { std::swap(p.nxDispXMin, p.nxDispXMax); }),
         "0.0", 11, 0},
    };
    const int cy0 = metrics().height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(runToEnd(c.kind, axesOnly(c.params)));
        const QImage img = m_plot->picture();
        ASSERT_EQ(img.size(), QSize(640, 480));
        const int mX = 2 * advance(c.topLabel);
        const int mY = 2 * cy0;
        const int axisRow = 480 - 3 * mY / 4;
        const int axisCol = 3 * mX / 4;

        const int ticksH = blackRunsInRow(img, axisRow - 4, axisCol + 1, 640);
        const int ticksV = blackRunsInColumn(img, axisCol + 4, 0, axisRow - 5);
        if (c.maxTicksH == 11)
            EXPECT_EQ(ticksH, 11);
        else
            EXPECT_LE(ticksH, c.maxTicksH);
        if (c.maxTicksV == 11)
            EXPECT_EQ(ticksV, 11);
        else
            EXPECT_LE(ticksV, c.maxTicksV);
        EXPECT_GE(blackInRow(img, axisRow), 640 - 2 * mX - 2);
        EXPECT_GE(blackInColumn(img, axisCol), 480 - 2 * mY - 2);
        // Titles: right of the horizontal axis's end, above the vertical one's top.
        EXPECT_TRUE(anyDark(img, QRect(640 - mX, axisRow, mX, cy0)));
        EXPECT_TRUE(anyDark(img, QRect(0, mY - 2 * cy0, mX, cy0)));
    }
}
