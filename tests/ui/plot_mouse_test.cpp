// The pointer over the plot widget: the readout it reports, the rubber band
// it shows above the canvas and the zoom the band writes into the current
// parameter set, driven by mouse events as Qt delivers them.
//
// World values under a pixel come from the plot geometry's own rule, worked
// out here: integer pixel distances from the plot area's left and bottom
// edges, divided by the scales, plus the origins.

#include "plot_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kCyan = 0xFF00FFFFu;

std::string printf1(const char* format, double value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The pixels a band from corner a to corner b covers: the outline of the
// rectangle spanned by them, columns from the smaller x up to but not
// including the larger, rows likewise.
bool onBand(QPoint a, QPoint b, int x, int y)
{
    const int l = std::min(a.x(), b.x());
    const int r = std::max(a.x(), b.x());
    const int t = std::min(a.y(), b.y());
    const int btm = std::max(a.y(), b.y());
    if (r <= l || btm <= t || x < l || x >= r || y < t || y >= btm)
        return false;
    return x == l || x == r - 1 || y == t || y == btm - 1;
}

// The window as it looks with a band from a to b drawn over under: each
// pixel of the outline becomes NOT(red XOR pixel), so white turns red and
// black turns cyan.
QImage withBand(const QImage& under, QPoint a, QPoint b)
{
    QImage out = under.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (onBand(a, b, x, y))
                out.setPixel(x, y, 0xFF000000u | (~(under.pixel(x, y) ^ kRed) & 0x00FFFFFFu));
    return out;
}

using Readout = std::vector<std::string>;

class PlotMouse : public PlotFixture {
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        m_readout = std::make_unique<QSignalSpy>(m_plot.get(), &PlotWidget::readoutChanged);
    }

    void press(QPoint p) { QTest::mousePress(m_plot.get(), Qt::LeftButton, Qt::NoModifier, p); }
    void release(QPoint p) { QTest::mouseRelease(m_plot.get(), Qt::LeftButton, Qt::NoModifier, p); }
    // Moves carry the buttons held, which QTest::mouseMove does not on every
    // platform: they are sent as Qt delivers them.
    void sendMove(QPoint p, Qt::MouseButtons held)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(p), QPointF(m_plot->mapToGlobal(p)), Qt::NoButton, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(m_plot.get(), &event);
    }
    void moveHeld(QPoint p) { sendMove(p, Qt::LeftButton); }
    void hover(QPoint p) { sendMove(p, Qt::NoButton); }
    void drag(QPoint from, QPoint to)
    {
        press(from);
        moveHeld((from + to) / 2);
        moveHeld(to);
        release(to);
    }

    // Runs kind from the current set to its end and notes the geometry the
    // run lays out (the default X range, whose top label is "1.0").
    bool runToEnd(GraphKind kind)
    {
        const GraphParams p = m_state.params();
        m_geom = expectedGeometry(kind, p, "1.0");
        return PlotFixture::runToEnd(kind, p);
    }

    int W() const { return m_plot->width(); }
    int H() const { return m_plot->height(); }
    // The plot area's edges, all inside it.
    int left() const { return m_geom.marginX; }
    int right() const { return W() - m_geom.marginX; }
    int top() const { return m_geom.marginY; }
    int bottom() const { return H() - m_geom.marginY; }
    QPoint middle() const { return QPoint((left() + right()) / 2, (top() + bottom()) / 2); }

    double worldX(int col) const { return double(col - m_geom.marginX) / m_geom.scaleX + m_geom.originX; }
    double worldY(int row) const { return double(H() - row - m_geom.marginY) / m_geom.scaleY + m_geom.originY; }

    // The last readout reported: X, N and a texts; empty when none came.
    Readout lastReadout() const
    {
        if (m_readout->isEmpty())
            return {};
        const QList<QVariant> args = m_readout->last();
        return {args.at(0).toString().toStdString(), args.at(1).toString().toStdString(),
                args.at(2).toString().toStdString()};
    }

    std::unique_ptr<QSignalSpy> m_readout;
    PlotGeometry m_geom;
};

}  // namespace

