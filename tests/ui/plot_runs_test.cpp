// Graph runs in the plot widget: the exact pixels a run leaves on the canvas,
// empty runs, starting and stopping, the one completion per run, resizing
// and closing during a run, the parameter history, progress and what the
// progress counts toward.
//
// The expected pictures come from a reference written out from the map's
// formulas (plot_reference.h), laid over the axes that the same run draws
// when no point of it can land in the window (a start value of NaN).
//
// Every name here holds "Run": the ThreadSanitizer pass picks the tests
// that start runs by that.

#include "engine/frame/plot_surface.h"
#include "engine/run/orbit_run.h"
#include "plot_fixture.h"
#include "plot_reference.h"

#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

class PlotRuns : public PlotFixture {
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        m_runningSpy = std::make_unique<QSignalSpy>(m_plot.get(), &PlotWidget::runningChanged);
        m_progressSpy = std::make_unique<QSignalSpy>(m_plot.get(), &PlotWidget::progressChanged);
        m_readoutSpy = std::make_unique<QSignalSpy>(m_plot.get(), &PlotWidget::readoutChanged);
    }

    void TearDown() override
    {
        m_runningSpy.reset();
        m_progressSpy.reset();
        m_readoutSpy.reset();
        PlotFixture::TearDown();
    }

    // Completions handled so far: runningChanged(false).
    int completions() const
    {
        int n = 0;
        for (const QList<QVariant>& args : *m_runningSpy)
            n += !args.at(0).toBool();
        return n;
    }

    // Starts a run that goes on until stopped.
    bool startEndless(GraphKind kind = GraphKind::Ax)
    {
        m_state.setParams(kind == GraphKind::Ax ? endlessAx() : withDefaults([](GraphParams& p) { p.nxNMax = 1e15; }));
        m_plot->startRun(kind);
        return m_plot->isRunning();
    }

    // Every pixel of the canvas is the axes' pixel, or black where the
    // reference plots a point.
    static void expectCanvas(const QImage& canvas, const QImage& axes, const ReferencePlot& ref)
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

    // Black pixels strictly inside the plot area, where the axes draw nothing.
    static int blackInsidePlotArea(const QImage& canvas, const PlotGeometry& g)
    {
        int black = 0;
        for (int row = g.marginY + 1; row < canvas.height() - g.marginY; ++row)
            for (int col = g.marginX + 1; col < canvas.width() - g.marginX; ++col)
                black += canvas.pixel(col, row) == kBlack;
        return black;
    }

    // Whether a plotted point shows in a column of the plot area, in its
    // rows strictly between the edges (the axes draw nothing there).
    static bool plotAreaColumnHasBlack(const QImage& canvas, int column, const PlotGeometry& g)
    {
        for (int row = g.marginY + 1; row < canvas.height() - g.marginY; ++row)
            if (canvas.pixel(column, row) == kBlack)
                return true;
        return false;
    }

    // The readout's texts at a pixel, or empty when none is reported there.
    std::vector<std::string> readoutAt(QPoint p)
    {
        const qsizetype before = m_readoutSpy->count();
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(m_plot->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(m_plot.get(), &move);
        if (m_readoutSpy->count() == before)
            return {};
        const QList<QVariant> args = m_readoutSpy->last();
        return {args.at(0).toString().toStdString(), args.at(1).toString().toStdString(),
                args.at(2).toString().toStdString()};
    }

    std::unique_ptr<QSignalSpy> m_runningSpy;
    std::unique_ptr<QSignalSpy> m_progressSpy;
    std::unique_ptr<QSignalSpy> m_readoutSpy;
};

}  // namespace

// ----------------------------------------------------------------- exactness

