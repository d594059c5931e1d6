// orbit-panel-bench: how long one update of the orbit panel takes on one
// core -- the orbit's values and its histogram computed, and one view drawn
// at a panel's size -- for 10^4 steps and 10^5 histogram iterates, the
// largest steps the panel offers. Prints the median and the slowest of many
// updates, for each view, with a's spread over the chaotic range so that
// every update draws a different orbit. Not a test: nothing is checked.
//
//   orbit-panel-bench [WIDTHxHEIGHT] [UPDATES]   (default 480x360, 200)

#include "engine/orbit/orbit_views.h"

#include <QFont>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-28s median %7.3f ms   slowest %7.3f ms\n", what, times[times.size() / 2], times.back());
}

}  // namespace

int main(int argc, char** argv)
{
    int width = 480;
    int height = 360;
    int updates = 200;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2)
        return 2;
    if (argc > 2)
        updates = std::max(1, std::atoi(argv[2]));
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    const QFont font = QGuiApplication::font();

    OrbitRequest request;
    request.options.steps = kMaxOrbitSteps;
    request.nMax = 1e5;
    const OrbitView views[] = {OrbitView::Cobweb, OrbitView::Series, OrbitView::Histogram};
    const char* names[] = {"cobweb (values + drawing)", "series (values + drawing)", "histogram (all + drawing)"};
    std::printf("orbit panel updates: %d steps, %.0f histogram iterates, %dx%d, %d updates each\n",
                request.options.steps, request.nMax, width, height, updates);
    for (int v = 0; v < 3; ++v) {
        std::vector<double> computing;
        std::vector<double> whole;
        for (int i = 0; i < updates; ++i) {
            request.a = 3.6 + 0.4 * i / updates;
            const Clock::time_point start = Clock::now();
            const OrbitData data = computeOrbit(request, views[v] == OrbitView::Histogram);
            computing.push_back(msSince(start));
            const OrbitPicture picture = drawOrbitView(views[v], data, QSize(width, height), font);
            whole.push_back(msSince(start));
            if (picture.image.isNull())
                return 1;
        }
        report(views[v] == OrbitView::Histogram ? "  computing, with histogram" : "  computing the values", computing);
        report(names[v], whole);
    }
    return 0;
}
