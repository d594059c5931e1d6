/*
 * Runs the numpy a-X script as a child process and reads back its timing, point count and picture
 * digest, and times the bare N-X chain in this process, giving other code two reference figures.
 */
#include "bench_references.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace {
// The chain's last x is stored here so the timed loop's result is used and the loop cannot be
// removed.
volatile double g_sink;
}

NumpyTiming runNumpyAx(int width, int height, const PlotGeometry& g, double aMin, double aMax, double aStep,
                       double nMax, double x0, int repeats)
{
    const char* python = std::getenv("ZARN_PYTHON");
    char command[1024];
    std::snprintf(command, sizeof command,
                  "%s %s/numpy_ax.py %d %d %d %d %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %d",
                  python != nullptr ? python : "/usr/bin/python3", ZARN_BENCH_DIR, width, height, g.marginX, g.marginY,
                  double(g.originX), g.scaleX, double(g.originY), g.scaleY, aMin, aMax, aStep, nMax, x0, repeats);
    NumpyTiming r;
    FILE* pipe = popen(command, "r");
    if (pipe == nullptr)
        return r;
    r.ok = std::fscanf(pipe, "%lf %" SCNu64 " %" SCNu64 " %" SCNu64, &r.seconds, &r.points, &r.digest.count,
                       &r.digest.sum) == 4;
    // The pipe is closed even when parsing fails; ok needs all four fields read and a zero exit
    // status.
    r.ok = pclose(pipe) == 0 && r.ok;
    return r;
}

double bareChainSeconds(double a, double x0, double nMax)
{
    const auto start = std::chrono::steady_clock::now();
    double x = x0;
    const auto steps = static_cast<std::uint64_t>(nMax);
    for (std::uint64_t i = 0; i < steps; ++i)
        x = ((1.0 - x) * a) * x;
    g_sink = x;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