TEST_F(PlotMouse, NothingHappensBeforeTheFirstRun)
{
    const QImage before = shown();
    for (QPoint p : {QPoint(320, 240), QPoint(100, 400), QPoint(600, 50)})
        hover(p);
    press(QPoint(200, 200));
    moveHeld(QPoint(400, 300));
    EXPECT_TRUE(m_plot->rubberBand().isEmpty());
    release(QPoint(400, 300));

    EXPECT_EQ(m_readout->count(), 0);
    EXPECT_TRUE(sameBits(m_state.params(), kDefaultGraphParams));
    EXPECT_TRUE(m_plot->rubberBand().isEmpty());
    EXPECT_EQ(shown(), before);
}

// Readout formats after a run with the defaults: X with "%5.3lf"; in the N-X
// graph n without decimals and a = 3.9 with "%lf"; in the a-X graph n max
// 1000 and a with "%6.4lf". At the plot area's corners the values are the
// ends of the ranges.
TEST_F(PlotMouse, ReadoutAtThePlotAreaCornersAndInside)
{
    struct Expect {
        const char* where;
        QPoint at;
        Readout texts;
    };
    ASSERT_TRUE(runToEnd(GraphKind::Nx));
    const QPoint inside(left() + 101, bottom() - 57);
    const Expect nx[] = {
        {"bottom left", QPoint(left(), bottom()), {"X 0.000", "N 0", "a 3.900000"}},
        {"top right", QPoint(right(), top()), {"X 1.000", "N 10000", "a 3.900000"}},
        {"inside",
         inside,
         {printf1("X %5.3lf", worldY(inside.y())), printf1("N %0.0lf", worldX(inside.x())), "a 3.900000"}},
    };
    for (const Expect& e : nx) {
        SCOPED_TRACE(std::string("N-X ") + e.where);
        hover(e.at);
        EXPECT_EQ(lastReadout(), e.texts);
    }

    ASSERT_TRUE(runToEnd(GraphKind::Ax));
    const Expect ax[] = {
        {"bottom left", QPoint(left(), bottom()), {"X 0.000", "N 1000", "a 3.5000"}},
        {"top right", QPoint(right(), top()), {"X 1.000", "N 1000", "a 3.9400"}},
        {"inside",
         inside,
         {printf1("X %5.3lf", worldY(inside.y())), "N 1000", printf1("a %6.4lf", worldX(inside.x()))}},
    };
    for (const Expect& e : ax) {
        SCOPED_TRACE(std::string("a-X ") + e.where);
        hover(e.at);
        EXPECT_EQ(lastReadout(), e.texts);
    }
}

TEST_F(PlotMouse, EdgesOfThePlotAreaGiveAReadoutOnePixelOutsideDoesNot)
{
    ASSERT_TRUE(runToEnd(GraphKind::Nx));
    const int midX = middle().x();
    const int midY = middle().y();
    const struct {
        const char* edge;
        QPoint on;
        int text;  // 0: X, 1: N
        std::string expected;
        QPoint outside;
    } edges[] = {
        {"left", QPoint(left(), midY), 1, "N 0", QPoint(left() - 1, midY)},
        {"right", QPoint(right(), midY), 1, "N 10000", QPoint(right() + 1, midY)},
        {"top", QPoint(midX, top()), 0, "X 1.000", QPoint(midX, top() - 1)},
        {"bottom", QPoint(midX, bottom()), 0, "X 0.000", QPoint(midX, bottom() + 1)},
    };
    for (const auto& e : edges) {
        SCOPED_TRACE(e.edge);
        hover(middle());
        hover(e.on);
        ASSERT_EQ(lastReadout().size(), 3u);
        EXPECT_EQ(lastReadout()[e.text], e.expected);
        hover(middle() + QPoint(3, 3));
        const qsizetype reported = m_readout->count();
        hover(e.outside);
        EXPECT_EQ(m_readout->count(), reported) << "nothing reported outside";
    }
}

