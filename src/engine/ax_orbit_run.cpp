#include "engine/orbit_kernel_parts.h"
#include "engine/orbit_kernels.h"
#include "engine/plot_thread_cores.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Neighbouring blocks share cache lines in every row: two threads writing
// them at the same time pass the lines back and forth and both slow down
// badly. So a thread takes a band of kBandBlocks blocks and works through it
// from left to right while the other works through the next band: they meet
// at a band boundary only when one has finished and the other has only just
// begun. The last few blocks (the tail) go one at a time, the first thread to
// reach the tail taking them from the left end of what is left and the
// second from the right end, so that both finish together and still apart.
constexpr std::size_t kBandBlocks = 16;

// Points plotted between taking and giving back the canvas: some tens of
// microseconds, so a resize or a repaint never waits long and a stop is seen
// quickly.
constexpr std::uint64_t kPointsPerOpen = std::uint64_t{1} << 17;
constexpr std::uint64_t kStepsPerChunk = kPointsPerOpen / kBlockOrbits;

// What the run's threads share; only the counters change.
struct AxRun {
    const double* a;
    std::size_t orbits;
    std::size_t blocks;
    double x0;
    std::uint64_t steps;
    const OrbitMapping& mapping;
    PlotSurfaceAccess& surfaces;
    std::uint32_t color;
    const OrbitRunControl& control;
    OrbitKernel kernel;
    OrbitKernel plain;
    std::size_t threads = 1;
    // Blocks not yet taken: [left, right), packed as left << 32 | right
    // (2^32 blocks would be 2^40 bytes of a values).
    std::atomic<std::uint64_t> untaken{0};
    std::atomic<int> tailArrivals{0};
    std::atomic<bool> stopped{false};
};

void fillBlock(const AxRun& run, std::size_t block, AxOrbitBlock& out)
{
    const std::size_t first = block * kBlockOrbits;
    out.orbits = static_cast<int>(std::min<std::size_t>(kBlockOrbits, run.orbits - first));
    for (int lane = 0; lane < kBlockOrbits; ++lane) {
        const bool real = lane < out.orbits;
        out.a[lane] = run.a[first + (real ? lane : 0)];
        out.x[lane] = run.x0;
        int col = -1;
        int row = 0;
        if (real)
            worldToPixel(run.mapping.geom, run.mapping.clientH, out.a[lane], run.mapping.geom.originY, &col, &row);
        out.col[lane] = col;
    }
}

void setLaneLimits(const AxOrbitBlock& block, AxChunkTarget& t)
{
    for (int lane = 0; lane < kBlockOrbits; ++lane) {
        const int col = block.col[lane];
        t.limit[lane] = 0 <= col && col < t.plot.width ? t.plot.rowLimit : 0;
    }
}

// Keeps the canvas open across chunks until about kPointsPerOpen points have
// been plotted under one opening.
class SurfaceSession {
public:
    explicit SurfaceSession(PlotSurfaceAccess& access) : m_access(access) {}
    ~SurfaceSession() { close(); }
    SurfaceSession(const SurfaceSession&) = delete;
    SurfaceSession& operator=(const SurfaceSession&) = delete;

    const PlotSurfaces& open()
    {
        if (!m_open) {
            m_surfaces = m_access.open();
            m_open = true;
            m_points = 0;
        }
        return m_surfaces;
    }
    void count(std::uint64_t points)
    {
        m_points += points;
        if (m_points >= kPointsPerOpen)
            close();
    }
    void close()
    {
        if (m_open)
            m_access.close();
        m_open = false;
    }

private:
    PlotSurfaceAccess& m_access;
    PlotSurfaces m_surfaces;
    bool m_open = false;
    std::uint64_t m_points = 0;
};

enum class TailSide { None, Left, Right };

