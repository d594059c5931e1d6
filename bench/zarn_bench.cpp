// zarn-bench: whole graph runs through the program's own engine, as
// zarn-render makes them, against a plain scalar loop of the same
// computation and plotting.
//
// For each workload: the program's run is timed from its start (whitening,
// geometry, axes, every point); the reference loop is timed alone. Both
// pictures are hashed: the program's canvas, and the reference's points
// drawn over the axes that the same run draws without points. The hashes
// must agree.
//
// Workload B also gets a table of the display settings: the program's run as
// points, as density (counted, then shaded) and as density with the Lyapunov
// exponent and its curve, against the scalar loop that paints and one that
// counts the same points into a plain array; the program's counts must equal
// that loop's, cell for cell.
//
// Workloads D (a-X orbits that nearly all settle, n max 200000) and E (the
// N-X orbit of a period-4 a, n max 2e8) time the early end of orbits that
// repeat exactly; Bc is B's chaotic part, where nothing repeats. numpy is
// left out of D and Bc (it would take minutes).
//
// Workload Bdd is B as a deep run (double-double orbits, ax_orbit_run.h),
// forced by a min carrying digits beyond its double (1e-20 more): timed
// against B in doubles, the two taking turns. Its picture is not the
// doubles' one (chaotic orbits part at once), so there is no hash to match.
//
// usage: zarn-bench [A] [B] [C] [D] [E] [Bc] [Bdd]   (default: all)
// Not a test: figures depend on the machine and on what else runs on it.

#include "bench_references.h"
#include "engine/canvas/density_shading.h"
#include "engine/canvas/live_canvas.h"
#include "image_hash.h"
#include "reference_plot.h"
#include "render/graph_render.h"

#include <QFont>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#ifndef ZARN_BUILD_TYPE
#define ZARN_BUILD_TYPE "unknown"
#endif

