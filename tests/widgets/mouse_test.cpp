// The pointer over the view: the readout in the status bar, the rubber band
// and the zoom it writes into the current parameter set, driven by mouse
// events sent to the view's widget as Qt delivers them.

#include "pixel_checks.h"
#include "zarn_fixture.h"

#include "res/resource.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>

#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kCyan = 0xFF00FFFFu;

bool SameBits(const GraphParams& a, const GraphParams& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string Printf(const char* format, double value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

QImage AsRgb32(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The pixels a band from corner a to corner b covers: the outline of the
// rectangle spanned by them, columns from the smaller x up to but not
// including the larger, rows likewise.
bool OnBand(QPoint a, QPoint b, int x, int y)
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
QImage WithBand(const QImage& under, QPoint a, QPoint b)
{
    QImage out = under;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (OnBand(a, b, x, y))
                out.setPixel(x, y, 0xFF000000u | (~(under.pixel(x, y) ^ kRed) & 0x00FFFFFFu));
    return out;
}

class MouseTest : public ZarnFixture {
protected:
    void SendMouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget* w = m_view->Widget();
        QMouseEvent event(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
    void Press(QPoint p) { SendMouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void MoveHeld(QPoint p) { SendMouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void Hover(QPoint p) { SendMouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void Release(QPoint p) { SendMouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    void Drag(QPoint from, QPoint to)
    {
        Press(from);
        MoveHeld((from + to) / 2);
        MoveHeld(to);
        Release(to);
    }

    bool RunToEnd(UINT command)
    {
        return Send(command) && WaitForRunEnd();
    }

    // The plot area's edges, all inside it.
    int W() const { return m_view->m_rcClient.right - m_view->m_rcClient.left; }
    int H() const { return m_view->m_rcClient.bottom - m_view->m_rcClient.top; }
    int Left() const { return m_view->m_geom.marginX; }
    int Right() const { return W() - m_view->m_geom.marginX; }
    int Top() const { return m_view->m_geom.marginY; }
    int Bottom() const { return H() - m_view->m_geom.marginY; }
    QPoint Middle() const { return QPoint((Left() + Right()) / 2, (Top() + Bottom()) / 2); }

    // The world point of a client pixel, by the plot geometry's own rule:
    // integer pixel distances from the plot area's left and bottom edges,
    // divided by the scales, plus the origins.
    double WorldX(int col) const
    {
        const PlotGeometry& g = m_view->m_geom;
        return double(col - g.marginX) / g.scaleX + g.originX;
    }
    double WorldY(int row) const
    {
        const PlotGeometry& g = m_view->m_geom;
        return double(H() - row - g.marginY) / g.scaleY + g.originY;
    }

    std::vector<std::string> Panes() const
    {
        return {m_frame->m_wndStatusBar.GetPaneText(1), m_frame->m_wndStatusBar.GetPaneText(2),
                m_frame->m_wndStatusBar.GetPaneText(3)};
    }
    QLabel* PaneLabel(int pane) const
    {
        return m_frame->m_wndStatusBar.Bar()->findChild<QLabel*>(QStringLiteral("pane%1").arg(pane));
    }

    // What the window shows: its retained pixels, bands included.
    QImage Screen() { return AsRgb32(WindowPixels(m_view)); }

    // Fills a rectangle of the window (not of the canvas) with one colour.
    void PaintWindow(const QRect& r, COLORREF color)
    {
        CClientDC dc(m_view);
        CBrush brush(color);
        RECT rc{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        dc.FillRect(&rc, &brush);
    }
};

TEST_F(MouseTest, NothingHappensBeforeTheFirstRun)
{
    const QImage before = Screen();
    for (QPoint p : {QPoint(320, 240), QPoint(100, 400), QPoint(600, 50)})
        Hover(p);
    Press(QPoint(200, 200));
    EXPECT_EQ(m_view->m_bDragging, FALSE);
    MoveHeld(QPoint(400, 300));
    Release(QPoint(400, 300));

    EXPECT_EQ(Panes(), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(SameBits(g_curParams, kDefaultGraphParams));
    EXPECT_EQ(Screen(), before);
}

// Readout formats after a run with the defaults: X with "%5.3lf"; in the N-X
// graph n without decimals and a = 3.9 with "%lf"; in the a-X graph n max
// 1000 and a with "%6.4lf". At the plot area's corners the values are the
// ends of the ranges.
TEST_F(MouseTest, ReadoutAtThePlotAreaCornersAndInside)
{
    struct Expect {
        const char* where;
        std::vector<std::string> panes;
    };
    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX));
    const QPoint inside(Left() + 101, Bottom() - 57);
    const Expect nx[] = {
        {"bottom left", {"X 0.000", "N 0", "a 3.900000"}},
        {"top right", {"X 1.000", "N 10000", "a 3.900000"}},
        {"inside",
         {Printf("X %5.3lf", WorldY(inside.y())), Printf("N %0.0lf", WorldX(inside.x())), "a 3.900000"}},
    };
    const QPoint points[] = {QPoint(Left(), Bottom()), QPoint(Right(), Top()), inside};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(std::string("N-X ") + nx[i].where);
        Hover(points[i]);
        EXPECT_EQ(Panes(), nx[i].panes);
    }

    ASSERT_TRUE(RunToEnd(ID_GRAPH_AX));
    const QPoint corners[] = {QPoint(Left(), Bottom()), QPoint(Right(), Top()), inside};
    const Expect ax[] = {
        {"bottom left", {"X 0.000", "N 1000", "a 3.5000"}},
        {"top right", {"X 1.000", "N 1000", "a 3.9400"}},
        {"inside", {Printf("X %5.3lf", WorldY(inside.y())), "N 1000", Printf("a %6.4lf", WorldX(inside.x()))}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(std::string("a-X ") + ax[i].where);
        Hover(corners[i]);
        EXPECT_EQ(Panes(), ax[i].panes);
    }
}

// Every readout gives each pane the width of its text, so the panes grow
// and shrink with their texts.
TEST_F(MouseTest, ReadoutPanesFitTheirTexts)
{
    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX));
    std::vector<int> widths;
    for (QPoint p : {QPoint(Left(), Bottom()), QPoint(Right(), Top())}) {
        Hover(p);
        for (int pane = 1; pane <= 3; ++pane) {
            QLabel* label = PaneLabel(pane);
            ASSERT_NE(label, nullptr);
            const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
            EXPECT_EQ(label->contentsRect().width(), textWidth) << label->text().toStdString();
        }
        widths.push_back(PaneLabel(2)->width());
    }
    EXPECT_LT(widths[0], widths[1]) << "\"N 0\" is narrower than \"N 10000\"";
}

TEST_F(MouseTest, EdgesOfThePlotAreaGiveAReadoutOnePixelOutsideDoesNot)
{
    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX));
    const int midX = Middle().x();
    const int midY = Middle().y();
    const struct {
        const char* edge;
        QPoint on;
        int pane;
        std::string text;
        QPoint outside;
    } edges[] = {
        {"left", QPoint(Left(), midY), 2, "N 0", QPoint(Left() - 1, midY)},
        {"right", QPoint(Right(), midY), 2, "N 10000", QPoint(Right() + 1, midY)},
        {"top", QPoint(midX, Top()), 1, "X 1.000", QPoint(midX, Top() - 1)},
        {"bottom", QPoint(midX, Bottom()), 1, "X 0.000", QPoint(midX, Bottom() + 1)},
    };
    for (const auto& e : edges) {
        SCOPED_TRACE(e.edge);
        Hover(Middle());
        Hover(e.on);
        EXPECT_EQ(Panes()[e.pane - 1], e.text);
        Hover(Middle() + QPoint(3, 3));
        const auto kept = Panes();
        Hover(e.outside);
        EXPECT_EQ(Panes(), kept);
    }
}

// n max has no upper bound in the dialog; its readout is cut to 40
// characters.
TEST_F(MouseTest, HugeNMaxGivesABoundedReadout)
{
    g_curParams.axNMax = 1e300;
    ASSERT_TRUE(Send(ID_GRAPH_AX));
    Send(ID_GRAPH_STOP);
    ASSERT_TRUE(WaitForRunEnd());
    Hover(Middle());
    const std::string full = Printf("N %0.0lf", 1e300);
    ASSERT_GT(full.size(), 300u);
    EXPECT_EQ(Panes()[1], full.substr(0, 40));
    QLabel* label = PaneLabel(2);
    EXPECT_EQ(label->contentsRect().width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
}

TEST_F(MouseTest, DragDirectionDoesNotMatter)
{
    for (UINT graph : {ID_GRAPH_NX, ID_GRAPH_AX}) {
        SCOPED_TRACE(graph == ID_GRAPH_NX ? "N-X" : "a-X");
        g_curParams = kDefaultGraphParams;
        ASSERT_TRUE(RunToEnd(graph));
        const QPoint topLeft(Left() + 31, Top() + 17);
        const QPoint bottomRight(Right() - 45, Bottom() - 12);
        const QPoint topRight(bottomRight.x(), topLeft.y());
        const QPoint bottomLeft(topLeft.x(), bottomRight.y());
        const std::pair<QPoint, QPoint> drags[] = {
            {topLeft, bottomRight}, {bottomRight, topLeft}, {topRight, bottomLeft}, {bottomLeft, topRight}};
        std::vector<GraphParams> results;
        for (const auto& [from, to] : drags) {
            g_curParams = kDefaultGraphParams;
            Drag(from, to);
            results.push_back(g_curParams);
        }
        EXPECT_FALSE(SameBits(results[0], kDefaultGraphParams));
        for (const GraphParams& r : results)
            EXPECT_TRUE(SameBits(r, results[0]));
    }
}

TEST_F(MouseTest, NxZoomWritesOnlyTheDisplayRangeOfX)
{
    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX));
    const QPoint from(Left() + 10, Top() + 20);
    const QPoint to(Right() - 30, Bottom() - 40);
    Drag(from, to);
    GraphParams expected = kDefaultGraphParams;
    expected.nxDispXMin = WorldY(to.y());
    expected.nxDispXMax = WorldY(from.y());
    EXPECT_TRUE(SameBits(g_curParams, expected));

    // The whole plot area gives back the whole range, exactly.
    g_curParams = kDefaultGraphParams;
    Drag(QPoint(Left(), Top()), QPoint(Right(), Bottom()));
    EXPECT_TRUE(SameBits(g_curParams, kDefaultGraphParams));
}

TEST_F(MouseTest, AxZoomWritesRangesAndAStepOfOnePixelColumn)
{
    ASSERT_TRUE(RunToEnd(ID_GRAPH_AX));
    const QPoint from(Right() - 50, Bottom() - 5);
    const QPoint to(Left() + 60, Top() + 25);
    Drag(from, to);
    GraphParams expected = kDefaultGraphParams;
    expected.axDispXMin = WorldY(from.y());
    expected.axDispXMax = WorldY(to.y());
    expected.axAMin = WorldX(to.x());
    expected.axAMax = WorldX(from.x());
    // Divided by the plot area's width, not the rectangle's.
    expected.axAStep = (expected.axAMax - expected.axAMin) / (W() - 2 * m_view->m_geom.marginX);
    EXPECT_TRUE(SameBits(g_curParams, expected));
    EXPECT_GT(g_curParams.axAMax, g_curParams.axAMin);
}

// The drag ends on any release; the zoom needs both corners in the plot area.
TEST_F(MouseTest, ReleaseWithACornerOutsideThePlotAreaChangesNothing)
{
    ASSERT_TRUE(RunToEnd(ID_GRAPH_AX));
    const QPoint anchor = Middle();
    const struct {
        const char* where;
        QPoint release;
    } cases[] = {
        {"left margin", QPoint(Left() - 1, anchor.y())},   {"right margin", QPoint(Right() + 1, anchor.y())},
        {"top margin", QPoint(anchor.x(), Top() - 1)},      {"bottom margin", QPoint(anchor.x(), Bottom() + 1)},
        {"outside the window", QPoint(-40, H() + 25)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Drag(anchor, c.release);
        EXPECT_EQ(m_view->m_bDragging, FALSE);
        EXPECT_TRUE(SameBits(g_curParams, kDefaultGraphParams));
    }
}

// A click zooms to a range of no extent; the a-X run after it has no a to
// run through, so it ends at once with nothing but the axes.
TEST_F(MouseTest, ClickZoomGivesEqualEndsAndTheNextAxRunDrawsOnlyAxes)
{
    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX));
    const QPoint p(Left() + 77, Top() + 66);
    Press(p);
    Release(p);
    EXPECT_EQ(g_curParams.nxDispXMin, g_curParams.nxDispXMax);
    EXPECT_EQ(g_curParams.nxDispXMin, WorldY(p.y()));

    g_curParams = kDefaultGraphParams;
    ASSERT_TRUE(RunToEnd(ID_GRAPH_AX));
    Press(p);
    Release(p);
    const GraphParams clicked = g_curParams;
    EXPECT_EQ(clicked.axAMin, clicked.axAMax);
    EXPECT_EQ(clicked.axDispXMin, clicked.axDispXMax);
    EXPECT_EQ(clicked.axAStep, 0.0);

    ASSERT_TRUE(Send(ID_GRAPH_AX));
    ASSERT_TRUE(WaitForRunEnd(10000));
    const QImage afterClickZoom = m_view->CanvasSnapshot();

    // The same ranges with no orbit points at all: only the axes.
    g_curParams = clicked;
    g_curParams.axNMax = 0.0;
    ASSERT_TRUE(RunToEnd(ID_GRAPH_AX));
    EXPECT_EQ(AsRgb32(afterClickZoom), AsRgb32(m_view->CanvasSnapshot()));
}

TEST_F(MouseTest, PressDuringARunOrOutsideThePlotAreaStartsNoDrag)
{
    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX));
    for (QPoint p : {QPoint(Left() - 1, Middle().y()), QPoint(Middle().x(), Bottom() + 1), QPoint(2, 2)}) {
        Press(p);
        EXPECT_EQ(m_view->m_bDragging, FALSE);
        Release(p);
    }

    g_curParams.nxNMax = 1e12;
    ASSERT_TRUE(Send(ID_GRAPH_NX));
    ASSERT_EQ(m_view->m_bRunning, TRUE);
    const GraphParams before = g_curParams;
    Hover(Middle()); // the readout works during a run
    EXPECT_EQ(Panes()[2], "a 3.900000");
    Press(Middle());
    EXPECT_EQ(m_view->m_bDragging, FALSE);
    MoveHeld(Middle() + QPoint(40, 40));
    Release(Middle() + QPoint(40, 40));
    EXPECT_TRUE(SameBits(g_curParams, before));
    Send(ID_GRAPH_STOP);
    ASSERT_TRUE(WaitForRunEnd());
}