TEST_F(PlotRuns, RunPlotsExactlyTheReferencePixels)
{
    struct ExactCase {
        const char* name;
        GraphKind kind;
        GraphParams params;
        const char* topLabel;  // the vertical axis's upper end, as its label shows it
        long long points;      // worked out by hand or given for the defaults
        long long columns;     // a-X only
    };
    const ExactCase cases[] = {
        {"N-X, n max 2.5: n = 0, 1, 2", GraphKind::Nx, withDefaults([](GraphParams& p) { p.nxNMax = 2.5; }), "1.0", 3,
         0},
        {"N-X defaults", GraphKind::Nx, kDefaultGraphParams, "1.0", 10000, 0},
        // 0.001 added to 3.5 twenty times stays a hair below 3.52, so there
        // are 21 columns, the last at 3.519999999999998. Rows of values
        // outside 0.45 .. 0.7 fall in the margins or outside the window.
        {"a-X, a 3.5 to 3.52, X shown 0.45 to 0.7", GraphKind::Ax, withDefaults([](GraphParams& p) {
             p.axAMin = 3.5;
             p.axAMax = 3.52;
             p.axAStep = 0.001;
             p.axNMax = 50;
             p.axDispXMin = 0.45;
             p.axDispXMax = 0.7;
         }),
         "0.70", 21 * 50, 21},
        {"a-X defaults", GraphKind::Ax, kDefaultGraphParams, "1.0", 441 * 1000, 441},
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage axes = axesPicture(c.kind, c.params);

        ASSERT_TRUE(runToEnd(c.kind, c.params));
        EXPECT_EQ(m_plot->graphKind(), c.kind);
        const QImage canvas = m_plot->picture();
        ASSERT_EQ(canvas.size(), QSize(640, 480));

        const PlotGeometry g = expectedGeometry(c.kind, c.params, c.topLabel);
        const ReferencePlot ref =
            c.kind == GraphKind::Nx ? referenceNx(c.params, g, 480) : referenceAx(c.params, g, 480);
        EXPECT_EQ(ref.points, c.points) << "the reference itself";
        EXPECT_EQ(ref.columns, c.columns) << "the reference itself";
        EXPECT_EQ(m_plot->pointsPlotted(), c.points);
        ASSERT_FALSE(ref.pixels.empty());
        expectCanvas(canvas, axes, ref);
    }
}

TEST_F(PlotRuns, DefaultAxRunReachesItsLastColumnBelowAMax)
{
    ASSERT_TRUE(runToEnd(GraphKind::Ax, kDefaultGraphParams));
    const PlotGeometry g = expectedGeometry(GraphKind::Ax, kDefaultGraphParams, "1.0");
    const ReferencePlot ref = referenceAx(kDefaultGraphParams, g, 480);
    EXPECT_EQ(ref.columns, 441);
    EXPECT_NEAR(ref.lastA, 3.93999999999995, 1e-13);
    EXPECT_LT(ref.lastA, 3.94);

    const int lastColumn = static_cast<int>((ref.lastA - g.originX) * g.scaleX) + g.marginX;
    const QImage canvas = m_plot->picture();
    int black = 0;
    for (int row = g.marginY; row <= 480 - g.marginY; ++row)
        black += canvas.pixel(lastColumn, row) == kBlack;
    EXPECT_GT(black, 0) << "column " << lastColumn;
}

TEST_F(PlotRuns, PointsAboveTheDisplayedRangeAreDrawnUpToRowZeroInARun)
{
    // The X that lands on row 0, in the top margin above the plot area. With
    // a = 0 the orbit then drops to 0, the plot area's bottom row.
    GraphParams p = withDefaults([](GraphParams& q) {
        q.nxNMax = 3;
        q.nxA = 0.0;
    });
    const QImage axes = axesPicture(GraphKind::Nx, p);
    const PlotGeometry g = expectedGeometry(GraphKind::Nx, p, "1.0");
    const int rowsAboveOrigin = 480 - g.marginY;  // row 0
    p.nxX0 = (rowsAboveOrigin + 0.5) / g.scaleY + g.originY;

    ASSERT_TRUE(runToEnd(GraphKind::Nx, p));
    const ReferencePlot ref = referenceNx(p, g, 480);
    ASSERT_EQ(ref.pixels.size(), 3u);
    ASSERT_EQ(ref.pixels[0], std::make_pair(g.marginX, 0)) << "the reference puts x[0] on row 0";
    const QImage canvas = m_plot->picture();
    EXPECT_EQ(canvas.pixel(g.marginX, 0), kBlack);
    expectCanvas(canvas, axes, ref);
}

