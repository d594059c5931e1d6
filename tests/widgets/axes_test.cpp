// The frame of a graph: axis lines, 5-pixel tick marks, labels placed around
// their ticks, titles, drawn alike into the window and the canvas.
//
// Most cases use a geometry chosen by hand: margins 40 and 32 and scales that
// are powers of two (1/16 pixel per n, 256 pixels per X), so that every
// position below is worked out exactly from the mapping
//   column = trunc((x - originX) * scaleX) + marginX
//   row    = H - trunc((y - originY) * scaleY) - marginY.

#include "pixel_checks.h"
#include "zarn_fixture.h"

#include <QApplication>
#include <QFontMetrics>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Axes = ZarnFixture;

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kGrey = 0xFF808080u;

// Client 1000 x 600, N-X default ranges (n 0 to 10000, X 0 to 1).
constexpr int kW = 1000;
constexpr int kH = 600;
constexpr int kMarginX = 40;
constexpr int kMarginY = 32;
constexpr int kAxisRow = kH - 3 * kMarginY / 4; // 576
constexpr int kAxisCol = 3 * kMarginX / 4;      // 30

struct Tick {
    int at; // column (horizontal axis) or row (vertical axis)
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

QFontMetrics Metrics() { return QFontMetrics(QApplication::font()); }
int Advance(const char* text) { return Metrics().horizontalAdvance(QString::fromLatin1(text)); }

bool IsDark(QRgb c) { return qGray(c) < 128; }

// Runs of black pixels along a row or a column segment.
int BlackRunsInRow(const QImage& img, int row, int x0, int x1)
{
    int runs = 0;
    for (int x = x0; x < x1; ++x)
        if (img.pixel(x, row) == kBlack && (x == x0 || img.pixel(x - 1, row) != kBlack))
            ++runs;
    return runs;
}

int BlackRunsInColumn(const QImage& img, int col, int y0, int y1)
{
    int runs = 0;
    for (int y = y0; y < y1; ++y)
        if (img.pixel(col, y) == kBlack && (y == y0 || img.pixel(col, y - 1) != kBlack))
            ++runs;
    return runs;
}

int BlackInRow(const QImage& img, int row)
{
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        n += img.pixel(x, row) == kBlack;
    return n;
}

int BlackInColumn(const QImage& img, int col)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        n += img.pixel(col, y) == kBlack;
    return n;
}

bool AnyDark(const QImage& img, QRect area)
{
    area = area.intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsDark(img.pixel(x, y)))
                return true;
    return false;
}

// The bounding box of dark pixels in an area (null when there are none).
QRect InkBox(const QImage& img, QRect area)
{
    QRect box;
    area = area.intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsDark(img.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The run of non-grey pixels through (x, row): a text's opaque box on a grey
// background. Returns [left, right) .
std::pair<int, int> NonGreyRun(const QImage& img, int x, int row)
{
    int left = x;
    while (left > 0 && img.pixel(left - 1, row) != kGrey)
        --left;
    int right = x;
    while (right < img.width() && img.pixel(right, row) != kGrey)
        ++right;
    return {left, right};
}

void FillGrey(CDC& dc, int w, int h)
{
    const RECT all{0, 0, w, h};
    CBrush grey(RGB(128, 128, 128));
    dc.FillRect(&all, &grey);
}

// The hand-made geometry of this file on the fixture's view.
void UseKnownGeometry(CZarnView* view)
{
    view->m_geom.marginX = kMarginX;
    view->m_geom.marginY = kMarginY;
    view->m_geom.scaleX = 1.0 / 16.0;
    view->m_geom.scaleY = 256.0;
    view->m_geom.originX = 0.0;
    view->m_geom.originY = 0.0;
}

// A memory device context with its own bitmap.
struct MemoryTarget {
    MemoryTarget(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, w, h);
        dc.SelectObject(&bitmap);
        const RECT all{0, 0, w, h};
        CBrush white(RGB(255, 255, 255));
        dc.FillRect(&all, &white);
    }
    CDC dc;
    CBitmap bitmap;
};

} // namespace

class AxesKnownGeometry : public Axes {
protected:
    void SetUp() override
    {
        Axes::SetUp();
        SetClientSize(kW, kH);
        ASSERT_EQ(m_view->m_rcClient.right, kW);
        ASSERT_EQ(m_view->m_rcClient.bottom, kH);
        UseKnownGeometry(m_view);
    }

