// Points per second of the orbit kernels against the plainest scalar loop,
// the N-X chain's latency limit and numpy, on three workloads:
//   A  the default a-X run on a 1000 x 800 client;
//   B  a-X, a 2.8 .. 4.0 in steps of 1.2 / 3800, n max 20000, 4000 x 3000;
//   C  N-X, a 3.9, n max 1e8, 1000 x 800.
// Every picture is compared with the scalar loop's, pixel for pixel; numpy's
// (workload B) by a digest of its drawn pixels. Each figure is the median of
// several runs; the image is whitened before each run, outside the timing,
// as a run's start clears the canvas.
//
// Usage: kernel_bench [A] [B] [C] [--no-numpy]

#include "bench_references.h"
#include "engine/frame/plot_geometry.h"
#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/maps/map_registry.h"
#include "engine/run/a_values.h"
#include "engine/run/ax_orbit_run.h"
#include "engine/run/nx_orbit_run.h"
#include "engine/run/orbit_display.h"
#include "engine/run/orbit_run.h"
#include "engine/threads/plot_thread_cores.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#ifndef ZARN_BENCH_DIR
#define ZARN_BENCH_DIR "."
#endif

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

struct Workload {
    const char* name;
    bool nx;
    int width, height;
    double hMin, hMax;  // horizontal range: a for a-X, 0 .. n max for N-X
    double aStep;
    double nMax;
    double a;  // N-X
    double x0;
    int repeats;
};

const Workload kWorkloads[] = {
    {"A", false, 1000, 800, 3.5, 3.94, 0.001, 1000.0, 0.0, 0.5, 15},
    {"B", false, 4000, 3000, 2.8, 4.0, 1.2 / 3800, 20000.0, 0.0, 0.5, 5},
    {"C", true, 1000, 800, 0.0, 1e8, 0.0, 1e8, 3.9, 0.5, 5},
};

// Margins as the program sizes them for these ranges with its default font.
OrbitMapping mappingFor(const Workload& w)
{
    OrbitMapping m;
    m.geom.marginX = 36;
    m.geom.marginY = 34;
    setScales(m.geom, w.width, w.height, w.hMax, w.hMin, 1.0, 0.0);
    m.clientH = w.height;
    return m;
}

struct Image {
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, kWhite) {}
    void whiten() { std::fill(pixels.begin(), pixels.end(), kWhite); }
    PlotSurface surface() { return {pixels.data(), width, width, height}; }
    int width, height;
    std::vector<std::uint32_t> pixels;
};

using Digest = PictureDigest;

Digest digestOf(const Image& image)
{
    Digest d;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        if (image.pixels[i] == kWhite)
            continue;
        std::uint64_t z = i + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        d.sum += z ^ (z >> 31);
        ++d.count;
    }
    return d;
}

// The straightforward loop: one point at a time, mapped and plotted inline.
class ScalarPlot {
public:
    ScalarPlot(const OrbitMapping& m, Image& image) : m_g(m.geom), m_clientH(m.clientH), m_image(image) {}
    void plot(double h, double x)
    {
        const int col = truncate((h - m_g.originX) * m_g.scaleX) + m_g.marginX;
        const int row = m_clientH - truncate((x - m_g.originY) * m_g.scaleY) - m_g.marginY;
        if (row < 0 || row > m_clientH || row >= m_image.height || col < 0 || col >= m_image.width)
            return;
        m_image.pixels[static_cast<std::size_t>(row) * m_image.width + col] = kBlack;
    }

private:
    static int truncate(double p)
    {
        constexpr double kLimit = kOffWindowPixel;
        const double low = p > -kLimit ? p : -kLimit;
        return static_cast<int>(low < kLimit ? low : kLimit);
    }
    PlotGeometry m_g;
    int m_clientH;
    Image& m_image;
};

std::uint64_t scalarRun(const Workload& w, const OrbitMapping& m, Image& image)
{
    ScalarPlot plot(m, image);
    std::uint64_t points = 0;
    if (w.nx) {
        double x = w.x0;
        for (double n = 0.0; n < w.nMax; n = n + 1.0) {
            plot.plot(n, x);
            x = nxMapStep(x, w.a);
            ++points;
        }
        return points;
    }
    for (double a = w.hMin; a < w.hMax; a = a + w.aStep) {
        double x = w.x0;
        for (double n = 0.0; n < w.nMax; n = n + 1.0) {
            plot.plot(a, x);
            x = axMapStep(x, a);
            ++points;
        }
    }
    return points;
}

// Takes the exponents and drops them.
class NoExponents final : public LyapunovSink {
public:
    void orbitsDone(std::uint64_t, const double*, const double*, std::size_t) override {}
};

// The bare chain, nothing plotted: the speed no single orbit can beat.
void chainOnly(const Workload& w)
{
    bareChainSeconds(w.a, w.x0, w.nMax);
}

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One way of drawing a workload's picture (or, without a picture, of
// running its chain).
struct Contender {
    std::string name;
    std::function<void()> work;
    bool draws = true;
    std::vector<double> seconds = {};
    bool samePicture = false;
};

