#include "engine/run/ax_orbit_run.h"

#include "engine/frame/plot_surface.h"
#include "engine/kernels/deep_orbit_math.h"
#include "engine/kernels/lane_points.h"
#include "engine/kernels/orbit_kernel_parts.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/maps/map_registry.h"
#include "engine/run/orbit_display.h"
#include "engine/run/orbit_periods.h"
#include "engine/run/orbit_run.h"
#include "engine/threads/atomic_max.h"
#include "engine/threads/plot_thread_cores.h"
#include "engine/threads/surface_session.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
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
// Points gathered (lane_points.h) before they go to the canvas, unless the
// block ends first: moving them walks all the rows of the block's columns,
// which is worth doing once for a whole block of a large run.
constexpr std::uint64_t kPointsPerMove = std::uint64_t{1} << 20;

// What the driver does differently for orbits of doubles and, in deep runs,
// of double-doubles (Num = DeepNumber: hi in the block's a and x, lo in aLo
// and xLo): the map's step and the pixel mapping one value at a time, and the
// sinks' calls. Everything else is the same for both.
template <class Num>
struct AxNumbers;

template <>
struct AxNumbers<double> {
    static constexpr bool kDeep = false;
    static double hi(double v) { return v; }
    static double lo(double) { return 0.0; }
    static double laneA(const AxOrbitBlock& block, int lane) { return block.a[lane]; }
    static double laneX(const AxOrbitBlock& block, int lane) { return block.x[lane]; }
    static double step(double x, double a) { return axMapStep(x, a); }
    static int column(const OrbitMapping& m, double a)
    {
        int col = -1;
        int row = 0;
        worldToPixel(m.geom, m.clientH, a, m.geom.originY, &col, &row);
        return col;
    }
    static int row(const PlotTarget& t, double x) { return t.rowBase - truncateToPixel((x - t.originY) * t.scaleY); }
    static void lyapunovDone(LyapunovSink& sink, std::uint64_t first, const double* a, const double* lambda,
                             std::size_t count)
    {
        sink.orbitsDone(first, a, lambda, count);
    }
    static void periodsDone(OrbitPeriodSink& sink, std::uint64_t first, const double* a, const std::uint64_t* periods,
                            std::size_t count)
    {
        sink.periodsDone(first, a, periods, count);
    }
};

template <>
struct AxNumbers<DeepNumber> {
    static constexpr bool kDeep = true;
    static double hi(DeepNumber v) { return v.hi; }
    static double lo(DeepNumber v) { return v.lo; }
    static DeepNumber laneA(const AxOrbitBlock& block, int lane) { return {block.a[lane], block.aLo[lane]}; }
    static DeepNumber laneX(const AxOrbitBlock& block, int lane) { return {block.x[lane], block.xLo[lane]}; }
    static DeepNumber step(DeepNumber x, DeepNumber a) { return deepAxMapStep(x, a); }
    static int column(const OrbitMapping& m, DeepNumber a) { return deepColumn(m.geom, a); }
    static int row(const PlotTarget& t, DeepNumber x)
    {
        return deepRow(t.rowBase, DeepNumber(t.originY, t.originYLo), t.scaleY, x);
    }
    static void lyapunovDone(LyapunovSink& sink, std::uint64_t first, const DeepNumber* a, const double* lambda,
                             std::size_t count)
    {
        sink.deepOrbitsDone(first, a, lambda, count);
    }
    static void periodsDone(OrbitPeriodSink& sink, std::uint64_t first, const DeepNumber* a,
                            const std::uint64_t* periods, std::size_t count)
    {
        sink.deepPeriodsDone(first, a, periods, count);
    }
};