// The next blocks for a thread, [first, end); empty when none is left.
std::pair<std::size_t, std::size_t> takeBlocks(AxRun& run, TailSide& side)
{
    std::uint64_t untaken = run.untaken.load(std::memory_order_relaxed);
    for (;;) {
        const std::uint64_t left = untaken >> 32;
        const std::uint64_t right = untaken & 0xFFFFFFFFu;
        if (left >= right)
            return {0, 0};
        std::pair<std::uint64_t, std::uint64_t> take{left, left + kBandBlocks};
        if (right - left <= run.threads * kBandBlocks) {
            if (side == TailSide::None)
                side = run.tailArrivals.fetch_add(1, std::memory_order_relaxed) % 2 == 0 ? TailSide::Left
                                                                                         : TailSide::Right;
            take = side == TailSide::Left ? std::pair{left, left + 1} : std::pair{right - 1, right};
        }
        const std::uint64_t rest = take.first == left ? (take.second << 32 | right) : (left << 32 | take.first);
        if (run.untaken.compare_exchange_weak(untaken, rest, std::memory_order_relaxed))
            return {static_cast<std::size_t>(take.first), static_cast<std::size_t>(take.second)};
    }
}

// One thread's share: blocks taken in order until none is left.
void runBlocks(AxRun& run)
{
    SurfaceSession session(run.surfaces);
    AxOrbitBlock block;
    AxChunkTarget target;
    TailSide side = TailSide::None;
    for (auto take = takeBlocks(run, side); take.first < take.second; take = takeBlocks(run, side)) {
        for (std::size_t b = take.first; b < take.second; ++b) {
            fillBlock(run, b, block);
            for (std::uint64_t done = 0; done < run.steps;) {
                const std::uint64_t steps = std::min(run.steps - done, kStepsPerChunk);
                const PlotSurfaces& open = session.open();
                if (run.stopped.load(std::memory_order_relaxed) || stopSeen(run.control)) {
                    run.stopped.store(true, std::memory_order_relaxed);
                    return;
                }
                setPlotTarget(target.plot, open, run.mapping, run.color);
                setLaneLimits(block, target);
                kernelForTarget(run.kernel, run.plain, target.plot).advanceAx(block, target, steps);
                session.count(steps * kBlockOrbits);
                done += steps;
            }
            if (run.control.progress != nullptr)
                run.control.progress->fetch_add(static_cast<std::uint64_t>(block.orbits), std::memory_order_relaxed);
        }
    }
}

bool runAx(const double* a, std::size_t count, double x0, double nMax, const OrbitMapping& mapping,
           PlotSurfaceAccess& surfaces, std::uint32_t color, const OrbitRunControl& control, int helperThreads)
{
    const std::uint64_t steps = orbitPointCount(nMax);
    if (stopSeen(control))
        return false;
    if (steps == 0 || count == 0)
        return true;
    // The one-at-a-time loop never leaves an endless first orbit.
    const std::size_t orbits = steps == UINT64_MAX ? 1 : count;
    const std::size_t blocks = (orbits + kBlockOrbits - 1) / kBlockOrbits;
    AxRun run{a,
              orbits,
              blocks,
              x0,
              steps,
              mapping,
              surfaces,
              color,
              control,
              chooseOrbitKernel(control.path),
              plainOrbitKernel()};

    const std::uint64_t points = orbits > UINT64_MAX / steps ? UINT64_MAX : orbits * steps;
    std::size_t helpers = points < kOrbitPointsForHelpers ? 0 : static_cast<std::size_t>(std::max(helperThreads, 0));
    helpers = std::min(helpers, run.blocks - 1);
    run.threads = helpers + 1;
    run.untaken.store(run.blocks, std::memory_order_relaxed);
    const PlotThreadCores cores(run.threads);
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back([&run, &cores, i] {
                cores.enter(i + 1);
                runBlocks(run);
            });
        } catch (const std::system_error&) {
            break;  // fewer helpers: the blocks still all get done
        }
    }
    cores.enter(0);
    runBlocks(run);
    for (std::thread& t : threads)
        t.join();
    return !run.stopped.load(std::memory_order_relaxed);
}

}  // namespace

bool plotAxOrbits(const double* a, std::size_t count, double x0, double nMax, const OrbitMapping& mapping,
                  PlotSurfaceAccess& surfaces, std::uint32_t color, const OrbitRunControl& control)
{
    return runAx(a, count, x0, nMax, mapping, surfaces, color, control, 0);
}

bool plotAxOrbitsParallel(const double* a, std::size_t count, double x0, double nMax, const OrbitMapping& mapping,
                          PlotSurfaceAccess& surfaces, std::uint32_t color, const OrbitRunControl& control,
                          int helperThreads)
{
    return runAx(a, count, x0, nMax, mapping, surfaces, color, control, helperThreads);
}