// n max has no upper bound in the dialog; its readout is cut to 40
// characters.
TEST_F(PlotMouse, HugeNMaxGivesABoundedReadout)
{
    m_state.setParams(withDefaults([](GraphParams& p) { p.axNMax = 1e300; }));
    m_geom = expectedGeometry(GraphKind::Ax, m_state.params(), "1.0");
    m_plot->startRun(GraphKind::Ax);
    ASSERT_TRUE(stopAndWait());
    hover(middle());
    const std::string full = printf1("N %0.0lf", 1e300);
    ASSERT_GT(full.size(), 300u);
    ASSERT_EQ(lastReadout().size(), 3u);
    EXPECT_EQ(lastReadout()[1], full.substr(0, 40));
}

TEST_F(PlotMouse, DragDirectionDoesNotMatter)
{
    for (GraphKind graph : {GraphKind::Nx, GraphKind::Ax}) {
        SCOPED_TRACE(graph == GraphKind::Nx ? "N-X" : "a-X");
        m_state.setParams(kDefaultGraphParams);
        ASSERT_TRUE(runToEnd(graph));
        const QPoint topLeft(left() + 31, top() + 17);
        const QPoint bottomRight(right() - 45, bottom() - 12);
        const QPoint topRight(bottomRight.x(), topLeft.y());
        const QPoint bottomLeft(topLeft.x(), bottomRight.y());
        const std::pair<QPoint, QPoint> drags[] = {
            {topLeft, bottomRight}, {bottomRight, topLeft}, {topRight, bottomLeft}, {bottomLeft, topRight}};
        std::vector<GraphParams> results;
        for (const auto& [from, to] : drags) {
            m_state.setParams(kDefaultGraphParams);
            drag(from, to);
            results.push_back(m_state.params());
        }
        EXPECT_FALSE(sameBits(results[0], kDefaultGraphParams));
        for (const GraphParams& r : results)
            EXPECT_TRUE(sameBits(r, results[0]));
    }
}

TEST_F(PlotMouse, NxZoomWritesOnlyTheDisplayRangeOfX)
{
    ASSERT_TRUE(runToEnd(GraphKind::Nx));
    const QPoint from(left() + 10, top() + 20);
    const QPoint to(right() - 30, bottom() - 40);
    drag(from, to);
    GraphParams expected = kDefaultGraphParams;
    expected.nxDispXMin = worldY(to.y());
    expected.nxDispXMax = worldY(from.y());
    EXPECT_TRUE(sameBits(m_state.params(), expected));
    EXPECT_NE(m_state.params().nxDispXMin, kDefaultGraphParams.nxDispXMin);

    // The whole plot area gives back the whole range, exactly.
    m_state.setParams(kDefaultGraphParams);
    drag(QPoint(left(), top()), QPoint(right(), bottom()));
    EXPECT_TRUE(sameBits(m_state.params(), kDefaultGraphParams));
}

TEST_F(PlotMouse, AxZoomWritesRangesAndAStepOfOnePixelColumn)
{
    ASSERT_TRUE(runToEnd(GraphKind::Ax));
    const QPoint from(right() - 50, bottom() - 5);
    const QPoint to(left() + 60, top() + 25);
    drag(from, to);
    GraphParams expected = kDefaultGraphParams;
    expected.axDispXMin = worldY(from.y());
    expected.axDispXMax = worldY(to.y());
    expected.axAMin = worldX(to.x());
    expected.axAMax = worldX(from.x());
    // Divided by the plot area's width, not the rectangle's.
    expected.axAStep = (expected.axAMax - expected.axAMin) / (W() - 2 * m_geom.marginX);
    EXPECT_TRUE(sameBits(m_state.params(), expected));
    EXPECT_GT(m_state.params().axAMax, m_state.params().axAMin);
}