// What the run's threads share; only the counters change.
template <class Num>
struct AxRun {
    using Numbers = AxNumbers<Num>;
    const Num* a;
    std::size_t orbits;
    std::size_t blocks;
    Num x0;
    std::uint64_t steps;
    const OrbitMapping& mapping;
    PlotSurfaceAccess& surfaces;
    std::uint32_t color;
    const OrbitRunControl& control;
    OrbitKernel kernel;
    OrbitKernel plain;
    const OrbitDisplay& display;
    AxMode mode;  // Paint or Count: what the points after the skip do
    // The steps that are left out, and the first step whose point counts
    // for the Lyapunov exponent (never X[0]).
    std::uint64_t skipSteps;
    std::uint64_t lyapunovFrom;
    // Counting with helper threads: lanes whose column a neighbouring block
    // shares count atomically.
    bool markShared = false;
    // Orbits watch for exact repeats (not an endless orbit: its run goes on
    // until stopped), with checkpoints up to half their steps.
    bool watch = false;
    std::uint64_t half = 0;
    std::size_t threads = 1;
    // Blocks not yet taken: [left, right), packed as left << 32 | right
    // (2^32 blocks would be 2^40 bytes of a values).
    std::atomic<std::uint64_t> untaken{0};
    std::atomic<int> tailArrivals{0};
    std::atomic<bool> stopped{false};
};

template <class Num>
int columnOf(const AxRun<Num>& run, Num a)
{
    return AxNumbers<Num>::column(run.mapping, a);
}

// Whether the a values map to columns in order (either way): then a column
// is shared by two blocks only at their common edge.
template <class Num>
bool columnsInOrder(const AxRun<Num>& run)
{
    bool up = true;
    bool down = true;
    int last = columnOf(run, run.a[0]);
    for (std::size_t i = 1; i < run.orbits && (up || down); ++i) {
        const int col = columnOf(run, run.a[i]);
        up = up && last <= col;
        down = down && last >= col;
        last = col;
    }
    return up || down;
}

// Fills the block's lanes; returns the lanes whose column the orbit just
// before or just after the block shares (when the run marks them).
template <class Num>
std::uint32_t fillBlock(const AxRun<Num>& run, std::size_t block, AxOrbitBlock& out)
{
    using Numbers = AxNumbers<Num>;
    const std::size_t first = block * kBlockOrbits;
    out.orbits = static_cast<int>(std::min<std::size_t>(kBlockOrbits, run.orbits - first));
    for (int lane = 0; lane < kBlockOrbits; ++lane) {
        const bool real = lane < out.orbits;
        const Num a = run.a[first + (real ? lane : 0)];
        out.a[lane] = Numbers::hi(a);
        out.aLo[lane] = Numbers::lo(a);
        out.x[lane] = Numbers::hi(run.x0);
        out.xLo[lane] = Numbers::lo(run.x0);
        out.col[lane] = real ? columnOf(run, a) : -1;
        out.product[lane] = 1.0;
        out.exponent[lane] = 0.0;
        out.saved[lane] = std::numeric_limits<double>::quiet_NaN();
        out.savedLo[lane] = 0.0;
    }
    out.repeated = 0;
    if (!run.markShared)
        return 0;
    const std::size_t end = first + static_cast<std::size_t>(out.orbits);
    const int before = first > 0 ? columnOf(run, run.a[first - 1]) : -1;
    const int after = end < run.orbits ? columnOf(run, run.a[end]) : -1;
    std::uint32_t shared = 0;
    for (int lane = 0; lane < out.orbits; ++lane) {
        const int col = out.col[lane];
        if ((first > 0 && col == before) || (end < run.orbits && col == after))
            shared |= std::uint32_t{1} << lane;
    }
    return shared;
}

// The exponent the one-at-a-time loop gives: the mean of the logarithms of
// the factors of points from .. steps - 1.
template <class Num>
double lyapunovByLogs(Num a, Num x0, std::uint64_t from, std::uint64_t steps)
{
    using Numbers = AxNumbers<Num>;
    Num x = x0;
    double sum = 0.0;
    for (std::uint64_t n = 0; n < steps; ++n) {
        if (n >= from)
            sum += std::log(std::fabs(mapSlope(Numbers::hi(x), Numbers::hi(a))));
        x = Numbers::step(x, a);
    }
    return sum / static_cast<double>(steps - from);
}

