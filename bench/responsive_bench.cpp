// zarn-responsive: how the window answers while a large a-X run plots.
//
// Opens the main window with a plot area of 4000 x 3000 (the size of the
// large benchmark run) and starts a-X runs over a 2.8 .. 4.0, 3800 values of
// a: in points and in density shading with an n max large enough to keep them
// busy for a second or more, and in density shading with workload B's n max
// (20000), which ends far sooner. While each runs:
//   - every repaint of the plot area is counted (paints per second and
//     the longest gap between two); in density runs each repaint follows a
//     shading of the canvas from the counts;
//   - every 100 ms the pointer is moved to another spot of the plot area and
//     the time until the status bar's readout shows a new value is taken.
// Meant for a real X server (bench/run_responsive_bench.sh starts Xvfb):
// the pointer moves through the server, so the readout measures the whole
// way from the server's motion event to the text on screen.
//
// usage: zarn-responsive [n max]   (default 1e6)
// Not a test: figures depend on the machine and on what else runs on it.

#include "engine/model/display_settings.h"
#include "engine/model/explorer_state.h"
#include "ui/main_window.h"
#include "ui/plot_widget.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr qint64 kMoveEveryMs = 100;
constexpr qint64 kReadoutTimeoutMs = 1000;
// Workload B's n max: the large benchmark run, which a density run of the
// same size is measured against.
constexpr double kWorkloadBNMax = 20000;

// Counts the repaints of one widget, with the time each began.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const QElapsedTimer& clock) : m_clock(clock) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_times.push_back(m_clock.nsecsElapsed() / 1e6);
        return QObject::eventFilter(watched, event);
    }
    std::vector<double> m_times;

private:
    const QElapsedTimer& m_clock;
};

// The three readout panes of the status bar, as one text.
QString Readout(const MainWindow& window)
{
    QString text;
    for (int pane = 1; pane <= 3; ++pane) {
        if (const auto* label = window.statusBar()->findChild<QLabel*>(QStringLiteral("pane%1").arg(pane)))
            text += label->text() + QLatin1Char('|');
    }
    return text;
}

// Grows the window until the plot area is exactly width x height.
bool sizePlotArea(MainWindow& window, int width, int height)
{
    QWidget* plot = window.plotWidget();
    window.show();
    QCoreApplication::processEvents();
    for (int i = 0; i < 5 && (plot->width() != width || plot->height() != height); ++i) {
        window.resize(window.width() + width - plot->width(), window.height() + height - plot->height());
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    return plot->width() == width && plot->height() == height;
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// What one run showed: its length, the repaints during it and how fast the
// readout answered the pointer.
struct RunFigures {
    double ms = 0.0;
    long long points = 0;
    std::size_t repaints = 0;
    double longestGapMs = 0.0;
    std::vector<double> latencies;
    int unanswered = 0;
};

// Runs the a-X graph from params with display and measures it while it goes.
RunFigures measureRun(MainWindow& frame, ExplorerState& state, const GraphParams& params,
                      const DisplaySettings& display)
{
    PlotWidget* window = frame.plotWidget();
    QElapsedTimer clock;
    clock.start();
    PaintCounter paints(clock);
    window->installEventFilter(&paints);

    // Spots spread over the plot area, visited in turn.
    const std::vector<QPoint> spots = {{1000, 700}, {2600, 1900}, {1700, 2400}, {3300, 900}, {2100, 1300}};
    RunFigures figures;

    const double runStart = clock.nsecsElapsed() / 1e6;
    state.setParams(params);
    window->setDisplaySettings(display);
    window->startRun(GraphKind::Ax);
    const std::size_t firstPaint = paints.m_times.size();
    for (std::size_t move = 0; window->isRunning(); ++move) {
        const QString before = Readout(frame);
        QCursor::setPos(window->mapToGlobal(spots[move % spots.size()]));
        const double movedAt = clock.nsecsElapsed() / 1e6;
        // Events go on for the whole 100 ms, and past it while the readout
        // has not answered yet (up to a second).
        bool answered = false;
        for (double waited = 0.0; waited < kMoveEveryMs || (!answered && waited < kReadoutTimeoutMs);
             waited = clock.nsecsElapsed() / 1e6 - movedAt) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (!window->isRunning())
                break;
            if (!answered && Readout(frame) != before) {
                answered = true;
                figures.latencies.push_back(clock.nsecsElapsed() / 1e6 - movedAt);
            }
        }
        if (!answered && window->isRunning())
            ++figures.unanswered;
    }
    const double runEnd = clock.nsecsElapsed() / 1e6;
    window->removeEventFilter(&paints);

    std::vector<double> during(paints.m_times.begin() + static_cast<std::ptrdiff_t>(firstPaint), paints.m_times.end());
    while (!during.empty() && during.back() > runEnd)
        during.pop_back();
    figures.longestGapMs = during.empty() ? runEnd - runStart : during.front() - runStart;
    for (std::size_t i = 1; i < during.size(); ++i)
        figures.longestGapMs = std::max(figures.longestGapMs, during[i] - during[i - 1]);
    figures.ms = runEnd - runStart;
    figures.points = window->pointsPlotted();
    figures.repaints = during.size();
    return figures;
}

void printFigures(const char* title, const RunFigures& f)
{
    const double seconds = f.ms / 1000.0;
    std::printf("  %s\n", title);
    std::printf("    run               %.0f ms, %lld points\n", f.ms, f.points);
    std::printf("    repaints          %zu, %.1f per second, longest gap %.1f ms\n", f.repaints,
                seconds > 0.0 ? static_cast<double>(f.repaints) / seconds : 0.0, f.longestGapMs);
    std::printf("    readout           %zu pointer moves answered: median %.1f ms, 90%% %.1f ms, longest %.1f ms;"
                " %d unanswered\n",
                f.latencies.size(), percentile(f.latencies, 0.5), percentile(f.latencies, 0.9),
                percentile(f.latencies, 1.0), f.unanswered);
}

}  // namespace

int main(int argc, char** argv)
{
    const double nMax = argc > 1 ? std::strtod(argv[1], nullptr) : 1e6;
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    const QString platform = QGuiApplication::platformName();

    ExplorerState state;
    MainWindow frame(state);
    if (!sizePlotArea(frame, kWidth, kHeight)) {
        std::fprintf(stderr, "zarn-responsive: the plot area could not be made %dx%d\n", kWidth, kHeight);
        return 1;
    }

    GraphParams params = kDefaultGraphParams;
    params.axAMin = 2.8;
    params.axAMax = 4.0;
    params.axAStep = 1.2 / 3800;
    params.axNMax = nMax;
    params.axX0 = 0.5;
    GraphParams workloadB = params;
    workloadB.axNMax = kWorkloadBNMax;
    const DisplaySettings points{};
    const DisplaySettings density{0, Shading::Density, false};

    std::printf("zarn-responsive: platform %s, client %dx%d, a-X 2.8..4.0, 3800 a\n", qPrintable(platform), kWidth,
                kHeight);
    char title[96];
    std::snprintf(title, sizeof title, "points, n max %g", nMax);
    printFigures(title, measureRun(frame, state, params, points));
    std::snprintf(title, sizeof title, "density, n max %g", nMax);
    printFigures(title, measureRun(frame, state, params, density));
    std::snprintf(title, sizeof title, "density, n max %g (workload B)", kWorkloadBNMax);
    printFigures(title, measureRun(frame, state, workloadB, density));
    if (platform != QLatin1String("xcb"))
        std::printf("  (not on a real X server: the pointer may not move, so the readout may not answer)\n");
    return 0;
}