namespace {

// numpy takes a second or more for a large run: a few turns give its median.
constexpr int kNumpyRepeats = 3;

struct Workload {
    const char* key;
    const char* title;
    GraphKind kind;
    int width;
    int height;
    GraphParams params;
    int repeats;
    bool numpy = true;  // a-X: time numpy too
};

std::vector<Workload> workloads()
{
    GraphParams b = kDefaultGraphParams;
    b.axAMin = 2.8;
    b.axAMax = 4.0;
    b.axAStep = 1.2 / 3800;
    b.axNMax = 20000;
    GraphParams c = kDefaultGraphParams;
    c.nxA = 3.9;
    c.nxX0 = 0.5;
    c.nxNMax = 1e8;
    GraphParams d = b;
    d.axAMax = 3.56;
    d.axAStep = 0.0002;
    d.axNMax = 200000;
    GraphParams e = c;
    e.nxA = 3.5;
    e.nxNMax = 2e8;
    GraphParams chaos = b;
    chaos.axAMin = 3.6;
    return {
        {"A", "a-X defaults", GraphKind::Ax, 1000, 800, kDefaultGraphParams, 11},
        {"B", "a-X 2.8..4.0, 3800 a, n 20000", GraphKind::Ax, 4000, 3000, b, 9},
        {"C", "N-X a 3.9, n 1e8", GraphKind::Nx, 1000, 800, c, 5},
        {"D", "a-X 2.8..3.56, 3800 a, n 200000", GraphKind::Ax, 4000, 3000, d, 3, false},
        {"E", "N-X a 3.5, n 2e8", GraphKind::Nx, 1000, 800, e, 3},
        {"Bc", "a-X 3.6..4.0 of B, n 20000", GraphKind::Ax, 4000, 3000, chaos, 9, false},
    };
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

struct Result {
    long long points = 0;
    double programMs = 0.0;
    double referenceMs = 0.0;
    std::uint64_t programHash = 0;
    std::uint64_t referenceHash = 0;
    bool ok = false;
    // The third reference: numpy for a-X, the bare chain for N-X.
    double otherMps = 0.0;
    bool numpySame = true;
};

bool measure(const Workload& w, Result* result)
{
    const QSize size(w.width, w.height);
    const QFont font = QGuiApplication::font();
    renderGraph(w.kind, w.params, size, font);  // warm-up: caches, pages, fonts

    // The same run with a start value that maps to no row leaves its axes
    // alone, with the same geometry (the start value is not part of it): the
    // picture the scalar loop starts from.
    GraphParams axesOnly = w.params;
    axesOnly.nxX0 = std::numeric_limits<double>::quiet_NaN();
    axesOnly.axX0 = std::numeric_limits<double>::quiet_NaN();
    const RenderedGraph axesRun = renderGraph(w.kind, axesOnly, size, font);
    if (axesRun.picture.isNull()) {
        std::fprintf(stderr, "zarn-bench: %s: no picture of %dx%d\n", w.key, w.width, w.height);
        return false;
    }
    const QImage axes = axesRun.picture;
    const PlotGeometry geometry = axesRun.geometry;

    // The program and the scalar loop take turns, so that a slow spell of
    // this shared machine falls on both.
    std::vector<double> programMs;
    std::vector<double> referenceMs;
    QImage picture;
    QImage programPicture;
    long long points = 0;
    long long referencePoints = 0;
    for (int i = 0; i < w.repeats; ++i) {
        RenderedGraph graph = renderGraph(w.kind, w.params, size, font);
        programMs.push_back(graph.elapsedMs);
        points = graph.run.points;
        programPicture = std::move(graph.picture);

        picture = axes.copy();
        picture.bits();  // detached before the clock starts
        const auto start = std::chrono::steady_clock::now();
        referencePoints = w.kind == GraphKind::Nx ? referencePlotNX(w.params, geometry, picture)
                                                  : referencePlotAX(w.params, geometry, picture);
        const auto end = std::chrono::steady_clock::now();
        referenceMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    result->points = points;
    result->programMs = median(programMs);
    result->programHash = hashPixels(programPicture);
    result->referenceMs = median(referenceMs);
    result->referenceHash = hashPixels(picture);
    result->ok = referencePoints == result->points && result->referenceHash == result->programHash;

    if (w.kind == GraphKind::Nx) {
        std::vector<double> chain;
        for (int i = 0; i < w.repeats; ++i)
            chain.push_back(bareChainSeconds(w.params.nxA, w.params.nxX0, w.params.nxNMax));
        result->otherMps = w.params.nxNMax / median(chain) / 1e6;
    } else if (w.numpy) {
        // numpy draws only the points, on white: compare its digest with the
        // reference loop's picture drawn the same way.
        const NumpyTiming np = runNumpyAx(w.width, w.height, geometry, w.params.axAMin, w.params.axAMax,
                                          w.params.axAStep, w.params.axNMax, w.params.axX0, kNumpyRepeats);
        QImage plain(w.width, w.height, QImage::Format_RGB32);
        plain.fill(Qt::white);
        referencePlotAX(w.params, geometry, plain);
        PictureDigest digest;
        for (int row = 0; row < plain.height(); ++row) {
            const auto* line = reinterpret_cast<const QRgb*>(plain.constScanLine(row));
            for (int col = 0; col < plain.width(); ++col) {
                if (line[col] == 0xFFFFFFFFu)
                    continue;
                std::uint64_t z = static_cast<std::uint64_t>(row) * w.width + col + 0x9E3779B97F4A7C15ull;
                z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
                z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
                digest.sum += z ^ (z >> 31);
                ++digest.count;
            }
        }
        result->otherMps = np.ok ? static_cast<double>(np.points) / np.seconds / 1e6 : 0.0;
        result->numpySame = np.ok && np.digest == digest;
    }
    return true;
}

// The a-X workload in its display settings, every contender once per round
// so that a slow spell of this shared machine falls on all of them.
struct DisplayTable {
    enum { Points, Density, DensityLyapunov, DensityProgramCounts, ScalarPaint, ScalarCount, Shading, Contenders };
    std::array<std::vector<double>, Contenders> ms;
    bool countsSame = false;
    bool pointsSame = false;
};

// The program's run on its live canvas, as renderGraph makes it: the canvas
// and the counts taken and first touched before the clock; the clock covers
// whitening, axes, the points counted, the shading and, with the exponent,
// the curve. With counts left untouched until the run (the window's first
// density run at a new size) for comparison.
struct DisplayRun {
    double ms = 0.0;
    double shadingMs = 0.0;  // of ms: the final shading alone
    long long points = 0;
    std::vector<std::uint32_t> counts;  // a copy, after the clock
};

DisplayRun runDisplay(const GraphParams& p, QSize size, const QFont& font, const DisplaySettings& display,
                      bool countsUntouched = false)
{
    DisplayRun out;
    LiveCanvas canvas(size);
    if (!countsUntouched)
        canvas.prepareCounts();
    if (canvas.isNull() || (!countsUntouched && !canvas.hasCounts()))
        return out;
    const auto start = std::chrono::steady_clock::now();
    const RunRequest request = canvas.prepareRun(font, GraphKind::Ax, p, display);
    OrbitRun run(request, canvas, canvas.lyapunov());
    const RunResult result = run.run(std::stop_token{});
    out.points = result.points;
    const auto shading = std::chrono::steady_clock::now();
    canvas.shadeFinal(result.likelyLargestCount);
    out.shadingMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - shading).count();
    const QImage picture = canvas.takePicture();  // the curve drawn in
    out.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const DensityCounts counts = canvas.takeCounts();
    for (int row = 0; row < counts.size().height(); ++row)
        out.counts.insert(out.counts.end(), counts.row(row), counts.row(row) + counts.size().width());
    return out;
}

bool measureDisplay(const Workload& w, DisplayTable* table)
{
    const QSize size(w.width, w.height);
    const QFont font = QGuiApplication::font();
    const GraphParams& p = w.params;
    DisplaySettings density;
    density.shading = Shading::Density;
    DisplaySettings densityLyapunov = density;
    densityLyapunov.lyapunov = true;
    runDisplay(p, size, font, densityLyapunov);  // warm-up

    GraphParams axesOnly = p;
    axesOnly.axX0 = std::numeric_limits<double>::quiet_NaN();
    const RenderedGraph axesRun = renderGraph(w.kind, axesOnly, size, font);
    if (axesRun.picture.isNull())
        return false;
    const PlotGeometry geometry = axesRun.geometry;
    QImage picture;
    std::vector<std::uint32_t> counts;
    DisplayRun programDensity;
    long long points = 0;
    long long countedPoints = 0;
    long long paintedPoints = 0;
    const auto timed = [](auto&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (int i = 0; i < w.repeats; ++i) {
        const RenderedGraph pointsRun = renderGraph(w.kind, p, size, font);
        table->ms[DisplayTable::Points].push_back(pointsRun.elapsedMs);
        points = pointsRun.run.points;
        programDensity = runDisplay(p, size, font, density);
        table->ms[DisplayTable::Density].push_back(programDensity.ms);
        table->ms[DisplayTable::Shading].push_back(programDensity.shadingMs);
        table->ms[DisplayTable::DensityLyapunov].push_back(runDisplay(p, size, font, densityLyapunov).ms);
        table->ms[DisplayTable::DensityProgramCounts].push_back(runDisplay(p, size, font, density, true).ms);

        picture = axesRun.picture.copy();
        picture.bits();  // detached before the clock starts
        table->ms[DisplayTable::ScalarPaint].push_back(
            timed([&] { paintedPoints = referencePlotAX(p, geometry, picture); }));
        counts.assign(static_cast<std::size_t>(w.width) * w.height, 0);  // zeroed before the clock, as the program's
        table->ms[DisplayTable::ScalarCount].push_back(
            timed([&] { countedPoints = referenceCountAX(p, geometry, w.width, w.height, counts.data()); }));
    }
    table->countsSame = programDensity.counts == counts && countedPoints == points && programDensity.points == points;
    table->pointsSame = paintedPoints == points;
    return true;
}

void printDisplayTable(const Workload& w, const DisplayTable& t)
{
    const auto ms = [&](int contender) { return median(t.ms[contender]); };
    const double points = ms(DisplayTable::Points);
    const double density = ms(DisplayTable::Density);
    const double lyapunov = ms(DisplayTable::DensityLyapunov);
    const double scalar = ms(DisplayTable::ScalarPaint);
    const double scalarCount = ms(DisplayTable::ScalarCount);
    std::printf("\n%s in its display settings (medians of %d, all taking turns; the program's times from the run "
                "start: whitening, axes, points, shading, curve):\n",
                w.key, w.repeats);
    std::printf("  %-40s %10.2f ms\n", "program, points", points);
    std::printf("  %-40s %10.2f ms   (of which shading %.2f ms)\n", "program, density (shaded)", density,
                ms(DisplayTable::Shading));
    std::printf("  %-40s %10.2f ms\n", "program, density + Lyapunov (and curve)", lyapunov);
    std::printf("  %-40s %10.2f ms   (counts first touched by the run)\n", "program, density (shaded)",
                ms(DisplayTable::DensityProgramCounts));
    std::printf("  %-40s %10.2f ms\n", "scalar loop, paint", scalar);
    std::printf("  %-40s %10.2f ms   counts %s\n", "scalar loop, count into uint32", scalarCount,
                t.countsSame ? "same as the program's" : "DIFFERENT from the program's");
    const auto ratio = [](const char* what, double value, const char* target, bool met) {
        std::printf("  %-40s %10.2f     target %s: %s\n", what, value, target, met ? "met" : "NOT MET");
    };
    ratio("density / points", density / points, "<= 1.5", density / points <= 1.5);
    ratio("scalar count / density", scalarCount / density, ">= 10", scalarCount / density >= 10.0);
    ratio("density + Lyapunov / points", lyapunov / points, "<= 2", lyapunov / points <= 2.0);
    ratio("scalar / points", scalar / points, ">= 15", scalar / points >= 15.0);
}

double millionPerSecond(long long points, double ms)
{
    return ms > 0.0 ? static_cast<double>(points) / (ms * 1e3) : 0.0;
}

// B deep against B in doubles: the medians of their whole runs and the
// ratio, which should stay at or below 12.
void measureDeepB(const Workload& b)
{
    GraphParams deep = b.params;
    deep.axAMin = DeepNumber(b.params.axAMin.hi, 1e-20);
    const QSize size(b.width, b.height);
    const QFont font = QGuiApplication::font();
    renderGraph(b.kind, deep, size, font);  // warm-up
    std::vector<double> deepMs;
    std::vector<double> doubleMs;
    long long points = 0;
    for (int i = 0; i < b.repeats; ++i) {
        const RenderedGraph d = renderGraph(b.kind, deep, size, font);
        deepMs.push_back(d.elapsedMs);
        points = d.run.points;
        doubleMs.push_back(renderGraph(b.kind, b.params, size, font).elapsedMs);
    }
    const double deepMedian = median(deepMs);
    const double doubleMedian = median(doubleMs);
    std::printf("Bdd a-X B in double-double %-7s %11lld | deep %9.2f ms %9.1f Mpt/s | doubles %9.2f ms | deep/doubles "
                "%5.2f (%d turns each)\n",
                "", points, deepMedian, millionPerSecond(points, deepMedian), doubleMedian, deepMedian / doubleMedian,
                b.repeats);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> wanted(argv + 1, argv + argc);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);

#ifdef NDEBUG
    const char* assertions = "off";
#else
    const char* assertions = "on";
#endif
    std::printf("zarn-bench: build type %s, assertions %s\n", ZARN_BUILD_TYPE, assertions);
    std::printf("%-2s %-32s %-10s %11s | %11s %9s | %11s %9s | %7s | %-20s %9s %8s | %-16s %-16s %s\n", "", "workload",
                "size", "points", "program ms", "Mpt/s", "scalar ms", "Mpt/s", "prog/sc", "third reference", "Mpt/s",
                "ratio", "program hash", "scalar hash", "picture");
    bool allSame = true;
    const std::vector<Workload> all = workloads();
    const Workload* displayWorkload = nullptr;
    for (const Workload& w : all) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), w.key) == wanted.end())
            continue;
        Result r;
        if (!measure(w, &r))
            return 1;
        const double program = millionPerSecond(r.points, r.programMs);
        const double reference = millionPerSecond(r.points, r.referenceMs);
        const std::string size = std::to_string(w.width) + "x" + std::to_string(w.height);
        // N-X: the share of the latency limit reached; a-X: times numpy.
        const bool nx = w.kind == GraphKind::Nx;
        const double ratio = r.otherMps > 0.0 ? program / r.otherMps : 0.0;
        std::printf("%-2s %-32s %-10s %11lld | %11.2f %9.1f | %11.2f %9.1f | %7.2f | %-20s %9.1f %7.2f%s | "
                    "%016llx %016llx %s\n",
                    w.key, w.title, size.c_str(), r.points, r.programMs, program, r.referenceMs, reference,
                    reference > 0.0 ? program / reference : 0.0,
                    nx         ? "latency limit"
                    : !w.numpy ? "-"
                               : (r.numpySame ? "numpy (same pic.)" : "numpy (DIFFERENT)"),
                    r.otherMps, nx ? ratio * 100.0 : ratio, nx ? "%" : "x",
                    static_cast<unsigned long long>(r.programHash), static_cast<unsigned long long>(r.referenceHash),
                    r.ok ? "same" : "DIFFERENT");
        std::fflush(stdout);
        allSame = allSame && r.ok;
        if (std::strcmp(w.key, "B") == 0)
            displayWorkload = &w;
    }
    if (wanted.empty() || std::find(wanted.begin(), wanted.end(), "Bdd") != wanted.end())
        measureDeepB(all[1]);
    if (displayWorkload != nullptr) {
        DisplayTable table;
        if (!measureDisplay(*displayWorkload, &table))
            return 1;
        printDisplayTable(*displayWorkload, table);
        allSame = allSame && table.countsSame && table.pointsSame;
    }
    std::printf("times are medians after one warm-up run: program and scalar loop taking turns");
    for (const Workload& w : workloads())
        std::printf(", %s %d", w.key, w.repeats);
    std::printf(" times; numpy %d times\n", kNumpyRepeats);
    return allSame ? 0 : 1;
}