// What the block's orbits that repeated exactly have already settled: their
// remaining points were added at once, and their exponent and period are
// known; the others go on with the block.
template <class Num>
struct BlockEnds {
    std::uint32_t finished = 0;  // bit i: lane i
    double lambda[kBlockOrbits];
    std::uint64_t period[kBlockOrbits];
    // Where the orbit is after its last step: the routines no longer step
    // a finished lane (or not always), so its x in the block may lag.
    Num lastX[kBlockOrbits];
};

std::uint32_t realLanes(const AxOrbitBlock& block)
{
    return block.orbits >= kBlockOrbits ? ~std::uint32_t{0} : (std::uint32_t{1} << block.orbits) - 1;
}

// Hands the block's exponents to the run's sink.
template <class Num>
void reportLyapunov(const AxRun<Num>& run, std::size_t blockIndex, const AxOrbitBlock& block,
                    const BlockEnds<Num>& ends)
{
    const Num* a = run.a + blockIndex * kBlockOrbits;
    const std::uint64_t terms = run.steps > run.lyapunovFrom ? run.steps - run.lyapunovFrom : 0;
    double lambda[kBlockOrbits];
    for (int lane = 0; lane < block.orbits; ++lane) {
        if ((ends.finished >> lane) & 1u)
            lambda[lane] = ends.lambda[lane];
        else if (terms == 0)
            lambda[lane] = std::numeric_limits<double>::quiet_NaN();
        else if (std::isnan(block.product[lane]))
            lambda[lane] = lyapunovByLogs(a[lane], run.x0, run.lyapunovFrom, run.steps);
        else
            lambda[lane] =
                (block.exponent[lane] * std::numbers::ln2 + std::log(block.product[lane])) / static_cast<double>(terms);
    }
    AxNumbers<Num>::lyapunovDone(*run.display.lyapunov, run.display.firstOrbit + blockIndex * kBlockOrbits, a, lambda,
                                 static_cast<std::size_t>(block.orbits));
}

// Hands the block's periods to the run's sink: 0 for the orbits that never
// repeated.
template <class Num>
void reportPeriods(const AxRun<Num>& run, std::size_t blockIndex, const AxOrbitBlock& block, const BlockEnds<Num>& ends)
{
    std::uint64_t periods[kBlockOrbits];
    for (int lane = 0; lane < block.orbits; ++lane)
        periods[lane] = ((ends.finished >> lane) & 1u) ? ends.period[lane] : 0;
    AxNumbers<Num>::periodsDone(*run.display.periods, run.display.firstOrbit + blockIndex * kBlockOrbits,
                                run.a + blockIndex * kBlockOrbits, periods, static_cast<std::size_t>(block.orbits));
}

// Each lane draws in its orbit's column; the finished lanes draw nothing more.
void setLaneLimits(const AxOrbitBlock& block, AxChunkTarget& t, std::uint32_t finished)
{
    for (int lane = 0; lane < kBlockOrbits; ++lane) {
        const int col = block.col[lane];
        const bool drawn = 0 <= col && col < t.plot.width && ((finished >> lane) & 1u) == 0;
        t.col[lane] = col;
        t.limit[lane] = drawn ? t.plot.rowLimit : 0;
    }
}

// The watch's checkpoints: steps 0, 1, 2, 4, ... below half, and half
// itself. An orbit whose exact repeat lies within its first half of steps
// (x[t + L] == x[t], t + L <= half) is caught: the value saved at half lies
// on its cycle, which comes round again before the orbit's end.
bool isCheckpoint(std::uint64_t step, std::uint64_t half)
{
    return step == 0 || step == half || (step < half && std::has_single_bit(step));
}

// The first checkpoint after step; UINT64_MAX when none is left.
std::uint64_t nextCheckpoint(std::uint64_t step, std::uint64_t half)
{
    if (step >= half)
        return UINT64_MAX;
    const std::uint64_t power = step == 0 ? 1 : std::bit_floor(step) << 1;
    return std::min(power, half);
}

