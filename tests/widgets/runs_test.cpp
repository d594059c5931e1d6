// Graph runs through the real view: the exact pixels a run leaves on the
// canvas, empty runs, the enabling of the run commands, stopping, the one
// completion message per run, resizing and closing during a run, the
// parameter history and the progress display.
//
// The expected pictures come from a reference written out here from the
// map's formulas (its own multiplication orders, a accumulated by addition,
// n counted as a double, truncation to pixels, rows 0 through the client
// height), laid over the axes that the same run draws when no point of it
// can land in the window (a start value of NaN).

#include "zarn_fixture.h"

#include "platform/client_widget.h"
#include "platform/frame_wnd.h"
#include "res/resource.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMainWindow>

#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// What a run should plot, worked out independently of the view's code.
struct ReferencePlot {
    std::vector<std::pair<int, int>> pixels; // every point whose row passes, as (column, row)
    long long points = 0;                    // every point computed, visible or not
    long long columns = 0;                   // a-X: values of a plotted
    double lastA = 0.0;                      // a-X: the last of them
};

// Column and row of a world point, written out from the mapping's
// definition: truncation toward zero, rows counted down from the client
// height. The cases here keep every product far inside the int range.
void AddPoint(ReferencePlot& ref, const PlotGeometry& g, int clientH, double x, double y)
{
    ++ref.points;
    const int col = static_cast<int>((x - g.originX) * g.scaleX) + g.marginX;
    const int row = clientH - static_cast<int>((y - g.originY) * g.scaleY) - g.marginY;
    if (row >= 0 && row <= clientH)
        ref.pixels.emplace_back(col, row);
}

ReferencePlot ReferenceNX(const GraphParams& p, const PlotGeometry& g, int clientH)
{
    ReferencePlot ref;
    const double a = p.nxA;
    double x = p.nxX0;
    for (double n = 0.0; n < p.nxNMax; n = n + 1.0) {
        AddPoint(ref, g, clientH, n, x);
        x = ((1.0 - x) * a) * x;
    }
    return ref;
}

ReferencePlot ReferenceAX(const GraphParams& p, const PlotGeometry& g, int clientH)
{
    ReferencePlot ref;
    for (double a = p.axAMin; a < p.axAMax; a = a + p.axAStep) {
        ++ref.columns;
        ref.lastA = a;
        double x = p.axX0;
        for (double n = 0.0; n < p.axNMax; n = n + 1.0) {
            AddPoint(ref, g, clientH, a, x);
            x = ((1.0 - x) * x) * a;
        }
    }
    return ref;
}

// Counts the private messages (WM_GRAPH_DONE is the only one the view
// gets) delivered to the view's window.
class DoneCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == ClientWidget::kPrivateMessageEvent)
            ++count;
        return false;
    }
    int count = 0;
};

GraphParams WithDefaults(void (*change)(GraphParams&))
{
    GraphParams p = kDefaultGraphParams;
    change(p);
    return p;
}

bool SameParams(const GraphParams& a, const GraphParams& b)
{
    return std::memcmp(&a, &b, sizeof(GraphParams)) == 0;
}

// An a-X run that never ends by itself: a does not advance.
GraphParams EndlessAX()
{
    return WithDefaults([](GraphParams& p) { p.axAStep = 0.0; });
}

} // namespace

class RunsTest : public ZarnFixture {
protected:
    void SetUp() override
    {
        ZarnFixture::SetUp();
        m_view->Widget()->installEventFilter(&m_done);
    }

    void TearDown() override
    {
        if (m_app)
            m_view->Widget()->removeEventFilter(&m_done);
        ZarnFixture::TearDown();
    }

    // Runs a graph with the given parameters to its end; false if it does
    // not end.
    bool RunToEnd(UINT command, const GraphParams& params)
    {
        g_curParams = params;
        if (!Send(command))
            return false;
        const bool ended = WaitForRunEnd();
        QCoreApplication::processEvents(); // anything else already posted
        return ended;
    }

    // Starts a run that goes on until stopped.
    bool StartEndless(UINT command = ID_GRAPH_AX)
    {
        if (command == ID_GRAPH_AX)
            g_curParams = EndlessAX();
        else
            g_curParams = WithDefaults([](GraphParams& p) { p.nxNMax = 1e15; });
        return Send(command) && m_view->m_bRunning == TRUE;
    }