    // Draws the default N-X frame with a client-area context of the view, on
    // window and canvas painted grey first, so each text's opaque white box
    // shows where the text was placed. Returns the canvas.
    QImage DrawOnGrey()
    {
        CClientDC dc(m_view);
        FillGrey(dc, kW, kH);
        {
            std::lock_guard lock(m_view->m_canvasLock);
            FillGrey(m_view->m_dcMem, kW, kH);
        }
        m_view->DrawAxes(&dc, 0.0, 10000.0, "N", 0.0, 1.0, "X");
        return m_view->CanvasSnapshot();
    }
};

TEST_F(AxesKnownGeometry, AxisLinesAndFivePixelTicks)
{
    const QImage img = DrawOnGrey();

    // Horizontal axis: from the column of n = 0 up to that of 10000, whose
    // own pixel comes from its tick.
    for (int x = kTicksH[0].at; x <= kAxisEndH; ++x)
        ASSERT_EQ(img.pixel(x, kAxisRow), kBlack) << "column " << x;
    EXPECT_NE(img.pixel(kTicksH[0].at - 1, kAxisRow), kBlack);
    EXPECT_NE(img.pixel(kAxisEndH + 1, kAxisRow), kBlack);
    EXPECT_EQ(BlackRunsInRow(img, kAxisRow - 4, 0, kW), 11);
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
    EXPECT_EQ(BlackRunsInColumn(img, kAxisCol + 4, 0, kAxisRow - 5), 11);
    for (const Tick& t : kTicksV) {
        for (int x = kAxisCol; x <= kAxisCol + 4; ++x)
            EXPECT_EQ(img.pixel(x, t.at), kBlack) << "tick " << t.label << " column " << x;
        EXPECT_EQ(img.pixel(kAxisCol + 5, t.at), kGrey) << "tick " << t.label;
    }
}

TEST_F(AxesKnownGeometry, HorizontalLabelsAreCentredOnTheirTicksFiveRowsBelowTheAxis)
{
    const QImage img = DrawOnGrey();
    const int top = kAxisRow + 5;
    const int height = Metrics().height();
    for (const Tick& t : kTicksH) {
        const int w = Advance(t.label);
        const auto [left, right] = NonGreyRun(img, t.at, top);
        // The whole text, leading spaces included, is centred on the tick.
        EXPECT_GE(left, t.at - (w + 1) / 2) << t.label;
        EXPECT_LE(left, t.at - w / 2) << t.label;
        if (&t != &kTicksH[10]) { // the last one touches the title's box
            EXPECT_EQ(right - left, w) << t.label;
        }
        EXPECT_EQ(img.pixel(t.at, top - 1), kGrey) << t.label;
        EXPECT_NE(img.pixel(t.at, top), kGrey) << t.label;
        const QRect ink = InkBox(img, QRect(left, top, w, height));
        ASSERT_FALSE(ink.isNull()) << t.label;
    }
    // "    0.0" is centred with its leading spaces, so its digits stand right
    // of the tick at n = 0: half the spaces' width right of where "0.0"
    // alone would be centred.
    const QRect zeroInk = InkBox(img, QRect(0, top, kTicksH[1].at - 20, height));
    ASSERT_FALSE(zeroInk.isNull());
    EXPECT_GE(zeroInk.center().x(), kTicksH[0].at + Advance("    ") / 2 - 2);
}

TEST_F(AxesKnownGeometry, VerticalLabelsEndOneDigitLeftOfTheAxisCentredOnTheirTicks)
{
    const QImage img = DrawOnGrey();
    const int cx0 = Advance("0");
    const int cy0 = Metrics().height();
    for (const Tick& t : kTicksV) {
        const int w = Advance(t.label);
        const int top = t.at - cy0 / 2;
        const auto [left, right] = NonGreyRun(img, kAxisCol - cx0 - 1, top);
        EXPECT_EQ(right, kAxisCol - cx0) << t.label;
        EXPECT_EQ(right - left, w) << t.label;
        EXPECT_EQ(img.pixel(right - 1, top - 1), kGrey) << t.label;
        ASSERT_FALSE(InkBox(img, QRect(left, top, w, cy0)).isNull()) << t.label;
    }
}