// The band inverts the window's pixels against red: white turns red, black
// turns cyan, and drawing it again gives every pixel back. It never enters
// the canvas.
TEST_F(MouseTest, BandInvertsThePixelsItCrossesAndErasingRestoresThem)
{
    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX));
    // A known picture under the band: white on the left, black on the right.
    const QRect field(Left() + 20, Top() + 20, 200, 150);
    PaintWindow(QRect(field.left(), field.top(), 100, field.height()), RGB(255, 255, 255));
    PaintWindow(QRect(field.left() + 100, field.top(), 100, field.height()), RGB(0, 0, 0));
    const QImage before = Screen();
    const QImage canvas = AsRgb32(m_view->CanvasSnapshot());

    const QPoint anchor(field.left() + 30, field.top() + 20);
    const QPoint corner(field.left() + 170, field.top() + 130);
    Press(anchor);
    MoveHeld(corner);
    const QImage banded = Screen();
    EXPECT_EQ(banded, WithBand(before, anchor, corner));
    int red = 0;
    int cyan = 0;
    for (int y = 0; y < banded.height(); ++y) {
        for (int x = 0; x < banded.width(); ++x) {
            red += banded.pixel(x, y) == kRed && before.pixel(x, y) == kWhite;
            cyan += banded.pixel(x, y) == kCyan && before.pixel(x, y) == kBlack;
        }
    }
    // A 140 x 110 outline, its left part over white, its right over black.
    EXPECT_EQ(red, 2 * 70 + 108);
    EXPECT_EQ(cyan, 2 * 70 + 108);

    // Moving on erases the old band: only the new one differs.
    const QPoint back(field.left() + 5, field.top() + 4);
    MoveHeld(back);
    Release(back);
    EXPECT_EQ(Screen(), WithBand(before, anchor, back));

    // The next press erases the band left on screen.
    Press(Middle());
    EXPECT_EQ(Screen(), before);
    Release(Middle());
    EXPECT_EQ(AsRgb32(m_view->CanvasSnapshot()), canvas);
}