    bool StopAndWait()
    {
        return Send(ID_GRAPH_STOP) && WaitForRunEnd();
    }

    // The canvas the same run leaves with no point in the window: its axes.
    QImage AxesOnly(UINT command, GraphParams params)
    {
        params.nxX0 = kNaN;
        params.axX0 = kNaN;
        EXPECT_TRUE(RunToEnd(command, params));
        return m_view->CanvasSnapshot();
    }

    // Every pixel of the canvas is the axes' pixel, or black where the
    // reference plots a point.
    void ExpectCanvas(const QImage& canvas, const QImage& axes, const ReferencePlot& ref)
    {
        ASSERT_EQ(canvas.size(), axes.size());
        QImage expected = axes.copy();
        for (const auto& [col, row] : ref.pixels)
            if (expected.rect().contains(col, row))
                expected.setPixel(col, row, kBlack);
        int wrong = 0;
        std::string first;
        for (int row = 0; row < canvas.height(); ++row) {
            for (int col = 0; col < canvas.width(); ++col) {
                if (canvas.pixel(col, row) == expected.pixel(col, row))
                    continue;
                if (++wrong <= 5)
                    first += " (" + std::to_string(col) + "," + std::to_string(row) + ")";
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels differing from the reference, first:" << first;
    }

    int ClientH() const { return m_view->m_rcClient.bottom - m_view->m_rcClient.top; }
    int ClientW() const { return m_view->m_rcClient.right - m_view->m_rcClient.left; }

    // Black pixels strictly inside the plot area, where the axes draw nothing.
    int BlackInsidePlotArea(const QImage& canvas) const
    {
        const PlotGeometry& g = m_view->m_geom;
        int black = 0;
        for (int row = g.marginY + 1; row < canvas.height() - g.marginY; ++row)
            for (int col = g.marginX + 1; col < canvas.width() - g.marginX; ++col)
                black += canvas.pixel(col, row) == kBlack;
        return black;
    }

    void ExpectState(bool running)
    {
        EXPECT_EQ(Enabled(ID_GRAPH_NX), !running);
        EXPECT_EQ(Enabled(ID_GRAPH_AX), !running);
        EXPECT_EQ(Enabled(ID_GRAPH_STOP), running);
        EXPECT_EQ(Enabled(ID_VIEW_REDRAW), !running);
    }

    DoneCounter m_done;
};

// ----------------------------------------------------------------- exactness

struct ExactCase {
    const char* name;
    UINT command;
    GraphParams params;
    long long points;  // worked out by hand or given for the defaults
    long long columns; // a-X only
};

TEST_F(RunsTest, RunPlotsExactlyTheReferencePixels)
{
    const ExactCase cases[] = {
        {"N-X, n max 2.5: n = 0, 1, 2", ID_GRAPH_NX,
         WithDefaults([](GraphParams& p) { p.nxNMax = 2.5; }), 3, 0},
        {"N-X defaults", ID_GRAPH_NX, kDefaultGraphParams, 10000, 0},
        // 0.001 added to 3.5 twenty times stays a hair below 3.52, so there
        // are 21 columns, the last at 3.519999999999998. Rows of values
        // outside 0.45 .. 0.7 fall in the margins or outside the window.
        {"a-X, a 3.5 to 3.52, X shown 0.45 to 0.7", ID_GRAPH_AX, WithDefaults([](GraphParams& p) {
             p.axAMin = 3.5;
             p.axAMax = 3.52;
             p.axAStep = 0.001;
             p.axNMax = 50;
             p.axDispXMin = 0.45;
             p.axDispXMax = 0.7;
         }),
         21 * 50, 21},
        {"a-X defaults", ID_GRAPH_AX, kDefaultGraphParams, 441 * 1000, 441},
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage axes = AxesOnly(c.command, c.params);
        const PlotGeometry axesGeometry = m_view->m_geom;

        ASSERT_TRUE(RunToEnd(c.command, c.params));
        const QImage canvas = m_view->CanvasSnapshot();
        const PlotGeometry& g = m_view->m_geom;
        ASSERT_EQ(canvas.size(), QSize(640, 480));
        ASSERT_EQ(std::memcmp(&g, &axesGeometry, sizeof g), 0) << "both runs must share one geometry";

        const ReferencePlot ref = c.command == ID_GRAPH_NX ? ReferenceNX(c.params, g, ClientH())
                                                           : ReferenceAX(c.params, g, ClientH());
        EXPECT_EQ(ref.points, c.points) << "the reference itself";
        EXPECT_EQ(ref.columns, c.columns) << "the reference itself";
        EXPECT_EQ(m_view->m_pointsPlotted.load(), c.points);
        ASSERT_FALSE(ref.pixels.empty());
        ExpectCanvas(canvas, axes, ref);
    }
}

TEST_F(RunsTest, DefaultAXRunReachesItsLastColumnBelowAMax)
{
    ASSERT_TRUE(RunToEnd(ID_GRAPH_AX, kDefaultGraphParams));
    const ReferencePlot ref = ReferenceAX(kDefaultGraphParams, m_view->m_geom, ClientH());
    EXPECT_EQ(ref.columns, 441);
    EXPECT_NEAR(ref.lastA, 3.93999999999995, 1e-13);
    EXPECT_LT(ref.lastA, 3.94);

    const PlotGeometry& g = m_view->m_geom;
    const int lastColumn = static_cast<int>((ref.lastA - g.originX) * g.scaleX) + g.marginX;
    const QImage canvas = m_view->CanvasSnapshot();
    int black = 0;
    for (int row = g.marginY; row <= ClientH() - g.marginY; ++row)
        black += canvas.pixel(lastColumn, row) == kBlack;
    EXPECT_GT(black, 0) << "column " << lastColumn;
}

TEST_F(RunsTest, PointsAboveTheDisplayedRangeAreDrawnUpToRowZero)
{
    // The start value is not part of the geometry: learn it first, then pick
    // the X that lands on row 0, in the top margin above the plot area. With
    // a = 0 the orbit then drops to 0, the plot area's bottom row.
    GraphParams p = WithDefaults([](GraphParams& q) {
        q.nxNMax = 3;
        q.nxA = 0.0;
    });
    const QImage axes = AxesOnly(ID_GRAPH_NX, p);
    const PlotGeometry g = m_view->m_geom;
    const int rowsAboveOrigin = ClientH() - g.marginY; // row 0
    p.nxX0 = (rowsAboveOrigin + 0.5) / g.scaleY + g.originY;

    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX, p));
    const ReferencePlot ref = ReferenceNX(p, m_view->m_geom, ClientH());
    ASSERT_EQ(ref.pixels.size(), 3u);
    ASSERT_EQ(ref.pixels[0], std::make_pair(g.marginX, 0)) << "the reference puts x[0] on row 0";
    const QImage canvas = m_view->CanvasSnapshot();
    EXPECT_EQ(canvas.pixel(g.marginX, 0), kBlack);
    ExpectCanvas(canvas, axes, ref);
}