// The drag ends on any release; the zoom needs both corners in the plot area.
TEST_F(PlotMouse, ReleaseWithACornerOutsideThePlotAreaChangesNothing)
{
    ASSERT_TRUE(runToEnd(GraphKind::Ax));
    const QPoint anchor = middle();
    const struct {
        const char* where;
        QPoint release;
    } cases[] = {
        {"left margin", QPoint(left() - 1, anchor.y())}, {"right margin", QPoint(right() + 1, anchor.y())},
        {"top margin", QPoint(anchor.x(), top() - 1)},   {"bottom margin", QPoint(anchor.x(), bottom() + 1)},
        {"outside the window", QPoint(-40, H() + 25)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        drag(anchor, c.release);
        EXPECT_TRUE(sameBits(m_state.params(), kDefaultGraphParams));
        // The drag is over: a later move with the button held moves no band.
        const QRect band = m_plot->rubberBand();
        moveHeld(anchor + QPoint(7, 9));
        EXPECT_EQ(m_plot->rubberBand(), band);
    }
}

// A click -- a release less than the desktop's drag distance from the
// press, as a click to give the window the focus is -- sets no zoom and
// leaves no band, in either graph; a release at the drag distance is a drag
// and zooms as always.
TEST_F(PlotMouse, ClickIsNoZoomAndLeavesNoBandADragIs)
{
    const int d = QApplication::startDragDistance();
    ASSERT_GT(d, 1);
    const struct {
        const char* what;
        QPoint offset;
        bool zooms;
    } cases[] = {
        {"release at the press", QPoint(0, 0), false},
        {"just short across", QPoint(d - 1, 0), false},
        {"just short down", QPoint(0, -(d - 1)), false},
        {"just short diagonally", QPoint(d / 2, d - 1 - d / 2), false},
        {"the drag distance, mostly across", QPoint(-(d - 1), 1), true},
        {"the drag distance diagonally", QPoint(d / 2, d - d / 2), true},
    };
    for (GraphKind kind : {GraphKind::Nx, GraphKind::Ax}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind == GraphKind::Nx ? "N-X, " : "a-X, ") + c.what);
            m_state.setParams(kDefaultGraphParams);
            ASSERT_TRUE(runToEnd(kind));
            const QImage picture = m_plot->picture();
            const QPoint p(left() + 77, top() + 66);
            press(p);
            moveHeld(p + c.offset);
            release(p + c.offset);
            QCoreApplication::processEvents();
            EXPECT_EQ(!sameBits(m_state.params(), kDefaultGraphParams), c.zooms);
            EXPECT_EQ(!m_plot->rubberBand().isEmpty(), c.zooms);
            if (!c.zooms) {
                EXPECT_EQ(shown(), picture) << "nothing over the picture";
            }
            EXPECT_EQ(m_plot->picture(), picture) << "the canvas never holds the band";
        }
    }
}

TEST_F(PlotMouse, PressDuringARunOrOutsideThePlotAreaStartsNoDrag)
{
    ASSERT_TRUE(runToEnd(GraphKind::Nx));
    const QImage picture = m_plot->picture();
    for (QPoint p : {QPoint(left() - 1, middle().y()), QPoint(middle().x(), bottom() + 1), QPoint(2, 2)}) {
        press(p);
        moveHeld(middle());
        EXPECT_TRUE(m_plot->rubberBand().isEmpty());
        release(middle());
        EXPECT_TRUE(sameBits(m_state.params(), kDefaultGraphParams));
        EXPECT_EQ(shown(), picture);
    }

    m_state.setParams(withDefaults([](GraphParams& p) { p.nxNMax = 1e12; }));
    m_plot->startRun(GraphKind::Nx);
    ASSERT_TRUE(m_plot->isRunning());
    const GraphParams before = m_state.params();
    hover(middle());  // the readout works during a run
    ASSERT_EQ(lastReadout().size(), 3u);
    EXPECT_EQ(lastReadout()[2], "a 3.900000");
    press(middle());
    moveHeld(middle() + QPoint(40, 40));
    EXPECT_TRUE(m_plot->rubberBand().isEmpty());
    release(middle() + QPoint(40, 40));
    EXPECT_TRUE(sameBits(m_state.params(), before));
    ASSERT_TRUE(stopAndWait());
}