TEST_F(AxesKnownGeometry, TitlesStandBesideTheAxesEnds)
{
    const QImage img = DrawOnGrey();
    const int cy0 = Metrics().height();

    // "N": centred half a margin right of the axis's end, top on the axis row.
    const int nCentre = kAxisEndH + kMarginX / 2;
    const auto [nLeft, nRight] = NonGreyRun(img, nCentre, kAxisRow + 1);
    EXPECT_EQ(nRight - nLeft, Advance("N"));
    EXPECT_LE(std::abs(nLeft + nRight - 2 * nCentre), 1);
    EXPECT_EQ(img.pixel(nCentre, kAxisRow - 1), kGrey);
    EXPECT_TRUE(AnyDark(img, QRect(nLeft, kAxisRow, nRight - nLeft, cy0)));

    // "X": centred on the left margin's middle, top two text heights above
    // the axis's top.
    const int xCentre = kMarginX / 2;
    const int xTop = kAxisTopV - 2 * cy0;
    const auto [xLeft, xRight] = NonGreyRun(img, xCentre, xTop);
    EXPECT_EQ(xRight - xLeft, Advance("X"));
    EXPECT_LE(std::abs(xLeft + xRight - 2 * xCentre), 1);
    EXPECT_EQ(img.pixel(xCentre, xTop - 1), kGrey);
    EXPECT_NE(img.pixel(xCentre, xTop), kGrey);
    EXPECT_TRUE(AnyDark(img, QRect(xLeft, xTop, xRight - xLeft, cy0)));
    EXPECT_EQ(img.pixel(xCentre, xTop + cy0), kGrey);
}

TEST_F(AxesKnownGeometry, WindowAndCanvasGetTheSamePicture)
{
    const QImage canvas = DrawOnGrey();
    EXPECT_EQ(WindowPixels(m_view), canvas);
}

TEST_F(AxesKnownGeometry, BothContextsKeepTheirTextAlignment)
{
    CClientDC dc(m_view);
    dc.SetTextAlign(TA_RIGHT);
    m_view->m_dcMem.SetTextAlign(TA_RIGHT);
    m_view->DrawAxes(&dc, 0.0, 10000.0, "N", 0.0, 1.0, "X");
    EXPECT_EQ(dc.GetTextAlign(), TA_RIGHT);
    EXPECT_EQ(m_view->m_dcMem.GetTextAlign(), TA_RIGHT);
}

TEST(AxesBeforeTheCanvas, DrawOnlyIntoTheCallersContext)
{
    CZarnView view; // never sized: no canvas
    view.m_rcClient = RECT{0, 0, 300, 200};
    view.m_geom.marginX = 40;
    view.m_geom.marginY = 32;
    view.m_geom.scaleX = 220.0 / 1024.0; // n 0 to 1024 over 220 columns
    view.m_geom.scaleY = 128.0;          // X 0 to 1 over 128 rows
    MemoryTarget target(300, 200);
    view.DrawAxes(&target.dc, 0.0, 1024.0, "N", 0.0, 1.0, "X");

    const QImage& img = target.bitmap.Image();
    const int axisRow = 200 - 24;
    for (int x = 40; x < 260; ++x)
        ASSERT_EQ(img.pixel(x, axisRow), kBlack) << "column " << x;
    for (int y = 200 - 128 - 32 + 1; y <= 200 - 32; ++y)
        ASSERT_EQ(img.pixel(30, y), kBlack) << "row " << y;
    EXPECT_EQ(view.m_bDcMemCreated, FALSE);
    EXPECT_FALSE(view.m_bmpCanvas.IsCreated());
    EXPECT_EQ(view.m_strFormatH, "%8.3lf");
    EXPECT_EQ(view.m_strFormatV, "%5.3lf");
}

TEST_F(Axes, ReadoutFormatsFollowEachRunsRanges)
{
    struct Case {
        double hMin, hMax, vMin, vMax;
        const char* formatH;
        const char* formatV;
    };
    const Case cases[] = {
        {0.0, 10000.0, 0.0, 1.0, "%9.3lf", "%5.3lf"}, // default N-X
        {3.5, 3.94, 0.0, 1.0, "%6.4lf", "%5.3lf"},    // default a-X
        {0.0, 5000.0, 0.0, 0.1, "%8.3lf", "%5.4lf"},
        {0.0, 20000.0, 0.25, 0.75, "%9.3lf", "%5.4lf"},
    };
    for (const Case& c : cases) {
        CClientDC dc(m_view);
        m_view->SetupGeometry(&dc, c.hMax, c.hMin, c.vMax, c.vMin);
        m_view->DrawAxes(&dc, c.hMin, c.hMax, "a", c.vMin, c.vMax, "X");
        EXPECT_EQ(m_view->m_strFormatH, c.formatH) << c.hMin << ".." << c.hMax;
        EXPECT_EQ(m_view->m_strFormatV, c.formatV) << c.vMin << ".." << c.vMax;
    }
}