// Saves every watched lane's x for the steps to come to compare with (both
// parts; the deep routines compare both).
void saveCheckpoint(AxOrbitBlock& block, std::uint32_t finished)
{
    const std::uint32_t watched = realLanes(block) & ~finished;
    for (int lane = 0; lane < kBlockOrbits; ++lane) {
        block.saved[lane] = ((watched >> lane) & 1u) ? block.x[lane] : std::numeric_limits<double>::quiet_NaN();
        block.savedLo[lane] = block.xLo[lane];
    }
}

enum class TailSide { None, Left, Right };

// The next blocks for a thread, [first, end); empty when none is left.
template <class Num>
std::pair<std::size_t, std::size_t> takeBlocks(AxRun<Num>& run, TailSide& side)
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

// Counting without the saturation check (AxMode::CountWithRoom) needs to
// know that no count the block's plain lanes touch can reach UINT32_MAX: a
// look at those counts -- the columns between the lanes' first and last,
// which no other thread counts into -- gives the room left, and every chunk
// uses up its points of it. Blocks spread over more columns than this (a
// values out of order) are not looked at: they count with the check.
constexpr int kMostColumnsLookedAt = 64;
// Points counted between two looks when the room runs out.
constexpr std::uint64_t kPointsBetweenLooks = std::uint64_t{1} << 24;

class CountRoom {
public:
    // The mode for a chunk of points on the counts open now.
    AxMode modeFor(const AxOrbitBlock& block, const AxChunkTarget& t, std::uint64_t points)
    {
        const bool stale = m_bits != t.plot.bits;
        if (stale || (m_room < points && m_sinceLook >= kPointsBetweenLooks)) {
            m_bits = t.plot.bits;
            m_room = look(block, t);
            m_sinceLook = 0;
        }
        m_sinceLook += points;
        if (m_room < points)
            return AxMode::Count;
        m_room -= points;
        return AxMode::CountWithRoom;
    }

private:
    static std::uint64_t look(const AxOrbitBlock& block, const AxChunkTarget& t)
    {
        int low = std::numeric_limits<int>::max();
        int high = -1;
        for (int lane = 0; lane < block.orbits; ++lane) {
            if (t.limit[lane] == 0 || ((t.sharedLanes >> lane) & 1u) != 0)
                continue;  // nothing drawn, or counted with the check anyway
            low = std::min(low, static_cast<int>(block.col[lane]));
            high = std::max(high, static_cast<int>(block.col[lane]));
        }
        if (high < 0)
            return UINT64_MAX;
        if (high - low >= kMostColumnsLookedAt)
            return 0;
        // The counts or-ed together are at least their largest, and or-ing
        // vectorises where an unsigned maximum would not (SSE2 has none).
        std::uint32_t most = 0;
        for (std::int32_t row = 0; row < t.plot.rowLimit; ++row) {
            const std::uint32_t* cells = t.plot.bits + row * t.plot.stride;
            for (int col = low; col <= high; ++col)
                most |= cells[col];
        }
        return UINT32_MAX - most;
    }

public:
    // Counts added outside the chunks use up room too.
    void use(std::uint64_t points) { m_room = m_room > points ? m_room - points : 0; }

private:
    const std::uint32_t* m_bits = nullptr;
    std::uint64_t m_room = 0;
    std::uint64_t m_sinceLook = 0;
};

// Raises the run's settled count (OrbitDisplay::settledCount) to the counts
// of the pixels the block's orbits would plot next, on the counts open now.
template <class Num>
void noteSettledCounts(const AxRun<Num>& run, const AxOrbitBlock& block, const BlockEnds<Num>& ends,
                       const PlotSurfaces& open)
{
    PlotTarget counts;
    setPlotTarget(counts, open, run.mapping, run.color, true);
    if (counts.bits == nullptr)
        return;
    std::uint32_t most = 0;
    for (int lane = 0; lane < block.orbits; ++lane) {
        const int col = block.col[lane];
        const Num x = ((ends.finished >> lane) & 1u) ? ends.lastX[lane] : AxNumbers<Num>::laneX(block, lane);
        const int row = AxNumbers<Num>::row(counts, x);
        if (col < 0 || col >= counts.width || row < 0 || row >= counts.rowLimit)
            continue;
        // A column at a block's edge may be counted by another thread now.
        std::atomic_ref<std::uint32_t> count(counts.bits[row * counts.stride + col]);
        most = std::max(most, count.load(std::memory_order_relaxed));
    }
    raiseToAtLeast(*run.display.settledCount, most);
}