// Runs every contender once per round, round after round, so that a change
// in the machine's load falls on all of them alike; each picture is compared
// with the reference after its last run.
void runRounds(int rounds, std::vector<Contender>& contenders, Image& image, const Image& reference)
{
    for (int round = 0; round < rounds; ++round) {
        for (Contender& c : contenders) {
            if (c.draws)
                image.whiten();
            c.seconds.push_back(seconds(c.work));
            if (c.draws && round == rounds - 1)
                c.samePicture = image.pixels == reference.pixels;
        }
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

NumpyTiming runNumpy(const Workload& w, const OrbitMapping& m)
{
    return runNumpyAx(w.width, w.height, m.geom, w.hMin, w.hMax, w.aStep, w.nMax, w.x0, 3);
}

const char* same(bool same)
{
    return same ? "same" : "DIFFERENT";
}

void row(const std::string& what, double mps, double scalarMps, const char* picture)
{
    std::printf("  %-34s %9.0f M/s  %6.2fx scalar  %s\n", what.c_str(), mps, mps / scalarMps, picture);
}

void runWorkload(const Workload& w, bool withNumpy)
{
    const OrbitMapping m = mappingFor(w);
    Image reference(w.width, w.height);
    const std::uint64_t points = scalarRun(w, m, reference);
    Image image(w.width, w.height);

    std::vector<double> a;
    if (!w.nx)
        appendAValues(w.hMin, w.hMax, w.aStep, SIZE_MAX, a);
    // Density counts into memory zeroed (and touched) outside the timing.
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(w.width) * w.height, 0);
    FixedPlotSurfaces surfaces(
        PlotSurfaces{image.surface(), PlotSurface{counts.data(), w.width, w.width, w.height}, -1});
    NoExponents noExponents;
    const auto kernel = [&](OrbitKernelPath path, int helpers, Shading shading = Shading::Points,
                            bool lyapunov = false) {
        return [&, path, helpers, shading, lyapunov] {
            const OrbitRunControl control{{}, nullptr, path};
            OrbitDisplay display;
            display.shading = shading;
            display.lyapunov = lyapunov ? &noExponents : nullptr;
            if (shading == Shading::Density)
                std::fill(counts.begin(), counts.end(), 0u);
            if (w.nx)
                plotNxOrbit(w.a, w.x0, w.nMax, m, surfaces, kBlack, control, display);
            else if (helpers == 0)
                plotAxOrbits(a.data(), a.size(), w.x0, w.nMax, m, surfaces, kBlack, control, display);
            else
                plotAxOrbitsParallel(a.data(), a.size(), w.x0, w.nMax, m, surfaces, kBlack, control, helpers, display);
        };
    };

    std::vector<Contender> contenders;
    contenders.push_back({"scalar loop (compute + plot)", [&] { scalarRun(w, m, image); }});
    if (w.nx) {
        contenders.push_back({std::string(orbitKernelName()) + ", 1 thread", kernel(OrbitKernelPath::Auto, 0)});
        contenders.push_back({"latency limit (bare chain)", [&] { chainOnly(w); }, false});
    } else {
        for (OrbitKernelPath path :
             {OrbitKernelPath::Avx512, OrbitKernelPath::Avx2, OrbitKernelPath::Sse2, OrbitKernelPath::Plain}) {
            if (orbitKernelAvailable(path))
                contenders.push_back({std::string(orbitKernelName(path)) + ", 1 thread", kernel(path, 0)});
        }
        const int helpers = std::max(defaultHelperThreads(), 1);
        const int threads = points < kOrbitPointsForHelpers ? 1 : helpers + 1;
        const std::string parallel = std::string(orbitKernelName()) + ", parallel: " + std::to_string(threads) +
                                     (threads == 1 ? " thread" : " threads");
        contenders.push_back({parallel, kernel(OrbitKernelPath::Auto, helpers)});
        // Counting (the counts zeroed inside the timing) and the exponents:
        // no picture to compare.
        contenders.push_back({std::string(orbitKernelName()) + " density, 1 thread",
                              kernel(OrbitKernelPath::Auto, 0, Shading::Density), false});
        contenders.push_back({parallel + " density", kernel(OrbitKernelPath::Auto, helpers, Shading::Density), false});
        contenders.push_back(
            {parallel + " density + Lyapunov", kernel(OrbitKernelPath::Auto, helpers, Shading::Density, true), false});
    }
    runRounds(w.repeats, contenders, image, reference);

    std::printf("%s: %s, %dx%d, %" PRIu64 " points, median of %d\n", w.name, w.nx ? "N-X" : "a-X", w.width, w.height,
                points, w.repeats);
    const double scalarMps = points / median(contenders[0].seconds) / 1e6;
    for (const Contender& c : contenders) {
        const double mps = points / median(c.seconds) / 1e6;
        row(c.name, mps, scalarMps, !c.draws ? "-" : &c == &contenders[0] ? "reference" : same(c.samePicture));
    }
    if (w.nx) {
        const double limit = median(contenders[2].seconds);
        std::printf("  kernel at %.1f %% of the latency limit, scalar loop at %.1f %%\n",
                    100.0 * limit / median(contenders[1].seconds), 100.0 * limit / median(contenders[0].seconds));
        return;
    }
    if (withNumpy) {
        const NumpyTiming np = runNumpy(w, m);
        if (!np.ok) {
            std::printf("  numpy: could not run %s/numpy_ax.py\n", ZARN_BENCH_DIR);
            return;
        }
        const double npMps = np.points / np.seconds / 1e6;
        row("numpy, vectorised over a", npMps, scalarMps, same(np.digest == digestOf(reference)));
        const Contender& best = contenders[contenders.size() - 4];
        std::printf("  %s is %.0fx numpy\n", best.name.c_str(), points / median(best.seconds) / 1e6 / npMps);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string only;
    bool withNumpy = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-numpy") == 0)
            withNumpy = false;
        else
            only += argv[i];
    }
    std::printf("orbit kernels: %s path, %d helper thread(s)\n", orbitKernelName(), defaultHelperThreads());
    for (const Workload& w : kWorkloads) {
        if (only.empty() || only.find(w.name) != std::string::npos)
            runWorkload(w, withNumpy && std::strcmp(w.name, "B") == 0);
    }
    return 0;
}