// ---------------------------------------------------------------- empty runs

TEST_F(RunsTest, EmptyRunsDrawOnlyTheAxesAndFinish)
{
    struct EmptyCase {
        const char* name;
        UINT command;
        GraphParams params;
    };
    const EmptyCase cases[] = {
        {"N-X, n max 0", ID_GRAPH_NX, WithDefaults([](GraphParams& p) { p.nxNMax = 0; })},
        {"N-X, n max -1", ID_GRAPH_NX, WithDefaults([](GraphParams& p) { p.nxNMax = -1; })},
        {"a-X, a min = a max", ID_GRAPH_AX, WithDefaults([](GraphParams& p) { p.axAMax = p.axAMin; })},
        {"a-X, a min > a max", ID_GRAPH_AX, WithDefaults([](GraphParams& p) { std::swap(p.axAMin, p.axAMax); })},
        {"a-X, n max 0 walks all a", ID_GRAPH_AX, WithDefaults([](GraphParams& p) { p.axNMax = 0; })},
    };
    for (const EmptyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int doneBefore = m_done.count;
        ASSERT_TRUE(RunToEnd(c.command, c.params));
        EXPECT_EQ(m_done.count, doneBefore + 1);
        EXPECT_EQ(m_view->m_pointsPlotted.load(), 0);
        EXPECT_EQ(m_view->m_mode, c.command == ID_GRAPH_NX ? GRAPH_NX : GRAPH_AX);
        ExpectState(false);

        const QImage canvas = m_view->CanvasSnapshot();
        EXPECT_EQ(BlackInsidePlotArea(canvas), 0);
        int black = 0;
        for (int row = 0; row < canvas.height(); ++row)
            for (int col = 0; col < canvas.width(); ++col)
                black += canvas.pixel(col, row) == kBlack;
        EXPECT_GT(black, 0) << "the axes are drawn";
    }
}