// The block's lanes that came back to their checkpoint's value, at step
// done: each is a cycle from there on. Its remaining steps done .. steps - 1
// go round the cycle: one walk round it paints each of its points that the
// rest would paint (into the canvas open now, where the rest would paint
// them), adds to each pixel's count the times the rest would count it, and
// sums the cycle's logarithms times their repetitions. The lane is then
// finished: its exponent and period are settled and it draws no more.
template <class Num>
void finishRepeatedLanes(const AxRun<Num>& run, AxOrbitBlock& block, const AxChunkTarget& t, std::uint64_t done,
                         BlockEnds<Num>& ends, CountRoom& room, bool counting)
{
    using Numbers = AxNumbers<Num>;
    const std::uint32_t fresh = block.repeated & realLanes(block) & ~ends.finished;
    block.repeated = 0;
    const bool lyapunov = run.display.lyapunov != nullptr;
    const std::uint64_t plotFrom = std::max(done, run.skipSteps);
    const std::uint64_t logFrom = std::max(done, run.lyapunovFrom);
    for (std::uint32_t left = fresh; left != 0; left &= left - 1) {
        const int lane = std::countr_zero(left);
        const Num a = Numbers::laneA(block, lane);
        const Num x = Numbers::laneX(block, lane);
        const auto step = [a](Num y) { return Numbers::step(y, a); };
        const std::uint64_t length = cycleLength(x, done, step);
        if (length == 0)
            continue;  // never: the lane's value came back
        const bool drawn = t.plot.bits != nullptr && t.limit[lane] != 0 && plotFrom < run.steps;
        const bool shared = ((t.sharedLanes >> lane) & 1u) != 0;
        double logs = 0.0;
        Num y = x;
        const std::uint64_t lastPhase = (run.steps - done) % length;
        for (std::uint64_t i = 0; i < length; ++i) {
            if (i == lastPhase)
                ends.lastX[lane] = y;
            if (drawn) {
                const std::uint64_t times = cycleRepetitions(done + i, plotFrom, run.steps, length);
                const int row = Numbers::row(t.plot, y);
                if (times != 0 && static_cast<std::uint32_t>(row) < static_cast<std::uint32_t>(t.limit[lane])) {
                    std::uint32_t* pixel = t.plot.bits + row * t.plot.stride + block.col[lane];
                    if (!counting) {
                        std::atomic_ref<std::uint32_t>(*pixel).store(t.plot.color, std::memory_order_relaxed);
                    } else {
                        const std::uint32_t added = addPointsToCount(pixel, times, shared);
                        if (!shared)
                            room.use(added);
                    }
                }
            }
            if (lyapunov) {
                const std::uint64_t times = cycleRepetitions(done + i, logFrom, run.steps, length);
                if (times != 0)
                    logs += static_cast<double>(times) * std::log(std::fabs(mapSlope(Numbers::hi(y), Numbers::hi(a))));
            }
            y = step(y);
        }
        if (lyapunov) {
            const std::uint64_t terms = run.steps > run.lyapunovFrom ? run.steps - run.lyapunovFrom : 0;
            if (terms == 0)
                ends.lambda[lane] = std::numeric_limits<double>::quiet_NaN();
            else if (std::isnan(block.product[lane]))
                ends.lambda[lane] = lyapunovByLogs(a, run.x0, run.lyapunovFrom, run.steps);
            else
                ends.lambda[lane] = (block.exponent[lane] * std::numbers::ln2 + std::log(block.product[lane]) + logs) /
                                    static_cast<double>(terms);
        }
        ends.period[lane] = run.display.periods != nullptr ? cyclePeriod(x, length, step) : 0;
        ends.finished |= std::uint32_t{1} << lane;
    }
}

// A stretch of an orbit's steps that one routine does: the skipped start,
// points without a Lyapunov factor (X[0] when nothing is skipped), points
// with one.
struct StepPhase {
    std::uint64_t end;
    AxMode mode;
    bool lyapunov;
};