// ---------------------------------------------------------------- empty runs

TEST_F(PlotRuns, EmptyRunsDrawOnlyTheAxesAndFinish)
{
    struct EmptyCase {
        const char* name;
        GraphKind kind;
        GraphParams params;
    };
    const EmptyCase cases[] = {
        {"N-X, n max 0", GraphKind::Nx, withDefaults([](GraphParams& p) { p.nxNMax = 0; })},
        {"N-X, n max -1", GraphKind::Nx, withDefaults([](GraphParams& p) { p.nxNMax = -1; })},
        {"a-X, a min = a max", GraphKind::Ax, withDefaults([](GraphParams& p) { p.axAMax = p.axAMin; })},
        {"a-X, a min > a max", GraphKind::Ax, withDefaults([](GraphParams& p) { std::swap(p.axAMin, p.axAMax); })},
        {"a-X, n max 0 walks all a", GraphKind::Ax, withDefaults([](GraphParams& p) { p.axNMax = 0; })},
    };
    // A picture full of points first: the empty runs must whiten it.
    ASSERT_TRUE(runToEnd(GraphKind::Nx, kDefaultGraphParams));
    for (const EmptyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = completions();
        ASSERT_TRUE(runToEnd(c.kind, c.params));
        EXPECT_EQ(completions(), before + 1);
        EXPECT_EQ(m_plot->pointsPlotted(), 0);
        EXPECT_EQ(m_plot->graphKind(), c.kind);
        EXPECT_FALSE(m_plot->isRunning());

        const QImage canvas = m_plot->picture();
        EXPECT_EQ(blackInsidePlotArea(canvas, expectedGeometry(c.kind, c.params, "1.0")), 0);
        int black = 0;
        for (int row = 0; row < canvas.height(); ++row)
            for (int col = 0; col < canvas.width(); ++col)
                black += canvas.pixel(col, row) == kBlack;
        EXPECT_GT(black, 0) << "the axes are drawn";
    }
}

// ------------------------------------------------------- running and stopping

TEST_F(PlotRuns, RunStateAndGraphKindFollowStartAndStop)
{
    EXPECT_FALSE(m_plot->isRunning());
    EXPECT_EQ(m_plot->graphKind(), GraphKind::None);

    for (GraphKind kind : {GraphKind::Ax, GraphKind::Nx}) {
        SCOPED_TRACE(kind == GraphKind::Ax ? "a-X" : "N-X");
        m_runningSpy->clear();
        ASSERT_TRUE(startEndless(kind));
        EXPECT_EQ(m_plot->graphKind(), kind);
        ASSERT_EQ(m_runningSpy->count(), 1);
        EXPECT_TRUE(m_runningSpy->at(0).at(0).toBool());

        ASSERT_TRUE(stopAndWait());
        EXPECT_FALSE(m_plot->isRunning());
        EXPECT_EQ(m_plot->graphKind(), kind);
        ASSERT_EQ(m_runningSpy->count(), 2);
        EXPECT_FALSE(m_runningSpy->at(1).at(0).toBool());
    }
}