// ------------------------------------------------------- enabling and stopping

TEST_F(RunsTest, CommandsFollowTheRunStates)
{
    // No graph yet: both runs, no stop, no redraw.
    EXPECT_TRUE(Enabled(ID_GRAPH_NX));
    EXPECT_TRUE(Enabled(ID_GRAPH_AX));
    EXPECT_FALSE(Enabled(ID_GRAPH_STOP));
    EXPECT_FALSE(Enabled(ID_VIEW_REDRAW));
    EXPECT_EQ(m_view->m_mode, GRAPH_NONE);

    for (UINT command : {ID_GRAPH_AX, ID_GRAPH_NX}) {
        SCOPED_TRACE(command == ID_GRAPH_AX ? "a-X" : "N-X");
        ASSERT_TRUE(StartEndless(command));
        ExpectState(true);
        EXPECT_FALSE(Send(ID_GRAPH_NX)) << "refused while running";
        EXPECT_FALSE(Send(ID_GRAPH_AX)) << "refused while running";
        EXPECT_FALSE(Send(ID_VIEW_REDRAW)) << "refused while running";
        EXPECT_TRUE(Enabled(ID_PARAM_SETTINGS)) << "the dialog stays available";

        ASSERT_TRUE(StopAndWait());
        ExpectState(false);
        EXPECT_EQ(m_view->m_mode, command == ID_GRAPH_AX ? GRAPH_AX : GRAPH_NX);
    }
}

TEST_F(RunsTest, StopEndsARunAndStaysSetUntilTheNextRun)
{
    ASSERT_TRUE(StartEndless());
    EXPECT_EQ(m_view->m_bStop.load(), FALSE);
    // Let it plot the same column over and over before stopping it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_view->m_pointsPlotted.load() > 5000; }, 20000));
    ASSERT_TRUE(StopAndWait());
    EXPECT_EQ(m_view->m_bStop.load(), TRUE);
    const long long plotted = m_view->m_pointsPlotted.load();
    EXPECT_GT(plotted, 5000);

    QCoreApplication::processEvents();
    EXPECT_EQ(m_view->m_bStop.load(), TRUE) << "nothing clears it before the next run";
    EXPECT_EQ(m_view->m_pointsPlotted.load(), plotted) << "nothing plotted after the stop";

    ASSERT_TRUE(StartEndless());
    EXPECT_EQ(m_view->m_bStop.load(), FALSE) << "the next run clears it";
    ASSERT_TRUE(StopAndWait());
}

TEST_F(RunsTest, StopDuringTheFirstOrbitOfAnEndlessRun)
{
    // One orbit of 10^15 points: the stop must be seen inside the orbit.
    g_curParams = WithDefaults([](GraphParams& p) {
        p.axAStep = 0.0;
        p.axNMax = 1e15;
    });
    ASSERT_TRUE(Send(ID_GRAPH_AX));
    ASSERT_TRUE(StopAndWait());
    EXPECT_LT(m_view->m_pointsPlotted.load(), 1'000'000'000'000'000LL);
    EXPECT_EQ(m_done.count, 1);
    ExpectState(false);
}

// --------------------------------------------------------------- completion

TEST_F(RunsTest, EachRunPostsItsCompletionExactlyOnce)
{
    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX, kDefaultGraphParams));
    EXPECT_EQ(m_done.count, 1);
    ASSERT_TRUE(RunToEnd(ID_GRAPH_AX, WithDefaults([](GraphParams& p) { p.axNMax = 20; })));
    EXPECT_EQ(m_done.count, 2);
    ASSERT_TRUE(StartEndless());
    ASSERT_TRUE(StopAndWait());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_done.count, 3);
}