// One thread's share: blocks taken in order until none is left.
template <class Num>
void runBlocks(AxRun<Num>& run)
{
    const bool lyapunov = run.display.lyapunov != nullptr;
    const std::uint64_t skipEnd = std::min(run.skipSteps, run.steps);
    const std::uint64_t plainEnd = lyapunov ? std::min(run.lyapunovFrom, run.steps) : run.steps;
    const StepPhase phases[] = {
        {skipEnd, AxMode::Skip, false},
        {std::max(skipEnd, plainEnd), run.mode, false},
        {run.steps, run.mode, lyapunov},
    };
    const bool counting = run.mode == AxMode::Count;

    // The canvas stays open across chunks until about kPointsPerOpen points
    // have been plotted under one opening.
    SurfaceSession session(run.surfaces, kPointsPerOpen);
    AxOrbitBlock block;
    AxChunkTarget target;
    // Long chunks gather their points first (lane_points.h).
    LanePoints gathered;
    TailSide side = TailSide::None;
    for (auto take = takeBlocks(run, side); take.first < take.second; take = takeBlocks(run, side)) {
        for (std::size_t b = take.first; b < take.second; ++b) {
            target.sharedLanes = fillBlock(run, b, block);
            CountRoom room;
            BlockEnds<Num> ends;
            std::uint64_t done = 0;
            // Opens the canvas and aims the target of the block's lanes at
            // it; false when the run is to stop. Points gathered for a canvas
            // since replaced go with it.
            bool countsHere = false;
            const auto openCanvas = [&]() {
                const PlotSurfaces& open = session.open();
                if (run.stopped.load(std::memory_order_relaxed) || stopSeen(run.control)) {
                    // What the table holds goes unplotted, as if the stop had
                    // come before it.
                    run.stopped.store(true, std::memory_order_relaxed);
                    return false;
                }
                // Colour by period counts where the owner keeps counts, and
                // otherwise shows its points as points.
                countsHere = counting && (run.display.shading != Shading::Period || open.counts.bits != nullptr);
                setPlotTarget(target.plot, open, run.mapping, run.color, countsHere);
                setLaneLimits(block, target, ends.finished);
                if (!gathered.gatheredFor(target, countsHere))
                    gathered.drop();
                return true;
            };
            for (const StepPhase& phase : phases) {
                while (done < phase.end && ends.finished != realLanes(block)) {
                    std::uint64_t steps = std::min(phase.end - done, kStepsPerChunk);
                    if (run.watch) {
                        if (isCheckpoint(done, run.half))
                            saveCheckpoint(block, ends.finished);
                        steps = std::min(steps, nextCheckpoint(done, run.half) - done);
                    }
                    if (!openCanvas())
                        return;
                    AxMode mode = phase.mode == AxMode::Count && !countsHere ? AxMode::Paint : phase.mode;
                    const std::uint32_t active = realLanes(block) & ~ends.finished;
                    if (mode != AxMode::Skip && target.plot.bits != nullptr &&
                        LanePoints::pays(target, active, steps)) {
                        // The table holds about kPointsPerMove points at
                        // most: no cell's count comes near UINT32_MAX. It is
                        // this thread's own: the canvas may go meanwhile.
                        const AxChunkTarget& table =
                            gathered.aim(target, countsHere, steps * static_cast<std::uint64_t>(std::popcount(active)));
                        session.close();
                        const AxMode tableMode = mode == AxMode::Count ? AxMode::CountWithRoom : mode;
                        kernelForTarget(run.kernel, run.plain, table.plot)
                            .axRoutine(tableMode, phase.lyapunov, AxNumbers<Num>::kDeep)(block, table, steps, active);
                    } else {
                        if (mode == AxMode::Count && target.plot.bits != nullptr)
                            mode = run.display.countsHaveRoom
                                       ? AxMode::CountWithRoom
                                       : room.modeFor(block, target, steps * static_cast<std::uint64_t>(block.orbits));
                        kernelForTarget(run.kernel, run.plain, target.plot)
                            .axRoutine(mode, phase.lyapunov, AxNumbers<Num>::kDeep)(block, target, steps, active);
                    }
                    done += steps;
                    const bool moveNow = gathered.pointsHeld() >= kPointsPerMove;
                    if (block.repeated != 0 || moveNow) {
                        // Both write into the canvas: it must be open, and
                        // the target the one of the canvas open now.
                        if (!openCanvas())
                            return;
                        if (block.repeated != 0)
                            finishRepeatedLanes(run, block, target, done, ends, room, countsHere);
                        if (moveNow)
                            room.use(gathered.move());
                    }
                    session.count(steps * kBlockOrbits);
                }
            }
            if (gathered.holdsPoints()) {
                // The next block's lanes have other columns.
                if (!openCanvas())
                    return;
                room.use(gathered.move());
            }
            if (counting && run.display.settledCount != nullptr)
                noteSettledCounts(run, block, ends, session.open());
            if (lyapunov)
                reportLyapunov(run, b, block, ends);
            if (run.display.periods != nullptr)
                reportPeriods(run, b, block, ends);
            if (run.control.progress != nullptr)
                run.control.progress->fetch_add(static_cast<std::uint64_t>(block.orbits), std::memory_order_relaxed);
        }
    }
}