// The band inverts the shown pixels against red: white turns red, black
// turns cyan, and where it moves away the pixels come back. It never enters
// the canvas.
TEST_F(PlotMouse, BandInvertsThePixelsItCrossesAndErasingRestoresThem)
{
    // A picture of the axes alone: white plot area, black axis lines.
    const GraphParams axesOnly = withDefaults([](GraphParams& p) { p.nxX0 = std::nan(""); });
    m_geom = expectedGeometry(GraphKind::Nx, axesOnly, "1.0");
    ASSERT_TRUE(PlotFixture::runToEnd(GraphKind::Nx, axesOnly));
    const QImage canvas = m_plot->picture();
    ASSERT_EQ(shown(), canvas);

    // From inside the plot area out over both axes into the lower left margin.
    const int axisRow = H() - 3 * m_geom.marginY / 4;
    const int axisCol = 3 * m_geom.marginX / 4;
    const QPoint anchor(left() + 30, bottom() - 20);
    const QPoint corner(axisCol - 8, axisRow + 3);
    press(anchor);
    moveHeld(corner);
    EXPECT_EQ(m_plot->rubberBand(), QRect(corner.x(), anchor.y(), anchor.x() - corner.x(), corner.y() - anchor.y()));
    const QImage banded = shown();
    EXPECT_EQ(banded, withBand(canvas, anchor, corner));
    // Spots worked out by hand: the band's top edge over the white plot
    // area, its right side across the horizontal axis, its top edge across
    // the vertical one.
    ASSERT_EQ(canvas.pixel(left() + 10, anchor.y()), kWhite);
    EXPECT_EQ(banded.pixel(left() + 10, anchor.y()), kRed);
    ASSERT_EQ(canvas.pixel(anchor.x() - 1, axisRow), kBlack);
    EXPECT_EQ(banded.pixel(anchor.x() - 1, axisRow), kCyan);
    ASSERT_EQ(canvas.pixel(axisCol, anchor.y()), kBlack);
    EXPECT_EQ(banded.pixel(axisCol, anchor.y()), kCyan);

    // Moving on takes the old band away: only the new one differs.
    const QPoint back(anchor.x() + 60, anchor.y() - 50);
    moveHeld(back);
    release(back);
    EXPECT_EQ(shown(), withBand(canvas, anchor, back));

    // The next press takes the band left on screen away.
    press(middle());
    EXPECT_EQ(shown(), canvas);
    release(middle());
    EXPECT_EQ(m_plot->picture(), canvas);
}

// Before the first move the band's moving corner sits at the press point;
// a drag that passes through the top-left pixel leaves no band there.
TEST_F(PlotMouse, DragThroughTheTopLeftPixelLeavesNoStrayBand)
{
    ASSERT_TRUE(runToEnd(GraphKind::Nx));
    const QImage before = shown();
    const QPoint anchor(left() + 50, top() + 40);
    const QPoint end(left() + 90, top() + 70);
    press(anchor);
    moveHeld(QPoint(0, 0));
    EXPECT_EQ(shown(), withBand(before, anchor, QPoint(0, 0)));
    moveHeld(end);
    release(end);
    EXPECT_EQ(shown(), withBand(before, anchor, end));
}