// The client's top-left pixel is where a band's moving corner sits before
// the first move; a drag that passes through it must still erase the band
// it drew there.
TEST_F(MouseTest, DragThroughTheTopLeftPixelLeavesNoStrayBand)
{
    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX));
    const QImage before = Screen();
    const QPoint anchor(Left() + 50, Top() + 40);
    const QPoint end(Left() + 90, Top() + 70);
    Press(anchor);
    MoveHeld(QPoint(0, 0));
    MoveHeld(end);
    Release(end);
    EXPECT_EQ(Screen(), WithBand(before, anchor, end));
}

// Nothing obliges a release to come where the last move was; the band left
// on screen is the one to the release point, and the next press erases it.
TEST_F(MouseTest, ReleaseAwayFromTheLastMoveLeavesTheBandItZoomedWith)
{
    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX));
    const QImage before = Screen();
    const QPoint anchor(Left() + 50, Top() + 40);
    const QPoint moved(Left() + 120, Top() + 90);
    const QPoint released(Left() + 150, Top() + 60);
    Press(anchor);
    MoveHeld(moved);
    Release(released);
    EXPECT_EQ(Screen(), WithBand(before, anchor, released));
    EXPECT_EQ(g_curParams.nxDispXMin, WorldY(released.y()));
    EXPECT_EQ(g_curParams.nxDispXMax, WorldY(anchor.y()));
    Press(Middle());
    EXPECT_EQ(Screen(), before);
    Release(Middle());
}