// A start while a run goes stops that run first; only the new run's
// completion is reported, and its picture is the new run's alone.
TEST_F(PlotRuns, StartDuringARunReplacesIt)
{
    ASSERT_TRUE(startEndless(GraphKind::Ax));
    const GraphParams nx = withDefaults([](GraphParams& p) { p.nxNMax = 500; });
    m_state.setParams(nx);
    m_plot->startRun(GraphKind::Nx);
    ASSERT_TRUE(waitForRunEnd());
    QCoreApplication::processEvents();
    EXPECT_EQ(completions(), 1);
    EXPECT_EQ(m_plot->graphKind(), GraphKind::Nx);
    EXPECT_EQ(m_plot->pointsPlotted(), 500);
    const QImage canvas = m_plot->picture();
    expectCanvas(canvas, axesPicture(GraphKind::Nx, nx),
                 referenceNx(nx, expectedGeometry(GraphKind::Nx, nx, "1.0"), 480));
}

TEST_F(PlotRuns, StopEndsARunAndNothingIsPlottedAfterIt)
{
    ASSERT_TRUE(startEndless());
    // Let it plot the column of a min before stopping it.
    const PlotGeometry g = expectedGeometry(GraphKind::Ax, endlessAx(), "1.0");
    ASSERT_TRUE(QTest::qWaitFor([&] { return plotAreaColumnHasBlack(m_plot->picture(), g.marginX, g); }, 20000));
    ASSERT_TRUE(stopAndWait());
    const long long plotted = m_plot->pointsPlotted();
    EXPECT_GT(plotted, 0);
    EXPECT_EQ(plotted % 1000, 0) << "whole orbits of 1000 points";
    const QImage picture = m_plot->picture();

    QTest::qWait(50);
    EXPECT_EQ(m_plot->pointsPlotted(), plotted) << "nothing plotted after the stop";
    EXPECT_EQ(m_plot->picture(), picture) << "nothing plotted after the stop";

    ASSERT_TRUE(startEndless());
    EXPECT_EQ(m_plot->pointsPlotted(), 0) << "the next run counts from nothing";
    ASSERT_TRUE(stopAndWait());
}

// The count covers the running graph too, not only the last one.
TEST_F(PlotRuns, PointsPlottedCountsWhileARunGoes)
{
    ASSERT_TRUE(startEndless());
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_plot->pointsPlotted() > 5000; }, 10000))
        << "still " << m_plot->pointsPlotted() << " while running";
    EXPECT_TRUE(m_plot->isRunning());
    ASSERT_TRUE(stopAndWait());
    EXPECT_GT(m_plot->pointsPlotted(), 5000);
}