// The two default frames, on a 1000 x 800 client as a run draws them. Their
// pictures are left in /tmp for a person to look at.
TEST_F(Axes, DefaultFramesOfBothGraphs)
{
    SetClientSize(1000, 800);
    ASSERT_EQ(m_view->m_rcClient.right, 1000);
    struct Case {
        double hMin, hMax;
        const char* title;
        int ticksH;
        const char* file;
    };
    const Case cases[] = {
        {0.0, 10000.0, "N", 11, "/tmp/zarn-axes-nx.png"},
        {3.5, 3.94, "a", 5, "/tmp/zarn-axes-ax.png"},
    };
    for (const Case& c : cases) {
        CClientDC dc(m_view);
        m_view->ClearCanvas(&dc);
        m_view->SetupGeometry(&dc, c.hMax, c.hMin, 1.0, 0.0);
        m_view->DrawAxes(&dc, c.hMin, c.hMax, c.title, 0.0, 1.0, "X");
        const QImage img = m_view->CanvasSnapshot();
        img.save(QString::fromLatin1(c.file));
        // Margins from the upper ends' labels: twice the width of "1.0"
        // beside, twice a text height below and above.
        EXPECT_EQ(m_view->m_geom.marginX, 2 * Advance("1.0")) << c.title;
        EXPECT_EQ(m_view->m_geom.marginY, 2 * Metrics().height()) << c.title;

        const int h = 800;
        const int axisRow = h - 3 * m_view->m_geom.marginY / 4;
        const int axisCol = 3 * m_view->m_geom.marginX / 4;
        // Right of the vertical axis: its lowest label reaches down to this row.
        EXPECT_EQ(BlackRunsInRow(img, axisRow - 4, axisCol + 1, 1000), c.ticksH) << c.title;
        EXPECT_EQ(BlackRunsInColumn(img, axisCol + 4, 0, axisRow - 5), 11) << c.title;
        // The axis reaches the plot area's right edge. For N-X the last tick
        // stands there; for a-X it stands at 3.9, some 80 columns short,
        // since the next one, 4.0, lies beyond 3.94.
        const int right = 1000 - m_view->m_geom.marginX;
        EXPECT_EQ(img.pixel(right - 2, axisRow), kBlack) << c.title;
        int lastTick = -1;
        for (int x = 0; x < 1000; ++x)
            if (img.pixel(x, axisRow - 4) == kBlack)
                lastTick = x;
        if (c.ticksH == 11)
            EXPECT_GE(lastTick, right - 1) << c.title;
        else
            EXPECT_LT(lastTick, right - 60) << c.title;
        EXPECT_EQ(WindowPixels(m_view), img) << c.title;
    }
}

// Tick counts and label texts (seen as the widths of their opaque boxes) for
// ranges other than the defaults, each on a 1000 x 600 client.
TEST_F(Axes, TicksAndLabelsOfOtherRanges)
{
    SetClientSize(1000, 600);
    struct Case {
        bool horizontal;
        double lo, hi;
        std::vector<const char*> labels;
    };
    const Case cases[] = {
        {true, 0.0, 5000.0, {"   0.0", "1000.0", "2000.0", "3000.0", "4000.0", "5000.0"}},
        {true, 0.0, 20000.0, {"    0.0", "10000.0", "20000.0"}},
        {true, 0.0, 4.0, {"0.0", "1.0", "2.0", "3.0", "4.0"}},
        {false, 0.0, 0.1, {"0.00", "0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09"}},
        {false, 0.25, 0.75, {"0.25", "0.35", "0.45", "0.55", "0.65", "0.75"}},
        {false, 0.0, 0.5, {"0.00", "0.10", "0.20", "0.30", "0.40", "0.50"}},
    };
    for (const Case& c : cases) {
        const double hLo = c.horizontal ? c.lo : 0.0;
        const double hHi = c.horizontal ? c.hi : 10000.0;
        const double vLo = c.horizontal ? 0.0 : c.lo;
        const double vHi = c.horizontal ? 1.0 : c.hi;
        CClientDC dc(m_view);
        m_view->SetupGeometry(&dc, hHi, hLo, vHi, vLo);
        FillGrey(dc, 1000, 600);
        {
            std::lock_guard lock(m_view->m_canvasLock);
            FillGrey(m_view->m_dcMem, 1000, 600);
        }
        m_view->DrawAxes(&dc, hLo, hHi, "N", vLo, vHi, "X");
        const QImage img = m_view->CanvasSnapshot();
        const int axisRow = 600 - 3 * m_view->m_geom.marginY / 4;
        const int axisCol = 3 * m_view->m_geom.marginX / 4;
        const int cx0 = Advance("0");
        const int cy0 = Metrics().height();

        std::vector<int> ticks; // columns or rows, in drawing order
        if (c.horizontal) {
            for (int x = axisCol + 1; x < 1000; ++x)
                if (img.pixel(x, axisRow - 4) == kBlack)
                    ticks.push_back(x);
        } else {
            for (int y = axisRow - 5; y >= 0; --y)
                if (img.pixel(axisCol + 4, y) == kBlack)
                    ticks.push_back(y);
        }
        ASSERT_EQ(ticks.size(), c.labels.size()) << c.lo << ".." << c.hi;
        for (size_t i = 0; i + 1 < ticks.size(); ++i) { // the last box may touch the title's
            const char* label = c.labels[i];
            const auto [left, right] = c.horizontal ? NonGreyRun(img, ticks[i], axisRow + 5)
                                                    : NonGreyRun(img, axisCol - cx0 - 1, ticks[i] - cy0 / 2);
            EXPECT_EQ(right - left, Advance(label)) << c.lo << ".." << c.hi << " label " << label;
        }
    }
}