// A repaint copies the canvas, which never holds the band, and a run start
// whitens the window; the view forgets the band with either: the next press
// has nothing to erase.
TEST_F(MouseTest, RepaintOrRunStartRemovesTheBandAndTheNextPressDrawsNothing)
{
    const struct {
        const char* what;
        std::function<void()> wipe;
    } wipes[] = {
        {"repaint", [this] { m_view->Invalidate(); m_view->UpdateWindow(); }},
        {"run start", [this] { ASSERT_TRUE(RunToEnd(ID_GRAPH_NX)); }},
    };
    for (const auto& w : wipes) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(RunToEnd(ID_GRAPH_NX));
        const QImage canvas = AsRgb32(m_view->CanvasSnapshot());
        Drag(QPoint(Left() + 10, Top() + 10), QPoint(Right() - 10, Bottom() - 10));
        ASSERT_NE(Screen(), canvas);
        EXPECT_EQ(AsRgb32(m_view->CanvasSnapshot()), canvas);

        w.wipe();
        EXPECT_EQ(Screen(), canvas);
        Press(Middle());
        EXPECT_EQ(m_view->m_bDragging, TRUE);
        EXPECT_EQ(Screen(), canvas);
        Release(Middle());
        m_view->Invalidate();
        m_view->UpdateWindow();
    }
}