// Nothing obliges a release to come where the last move was; the band left
// on screen is the one to the release point, and the next press takes it
// away.
TEST_F(PlotMouse, ReleaseAwayFromTheLastMoveLeavesTheBandItZoomedWith)
{
    ASSERT_TRUE(runToEnd(GraphKind::Nx));
    const QImage before = shown();
    const QPoint anchor(left() + 50, top() + 40);
    const QPoint moved(left() + 120, top() + 90);
    const QPoint released(left() + 150, top() + 60);
    press(anchor);
    moveHeld(moved);
    release(released);
    EXPECT_EQ(shown(), withBand(before, anchor, released));
    EXPECT_EQ(m_plot->rubberBand(),
              QRect(anchor.x(), anchor.y(), released.x() - anchor.x(), released.y() - anchor.y()));
    EXPECT_EQ(m_state.params().nxDispXMin, worldY(released.y()));
    EXPECT_EQ(m_state.params().nxDispXMax, worldY(anchor.y()));
    press(middle());
    EXPECT_EQ(shown(), before);
    release(middle());
}

// The band lives on screen only: the redraw command, a run start and a
// resize take it away, and the next press has nothing to take away.
TEST_F(PlotMouse, RedrawRunStartOrResizeRemovesTheBandAndTheNextPressDrawsNothing)
{
    const struct {
        const char* what;
        std::function<void()> wipe;
    } wipes[] = {
        {"redraw", [this] { m_plot->redraw(); }},
        {"run start", [this] { ASSERT_TRUE(runToEnd(GraphKind::Nx)); }},
        {"resize", [this] { showAtSize(600, 450); }},
    };
    for (const auto& w : wipes) {
        SCOPED_TRACE(w.what);
        showAtSize(640, 480);
        ASSERT_EQ(m_plot->size(), QSize(640, 480));
        m_state.setParams(kDefaultGraphParams);
        ASSERT_TRUE(runToEnd(GraphKind::Nx));
        const QImage canvas = m_plot->picture();
        drag(QPoint(left() + 10, top() + 10), QPoint(right() - 10, bottom() - 10));
        ASSERT_NE(shown(), canvas);
        ASSERT_FALSE(m_plot->rubberBand().isEmpty());
        EXPECT_EQ(m_plot->picture(), canvas);

        w.wipe();
        EXPECT_TRUE(m_plot->rubberBand().isEmpty());
        const QImage after = m_plot->picture();
        EXPECT_EQ(shown(), after);
        press(middle());
        EXPECT_EQ(shown(), after);
        release(middle());
    }
}

// Back restores the set of the last run: after a zoom that is the set the
// zoomed picture was drawn with.
TEST_F(PlotMouse, BackAfterAZoomRestoresThePreZoomSet)
{
    ASSERT_TRUE(runToEnd(GraphKind::Nx));
    drag(QPoint(left() + 10, top() + 30), QPoint(right() - 10, bottom() - 60));
    ASSERT_FALSE(sameBits(m_state.params(), kDefaultGraphParams));
    ASSERT_TRUE(m_state.back());
    EXPECT_TRUE(sameBits(m_state.params(), kDefaultGraphParams));
}

// Once the zoomed set has been run, it is the last run's set: the first
// back gives it, the second the set from before the zoom.
TEST_F(PlotMouse, BackAfterAZoomedRunGivesItsSetThenThePreZoomSet)
{
    ASSERT_TRUE(runToEnd(GraphKind::Nx));
    drag(QPoint(left() + 10, top() + 30), QPoint(right() - 10, bottom() - 60));
    const GraphParams zoomed = m_state.params();
    ASSERT_TRUE(PlotFixture::runToEnd(GraphKind::Nx, zoomed));
    GraphParams edited = zoomed;
    edited.nxA = 2.0;  // an edit after the run, undone by back
    m_state.setParams(edited);
    ASSERT_TRUE(m_state.back());
    EXPECT_TRUE(sameBits(m_state.params(), zoomed));
    ASSERT_TRUE(m_state.back());
    EXPECT_TRUE(sameBits(m_state.params(), kDefaultGraphParams));
}
