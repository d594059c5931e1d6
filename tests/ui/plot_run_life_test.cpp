// A run's life in the plot widget, seen from outside: an idle window has no
// timer going and paints nothing; a run whose worker cannot start records
// nothing and says it is not running; a stop in the middle of an a-X run
// leaves no line of the exponent across the columns it never reached; and
// no window size makes a canvas larger than the largest picture.
//
// Names of tests that start runs hold "Run": the ThreadSanitizer pass picks
// them by that.

#include "plot_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

#include <set>
#include <stdexcept>
#include <system_error>

namespace {

constexpr QRgb kRed = 0xFFFF0000u;

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
    int paints = 0;
};

bool anyTimerActive(const QObject& object)
{
    for (const QTimer* timer : object.findChildren<QTimer*>())
        if (timer->isActive())
            return true;
    return false;
}

class PlotRunLife : public PlotFixture {};

}  // namespace

// Before the first run and after each run ends (by itself or stopped), no
// timer of the plot goes and nothing repaints it: an idle window sleeps.
// While a run goes the picture is shown as it grows.
TEST_F(PlotRunLife, IdleWindowSleepsBeforeAndAfterEachRun)
{
    PaintCounter counter;
    m_plot->installEventFilter(&counter);
    auto expectAsleep = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(anyTimerActive(*m_plot));
        counter.paints = 0;
        QTest::qWait(300);
        EXPECT_EQ(counter.paints, 0);
    };
    expectAsleep("before any run");

    ASSERT_TRUE(runToEnd(GraphKind::Ax, kDefaultGraphParams));
    expectAsleep("after a run that ended");

    GraphParams endless = kDefaultGraphParams;
    endless.axAStep = 1e-300;  // never leaves a min: goes on until stopped
    m_state.setParams(endless);
    m_plot->startRun(GraphKind::Ax);
    ASSERT_TRUE(m_plot->isRunning());
    EXPECT_TRUE(anyTimerActive(*m_plot));
    counter.paints = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints >= 2; }, 5000)) << "the growing picture is shown";
    ASSERT_TRUE(stopAndWait());
    QCoreApplication::processEvents();
    expectAsleep("after a stopped run");
    m_plot->removeEventFilter(&counter);
}

namespace {

// A plot whose worker thread can never be had.
class NoWorkerPlot : public PlotWidget {
public:
    using PlotWidget::PlotWidget;

protected:
    std::jthread startWorker(std::function<void(std::stop_token)>) override
    {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
};

}  // namespace

// A run whose worker cannot start: a warning, nothing in the history, and
// the window told that no run goes (so that its commands, the redraw among
// them, follow the axes now on the canvas); nothing is left waking.
TEST(PlotWorkerStart, ARunWhoseWorkerCannotStartRecordsNothingAndSaysSo)
{
    ExplorerState state;
    NoWorkerPlot plot(state);
    plot.resize(400, 300);
    plot.show();
    QCoreApplication::processEvents();
    QSignalSpy running(&plot, &PlotWidget::runningChanged);
    QSignalSpy history(&state, &ExplorerState::historyChanged);
    int warnings = 0;
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [&warnings] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++warnings;
            box->accept();
        }
    });
    dismiss.start(10);

    for (GraphKind kind : {GraphKind::Ax, GraphKind::Nx}) {
        SCOPED_TRACE(kind == GraphKind::Ax ? "a-X" : "N-X");
        running.clear();
        plot.startRun(kind);
        EXPECT_FALSE(plot.isRunning());
        EXPECT_EQ(plot.graphKind(), kind) << "the canvas shows this graph's axes";
        ASSERT_EQ(running.count(), 1);
        EXPECT_FALSE(running.at(0).at(0).toBool());
        EXPECT_FALSE(anyTimerActive(plot));
    }
    dismiss.stop();
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(history.count(), 0);
    EXPECT_EQ(state.history().size(), 0);
    EXPECT_FALSE(state.canBack());
}

// Stopped in the middle of an a-X run with one a per pixel column, the
// exponent's red line lies only over columns the run reached -- those that
// hold its points -- and never bridges the columns between its fronts.
TEST_F(PlotRunLife, LyapunovLineAfterAStopInTheMiddleOfARunBridgesNothing)
{
    GraphParams p = kDefaultGraphParams;
    p.axAMin = 3.6;
    p.axAMax = 4.0;
    p.axNMax = 5e6;  // long enough to stop in the middle
    const PlotGeometry g = expectedGeometry(GraphKind::Ax, p, "1.0");
    p.axAStep = 1.0 / g.scaleX;  // one a per plot-area column
    DisplaySettings exponent;
    exponent.lyapunov = true;
    m_plot->setDisplaySettings(exponent);
    m_state.setParams(p);
    m_plot->startRun(GraphKind::Ax);
    auto redIn = [](const QImage& picture) {
        std::set<int> columns;
        for (int row = 0; row < picture.height(); ++row)
            for (int col = 0; col < picture.width(); ++col)
                if (picture.pixel(col, row) == kRed)
                    columns.insert(col);
        return columns;
    };
    // Two blocks of orbits' exponents: on two cores, one from each end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return redIn(m_plot->picture()).size() >= 60; }, 60000));
    ASSERT_TRUE(m_plot->isRunning()) << "the run ended before it could be stopped in the middle";
    ASSERT_TRUE(stopAndWait());

    const QImage picture = m_plot->picture();
    const std::set<int> red = redIn(picture);
    std::set<int> reached;
    const QRect plotArea(g.marginX, g.marginY, 640 - 2 * g.marginX, 480 - 2 * g.marginY);
    for (int col = plotArea.left(); col <= plotArea.right(); ++col)
        for (int row = plotArea.top(); row <= plotArea.bottom(); ++row)
            if (picture.pixel(col, row) == kBlack)
                reached.insert(col);
    ASSERT_FALSE(red.empty());
    EXPECT_LT(reached.size(), static_cast<std::size_t>(plotArea.width()) - 10) << "stopped in the middle";
    for (int col : red)
        EXPECT_TRUE(reached.count(col)) << "red in column " << col << ", which holds no point of the run";
    EXPECT_EQ(shown(), picture);
}

// However large the window, the canvas is at most 16384 pixels on a side:
// the part of the window beyond it shows white.
TEST_F(PlotRunLife, CanvasOfAnyWindowAndItsRunIsAtMost16384PixelsASide)
{
    showAtSize(17000, 60);
    ASSERT_EQ(m_plot->size(), QSize(17000, 60)) << "the platform would not make the window this wide";
    EXPECT_EQ(m_plot->picture().size(), QSize(16384, 60));
    GraphParams p = kDefaultGraphParams;
    p.axNMax = 10;
    ASSERT_TRUE(runToEnd(GraphKind::Ax, p));
    EXPECT_EQ(m_plot->picture().size(), QSize(16384, 60));
    showAtSize(300, 17000);
    ASSERT_EQ(m_plot->size(), QSize(300, 17000));
    EXPECT_EQ(m_plot->picture().size(), QSize(300, 16384));
}