// Ranges without a tick step: equal ends, ends that are not numbers or
// whose difference is not finite, and upper ends below lower ones. The
// drawing ends and shows each axis's line and title; equal ends get at most
// one tick, reversed ends none.
TEST_F(Axes, DegenerateRangesStillDrawLineAndTitle)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double hMin, hMax, vMin, vMax;
        int maxTicksH, maxTicksV;
    };
    const Case cases[] = {
        {"n max 0", 0.0, 0.0, 0.0, 1.0, 1, 11},
        {"equal a ends", 3.7, 3.7, 0.0, 1.0, 1, 11},
        {"equal X ends", 0.0, 10000.0, 0.5, 0.5, 11, 1},
        {"both equal", 3.7, 3.7, 0.5, 0.5, 1, 1},
        {"NaN upper a", 3.5, nan, 0.0, 1.0, 0, 11},
        {"NaN lower X", 0.0, 10000.0, nan, 1.0, 11, 0},
        {"width beyond double", -1e308, 1e308, 0.0, 1.0, 1, 11},
        {"reversed a", 3.94, 3.5, 0.0, 1.0, 0, 11},
        {"reversed X", 0.0, 10000.0, 1.0, 0.0, 11, 0},
    };
    const int cy0 = Metrics().height();
    for (const Case& c : cases) {
        CClientDC dc(m_view);
        m_view->ClearCanvas(&dc);
        m_view->SetupGeometry(&dc, c.hMax, c.hMin, c.vMax, c.vMin);
        m_view->DrawAxes(&dc, c.hMin, c.hMax, "a", c.vMin, c.vMax, "X");
        const QImage img = m_view->CanvasSnapshot();
        const int mX = m_view->m_geom.marginX;
        const int mY = m_view->m_geom.marginY;
        const int axisRow = 480 - 3 * mY / 4;
        const int axisCol = 3 * mX / 4;

        const int ticksH = BlackRunsInRow(img, axisRow - 4, axisCol + 1, 640);
        const int ticksV = BlackRunsInColumn(img, axisCol + 4, 0, axisRow - 5);
        if (c.maxTicksH == 11)
            EXPECT_EQ(ticksH, 11) << c.what;
        else
            EXPECT_LE(ticksH, c.maxTicksH) << c.what;
        if (c.maxTicksV == 11)
            EXPECT_EQ(ticksV, 11) << c.what;
        else
            EXPECT_LE(ticksV, c.maxTicksV) << c.what;
        EXPECT_GE(BlackInRow(img, axisRow), 640 - 2 * mX - 2) << c.what;
        EXPECT_GE(BlackInColumn(img, axisCol), 480 - 2 * mY - 2) << c.what;
        // Titles: right of the horizontal axis's end, above the vertical one's top.
        EXPECT_TRUE(AnyDark(img, QRect(640 - mX, axisRow, mX, cy0))) << c.what;
        EXPECT_TRUE(AnyDark(img, QRect(0, mY - 2 * cy0, mX, cy0))) << c.what;
    }
}