TEST_F(PlotRuns, StopDuringTheFirstOrbitOfAnEndlessRun)
{
    // One orbit of 10^15 points: the stop must be seen inside the orbit. A
    // chaotic a, since a settled orbit ends early and adds its points at once.
    m_state.setParams(withDefaults([](GraphParams& p) {
        p.axAMin = 3.9;
        p.axAStep = 0.0;
        p.axNMax = 1e15;
    }));
    m_plot->startRun(GraphKind::Ax);
    ASSERT_TRUE(stopAndWait());
    EXPECT_LT(m_plot->pointsPlotted(), 1'000'000'000'000'000LL);
    EXPECT_EQ(completions(), 1);
    EXPECT_FALSE(m_plot->isRunning());
}

// --------------------------------------------------------------- completion

TEST_F(PlotRuns, EachRunReportsItsCompletionExactlyOnce)
{
    auto endsOfProgress = [this] {
        int n = 0;
        for (const QList<QVariant>& args : *m_progressSpy)
            n += args.at(0).toInt() == -1;
        return n;
    };
    ASSERT_TRUE(runToEnd(GraphKind::Nx, kDefaultGraphParams));
    EXPECT_EQ(completions(), 1);
    EXPECT_EQ(endsOfProgress(), 1);
    ASSERT_TRUE(runToEnd(GraphKind::Ax, withDefaults([](GraphParams& p) { p.axNMax = 20; })));
    EXPECT_EQ(completions(), 2);
    EXPECT_EQ(endsOfProgress(), 2);
    ASSERT_TRUE(startEndless());
    ASSERT_TRUE(stopAndWait());
    QCoreApplication::processEvents();
    EXPECT_EQ(completions(), 3);
    EXPECT_EQ(endsOfProgress(), 3);
    for (const QList<QVariant>& args : *m_progressSpy) {
        const int permille = args.at(0).toInt();
        EXPECT_TRUE(permille == -1 || (0 <= permille && permille <= 1000)) << permille;
    }
}

TEST_F(PlotRuns, ManyStartStopCyclesEndEveryRun)
{
    constexpr int kCycles = 50;
    for (int i = 0; i < kCycles; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(startEndless(i % 2 == 0 ? GraphKind::Ax : GraphKind::Nx));
        ASSERT_TRUE(stopAndWait());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(completions(), kCycles);
    EXPECT_FALSE(m_plot->isRunning());
}

// ------------------------------------------------------ resizing and closing

// A resize during a run gives a white canvas of the new size; the run goes
// on with the geometry it started with, its later points landing on the new
// canvas with their rows counted from its new bottom edge.
TEST_F(PlotRuns, ResizeDuringARunGivesAFreshCanvasThatReceivesNewPoints)
{
    ASSERT_TRUE(startEndless());
    const GraphParams p = endlessAx();
    const PlotGeometry g = expectedGeometry(GraphKind::Ax, p, "1.0");  // laid out at 640 x 480
    showAtSize(500, 360);
    ASSERT_EQ(m_plot->size(), QSize(500, 360));
    ASSERT_TRUE(m_plot->isRunning()) << "an endless run is still going";
    EXPECT_EQ(m_plot->picture().size(), QSize(500, 360));

    // The orbit of a min, plotted again and again: no axes, only its points.
    ReferencePlot ref;
    addAxOrbit(ref, p, g, 360, p.axAMin);
    ASSERT_FALSE(ref.pixels.empty());
    const QImage expected = whiteWith(QSize(500, 360), ref);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_plot->picture() == expected; }, 20000));
    ASSERT_TRUE(stopAndWait());
    const QImage canvas = m_plot->picture();
    int wrong = 0;
    for (int row = 0; row < 360; ++row)
        for (int col = 0; col < 500; ++col)
            wrong += canvas.pixel(col, row) != expected.pixel(col, row);
    EXPECT_EQ(wrong, 0);
}

// Destroying the widget while its worker plots stops the worker and waits
// for it before the canvas goes; a completion still on its way finds no
// widget and does nothing.
TEST_F(PlotRuns, ClosingDuringARunWaitsForTheWorker)
{
    ASSERT_TRUE(startEndless());
    const PlotGeometry g = expectedGeometry(GraphKind::Ax, endlessAx(), "1.0");
    ASSERT_TRUE(QTest::qWaitFor([&] { return plotAreaColumnHasBlack(m_plot->picture(), g.marginX, g); }, 20000));
    QPointer<PlotWidget> guard(m_plot.get());
    m_runningSpy.reset();
    m_progressSpy.reset();
    m_readoutSpy.reset();
    m_plot.reset();
    EXPECT_TRUE(guard.isNull());
    QCoreApplication::processEvents();
    QTest::qWait(50);
    EXPECT_EQ(m_state.history().size(), 1) << "the state outlives the widget untouched";
    EXPECT_TRUE(sameBits(m_state.params(), endlessAx()));
}

// ------------------------------------------------------------------ history