TEST_F(RunsTest, ManyStartStopCyclesEndEveryRun)
{
    constexpr int kCycles = 50;
    for (int i = 0; i < kCycles; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(StartEndless(i % 2 == 0 ? ID_GRAPH_AX : ID_GRAPH_NX));
        ASSERT_TRUE(StopAndWait());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(m_done.count, kCycles);
    ExpectState(false);
}

// ------------------------------------------------------ resizing and closing

TEST_F(RunsTest, ResizeDuringARunGivesAFreshCanvasThatReceivesNewPoints)
{
    ASSERT_TRUE(StartEndless());
    SetClientSize(500, 360);
    ASSERT_EQ(ClientW(), 500);
    ASSERT_EQ(ClientH(), 360);
    ASSERT_EQ(m_view->m_bRunning, TRUE) << "an endless run is still going";
    EXPECT_EQ(m_view->CanvasSnapshot().size(), QSize(500, 360));

    // The orbit of a min keeps landing in the column of a min, with rows now
    // counted from the new bottom edge.
    const int column = m_view->m_geom.marginX;
    auto columnHasBlack = [&] {
        const QImage canvas = m_view->CanvasSnapshot();
        for (int row = 0; row < canvas.height(); ++row)
            if (canvas.pixel(column, row) == kBlack)
                return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(columnHasBlack, 20000));
    ASSERT_TRUE(StopAndWait());
}

TEST_F(RunsTest, ClosingDuringARunWaitsForTheWorker)
{
    ASSERT_TRUE(StartEndless());
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_view->m_pointsPlotted.load() > 0; }, 20000));
    m_view->Widget()->removeEventFilter(&m_done);
    m_app->ExitInstance(); // destroys the view while its worker plots
    m_app.reset();
    QCoreApplication::processEvents(); // a completion posted to the gone window
    EXPECT_TRUE(g_paramHistory.empty());
}

// ------------------------------------------------------------------ history

TEST_F(RunsTest, RunsRecordTheirParametersAndKeepTheirOwnCopy)
{
    ASSERT_TRUE(g_paramHistory.empty());
    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX, kDefaultGraphParams));
    EXPECT_EQ(g_paramHistory.size(), 1u);

    const GraphParams endless = EndlessAX();
    ASSERT_TRUE(StartEndless());
    EXPECT_EQ(g_paramHistory.size(), 2u);
    // Rewriting the current set during the run leaves the run's copy alone.
    g_curParams.axAStep = 0.5;
    g_curParams.axX0 = 0.25;
    EXPECT_TRUE(SameParams(m_view->m_params, endless));
    ASSERT_TRUE(StopAndWait());
    EXPECT_TRUE(SameParams(m_view->m_params, endless));

    // Back restores the set of the last run itself.
    ASSERT_TRUE(Send(ID_PARAM_BACK));
    EXPECT_TRUE(SameParams(g_curParams, endless));
    EXPECT_EQ(g_paramHistory.size(), 2u) << "back records nothing";

    const GraphParams changed = WithDefaults([](GraphParams& p) { p.nxA = 3.7; });
    ASSERT_TRUE(RunToEnd(ID_GRAPH_NX, changed));
    EXPECT_EQ(g_paramHistory.size(), 3u);
    EXPECT_TRUE(SameParams(m_view->m_params, changed)) << "the next run takes the new set";
}

// ----------------------------------------------------------------- progress

TEST_F(RunsTest, ProgressShowsWhileRunningAndHidesAfterwards)
{
    CStatusBar& bar = m_frame->m_wndStatusBar;
    bar.SetPaneText(1, "X 0.500");
    bar.SetPaneText(2, "N 12");
    bar.SetPaneText(3, "a 3.6000");
    auto* progress = m_frame->MainWindow()->findChild<QLabel*>(QStringLiteral("runProgress"));

    g_curParams = WithDefaults([](GraphParams& p) { p.axNMax = 1e15; }); // hours to finish
    ASSERT_TRUE(Send(ID_GRAPH_AX));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            progress = m_frame->MainWindow()->findChild<QLabel*>(QStringLiteral("runProgress"));
            return progress && progress->isVisible();
        },
        20000));
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->text().endsWith(QLatin1Char('%'))) << progress->text().toStdString();

    ASSERT_TRUE(StopAndWait());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(bar.GetPaneText(1), "X 0.500");
    EXPECT_EQ(bar.GetPaneText(2), "N 12");
    EXPECT_EQ(bar.GetPaneText(3), "a 3.6000");
}