// Back restores the set of the last run: after a zoom that is the set the
// zoomed picture was drawn with.
TEST_F(MouseTest, BackAfterAZoomRestoresThePreZoomSet)
{
    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX));
    Drag(QPoint(Left() + 10, Top() + 30), QPoint(Right() - 10, Bottom() - 60));
    ASSERT_FALSE(SameBits(g_curParams, kDefaultGraphParams));
    ASSERT_TRUE(Send(ID_PARAM_BACK));
    EXPECT_TRUE(SameBits(g_curParams, kDefaultGraphParams));
}

// Once the zoomed set has been run, it is the last run's set: the first
// back gives it, the second the set from before the zoom.
TEST_F(MouseTest, BackAfterAZoomedRunGivesItsSetThenThePreZoomSet)
{
    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX));
    Drag(QPoint(Left() + 10, Top() + 30), QPoint(Right() - 10, Bottom() - 60));
    const GraphParams zoomed = g_curParams;
    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX));
    g_curParams.nxA = 2.0; // an edit after the run, undone by back
    ASSERT_TRUE(Send(ID_PARAM_BACK));
    EXPECT_TRUE(SameBits(g_curParams, zoomed));
    ASSERT_TRUE(Send(ID_PARAM_BACK));
    EXPECT_TRUE(SameBits(g_curParams, kDefaultGraphParams));
}

} // namespace