TEST_F(PlotRuns, RunsRecordTheirParametersAndKeepTheirOwnCopy)
{
    ASSERT_EQ(m_state.history().size(), 0);
    ASSERT_TRUE(runToEnd(GraphKind::Nx, kDefaultGraphParams));
    EXPECT_EQ(m_state.history().size(), 1);

    const GraphParams endless = endlessAx();
    ASSERT_TRUE(startEndless());
    EXPECT_EQ(m_state.history().size(), 2);
    // Rewriting the current set during the run leaves the run's copy alone:
    // the readout still shows the run's n max.
    GraphParams changed = endless;
    changed.axNMax = 77;
    changed.axX0 = 0.25;
    m_state.setParams(changed);
    const PlotGeometry g = expectedGeometry(GraphKind::Ax, endless, "1.0");
    const QPoint inside(g.marginX + 50, 480 - g.marginY - 50);
    std::vector<std::string> texts = readoutAt(inside);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "N 1000");
    ASSERT_TRUE(stopAndWait());
    texts = readoutAt(inside);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "N 1000");

    // Back restores the set of the last run itself.
    ASSERT_TRUE(m_state.back());
    EXPECT_TRUE(sameBits(m_state.params(), endless));
    EXPECT_EQ(m_state.history().size(), 2) << "back records nothing";

    const GraphParams nx = withDefaults([](GraphParams& p) { p.nxA = 3.7; });
    ASSERT_TRUE(runToEnd(GraphKind::Nx, nx));
    EXPECT_EQ(m_state.history().size(), 3);
    texts = readoutAt(inside);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], "a 3.700000") << "the next run takes the new set";
}

// ----------------------------------------------------------------- progress

// While a run goes its share done is reported in thousandths; its end is
// reported as -1, and none of it touches the readout.
TEST_F(PlotRuns, ProgressIsReportedWhileRunningAndEndsWithMinusOne)
{
    m_state.setParams(withDefaults([](GraphParams& p) { p.axNMax = 1e15; }));  // hours to finish
    m_plot->startRun(GraphKind::Ax);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_progressSpy->isEmpty(); }, 20000));
    EXPECT_TRUE(m_plot->isRunning());
    ASSERT_TRUE(stopAndWait());
    ASSERT_GE(m_progressSpy->count(), 2);
    EXPECT_EQ(m_progressSpy->last().at(0).toInt(), -1);
    for (qsizetype i = 0; i + 1 < m_progressSpy->count(); ++i) {
        const int permille = m_progressSpy->at(i).at(0).toInt();
        EXPECT_GE(permille, 0);
        EXPECT_LE(permille, 1000);
    }
    EXPECT_EQ(m_readoutSpy->count(), 0);
}

// What a run's progress counts toward: every point of the N-X orbit, every
// a value the a-X loop visits (rounding makes the defaults' 3.5 .. 3.94 in
// steps of 0.001 441 values, not 440), and nothing for a run that ends only
// when stopped.
TEST(PlotRunProgressTotal, CountsWhatTheRunVisits)
{
    struct Case {
        const char* name;
        GraphKind kind;
        GraphParams params;
        std::uint64_t total;
    };
    const Case cases[] = {
        {"N-X defaults", GraphKind::Nx, kDefaultGraphParams, 10000},
        {"N-X, n max 2.5", GraphKind::Nx, withDefaults([](GraphParams& p) { p.nxNMax = 2.5; }), 3},
        {"N-X, n max beyond 2^53", GraphKind::Nx, withDefaults([](GraphParams& p) { p.nxNMax = 1e16; }), 0},
        {"a-X defaults", GraphKind::Ax, kDefaultGraphParams, 441},
        {"a-X, a 3.5 to 3.52", GraphKind::Ax, withDefaults([](GraphParams& p) { p.axAMax = 3.52; }), 21},
        {"a-X, a min > a max", GraphKind::Ax, withDefaults([](GraphParams& p) { std::swap(p.axAMin, p.axAMax); }), 0},
        {"a-X, a step 0", GraphKind::Ax, endlessAx(), 0},
    };
    FixedPlotSurfaces nowhere(PlotSurfaces{});
    for (const Case& c : cases) {
        RunRequest request;
        request.kind = c.kind;
        request.params = c.params;
        const OrbitRun run(request, nowhere);
        EXPECT_EQ(run.progressTotal(), c.total) << c.name;
    }
}