template <class Num>
bool runAx(const Num* a, std::size_t count, Num x0, double nMax, const OrbitMapping& mapping,
           PlotSurfaceAccess& surfaces, std::uint32_t color, const OrbitRunControl& control, int helperThreads,
           const OrbitDisplay& display)
{
    const std::uint64_t steps = orbitPointCount(nMax);
    if (stopSeen(control))
        return false;
    if (steps == 0 || count == 0)
        return true;
    // The one-at-a-time loop never leaves an endless first orbit.
    const std::size_t orbits = steps == UINT64_MAX ? 1 : count;
    const std::size_t blocks = (orbits + kBlockOrbits - 1) / kBlockOrbits;
    AxRun<Num> run{a,
                   orbits,
                   blocks,
                   x0,
                   steps,
                   mapping,
                   surfaces,
                   color,
                   control,
                   chooseOrbitKernel(control.path),
                   plainOrbitKernel(),
                   display,
                   countsPoints(display.shading) ? AxMode::Count : AxMode::Paint,
                   display.skip,
                   std::max<std::uint64_t>(display.skip, 1)};

    const std::uint64_t points = orbits > UINT64_MAX / steps ? UINT64_MAX : orbits * steps;
    std::size_t helpers = points < kOrbitPointsForHelpers ? 0 : static_cast<std::size_t>(std::max(helperThreads, 0));
    helpers = std::min(helpers, run.blocks - 1);
    if (helpers > 0 && run.mode == AxMode::Count) {
        if (columnsInOrder(run))
            run.markShared = true;
        else
            helpers = 0;
    }
    run.threads = helpers + 1;
    run.watch = steps != UINT64_MAX;
    run.half = steps / 2;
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
                  PlotSurfaceAccess& surfaces, std::uint32_t color, const OrbitRunControl& control,
                  const OrbitDisplay& display)
{
    return runAx(a, count, x0, nMax, mapping, surfaces, color, control, 0, display);
}

bool plotAxOrbitsParallel(const double* a, std::size_t count, double x0, double nMax, const OrbitMapping& mapping,
                          PlotSurfaceAccess& surfaces, std::uint32_t color, const OrbitRunControl& control,
                          int helperThreads, const OrbitDisplay& display)
{
    return runAx(a, count, x0, nMax, mapping, surfaces, color, control, helperThreads, display);
}

bool plotDeepAxOrbitsParallel(const DeepNumber* a, std::size_t count, DeepNumber x0, double nMax,
                              const OrbitMapping& mapping, PlotSurfaceAccess& surfaces, std::uint32_t color,
                              const OrbitRunControl& control, int helperThreads, const OrbitDisplay& display)
{
    return runAx(a, count, x0, nMax, mapping, surfaces, color, control, helperThreads, display);
}
