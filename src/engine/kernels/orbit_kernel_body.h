#pragma once

// The orbit routines, written once over a "lanes" type that supplies the
// vector operations of one instruction set.
//
// Each source that instantiates them includes the headers below first, then
// opens its instruction set's target region (#pragma GCC target), defines
// its lanes type and includes this file inside the region: the routines are
// compiled for that instruction set only, and being in an anonymous
// namespace they cannot be merged at link time with another instruction
// set's copy, nor with code that runs before the processor check. (Headers
// first: an inline function of a shared header compiled inside the region
// could be merged into code that runs on any processor.)
//
// A lanes type L provides, for L::kWidth lanes at a time:
//   Real, Int (kWidth doubles, kWidth 32-bit ints), Stride, Index;
//   loadReal, storeReal (unaligned), splatReal, iota (0, 1, 2, ...),
//   add, sub, mul, min                 - IEEE double, lane by lane (add,
//             sub and mul also serve as the map's arithmetic, map_registry.h);
//   loadInt (aligned), splatInt, addInt, subInt;
//   trunc(p): T(p) for products in the int range; for NaN and any other
//             product, either what worldToPixel gives (+-kOffWindowPixel) or
//             INT_MIN (what the processor's conversion gives). Neither is ever
//             drawn: INT_MIN makes a column or row that, taken unsigned,
//             lies beyond 2^31 - 2^29, and sizes and margins stay below 2^29;
//   below(v, limit): bit i set when (unsigned) v_i < (unsigned) limit_i;
//   splatStride, offsets(row, stride, col): row * stride + col per lane;
//   storeIndex(Index*, offsets): the offsets as kWidth Index values;
//   forEachOffset(offsets, fn): fn(offset) for every lane, in order;
//   abs(v): |v| lane by lane (the sign bit cleared);
//   Hits, noHits(), addHits(h, x, s): h with the lanes where x == s (the
//             same double; never for NaN) added; hitBits(h): bit i for
//             lane i of h;
//   takeExponent(product, exponent): for a product that is a normal double,
//             product = m * 2^e with m in [1, 2): product becomes m and e is
//             added to exponent (exactly: a double holds every sum of such
//             exponents); any other product (zero, subnormal, infinite,
//             NaN) becomes NaN, which every later product keeps.
// Undrawn lanes may get any offset: it is never used.

#include "engine/kernels/orbit_kernel_parts.h"
#include "engine/maps/map_registry.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

inline void setPixel(std::uint32_t* pixel, std::uint32_t color)
{
    std::atomic_ref<std::uint32_t>(*pixel).store(color, std::memory_order_relaxed);
}

// Most vectors have every lane drawn: store them without looking at the
// mask, taking the offsets out of the vector as the lanes type does best.
// Otherwise only the drawn lanes, their offsets read back from memory.
template <class L, class IndexVector>
inline void plotLanes(unsigned drawn, IndexVector offsets, std::uint32_t* bits, std::uint32_t color)
{
    constexpr unsigned kAll = (1u << L::kWidth) - 1;
    if (drawn == kAll) {
        L::forEachOffset(offsets, [=](typename L::Index offset) { setPixel(bits + offset, color); });
        return;
    }
    if (drawn == 0)
        return;
    alignas(64) typename L::Index index[L::kWidth];
    L::storeIndex(index, offsets);
    while (drawn != 0) {
        const int lane = std::countr_zero(drawn);
        setPixel(bits + index[lane], color);
        drawn &= drawn - 1;
    }
}

// One more point in a pixel, saturating at UINT32_MAX. Plain: no other
// thread counts into this pixel now. With kRoom the caller knows that the
// count cannot reach UINT32_MAX in this chunk: the check costs as much as
// the count itself, so it is left out where it cannot matter.
template <bool kRoom>
inline void countPixel(std::uint32_t* pixel)
{
    const std::uint32_t c = *pixel;
    if constexpr (kRoom)
        *pixel = c + 1;
    else
        *pixel = c + (c != UINT32_MAX ? 1u : 0u);
}

// The same for a pixel that another thread may be counting into at once.
inline void countSharedPixel(std::uint32_t* pixel)
{
    std::atomic_ref<std::uint32_t> count(*pixel);
    std::uint32_t c = count.load(std::memory_order_relaxed);
    while (c != UINT32_MAX && !count.compare_exchange_weak(c, c + 1, std::memory_order_relaxed)) {
    }
}

// The vectors with lanes left out or counted atomically: few (the padding
// of the last block, columns off the canvas, the edges of blocks that share
// a column), so they are kept out of line.
template <class L, bool kRoom>
[[gnu::noinline]] void countSomeLanes(unsigned drawn, unsigned shared, const typename L::Index* index,
                                      std::uint32_t* bits)
{
    while (drawn != 0) {
        const int lane = std::countr_zero(drawn);
        if ((shared >> lane) & 1u)
            countSharedPixel(bits + index[lane]);
        else
            countPixel<kRoom>(bits + index[lane]);
        drawn &= drawn - 1;
    }
}

// Counts the drawn lanes, one lane after the other, so that two lanes on
// one pixel both count; shared lanes (a bit each) count atomically. Kept
// inline: left to itself the compiler calls it for every vector of points,
// which costs about as much as the counting.
template <class L, bool kRoom, class IndexVector>
[[gnu::always_inline]] inline void countLanes(unsigned drawn, unsigned shared, IndexVector offsets, std::uint32_t* bits)
{
    constexpr unsigned kAll = (1u << L::kWidth) - 1;
    if (drawn == kAll && shared == 0) {
        L::forEachOffset(offsets, [=](typename L::Index offset) { countPixel<kRoom>(bits + offset); });
        return;
    }
    if (drawn == 0)
        return;
    alignas(64) typename L::Index index[L::kWidth];
    L::storeIndex(index, offsets);
    countSomeLanes<L, kRoom>(drawn, shared, index, bits);
}

// The target's constants, splat once per chunk.
template <class L>
struct VectorTarget {
    explicit VectorTarget(const PlotTarget& t)
        : originY(L::splatReal(t.originY)), scaleY(L::splatReal(t.scaleY)), rowBase(L::splatInt(t.rowBase)),
          stride(L::splatStride(t.stride)), bits(t.bits), color(t.color)
    {
    }

    // With the display starting at X = 0 (the usual case) the subtraction
    // is skipped: x - 0 is x, and T(+-0) is 0 for x = -0.
    template <bool kFromZero>
    typename L::Int row(typename L::Real x) const
    {
        if constexpr (kFromZero)
            return L::subInt(rowBase, L::trunc(L::mul(x, scaleY)));
        else
            return L::subInt(rowBase, L::trunc(L::mul(L::sub(x, originY), scaleY)));
    }

    // Sets the pixels (row, col) of the drawn lanes.
    void plot(typename L::Int row, typename L::Int col, unsigned drawn) const
    {
        plotLanes<L>(drawn, L::offsets(row, stride, col), bits, color);
    }

    // Adds one to the counts (row, col) of the drawn lanes.
    template <bool kRoom = false>
    [[gnu::always_inline]] void count(typename L::Int row, typename L::Int col, unsigned drawn, unsigned shared) const
    {
        countLanes<L, kRoom>(drawn, shared, L::offsets(row, stride, col), bits);
    }

    typename L::Real originY, scaleY;
    typename L::Int rowBase;
    typename L::Stride stride;
    std::uint32_t* bits;
    std::uint32_t color;
};

// ---- a-X ----

// Paints or counts the drawn lanes of one vector of points.
template <class L, AxMode kMode, class Target>
[[gnu::always_inline]] inline void plotPoint(const Target& vt, typename L::Int row, typename L::Int col,
                                             typename L::Int limit, unsigned shared)
{
    if constexpr (kMode == AxMode::Paint)
        vt.plot(row, col, L::below(row, limit));
    else
        vt.template count<kMode == AxMode::CountWithRoom>(row, col, L::below(row, limit), shared);
}

// One step of kVectors vectors side by side: the point is painted, counted
// or left out, its Lyapunov factor |a (1 - 2x)| multiplied in, the map
// applied, and the new point compared with the value the orbit saved at its
// last checkpoint (AxOrbitBlock::saved): an equal one is an exact repeat.
template <class Map, class L, int kVectors, bool kFromZero, AxMode kMode, bool kLyapunov>
struct AxLanes {
    using Real = typename L::Real;
    using Int = typename L::Int;
    using Hits = typename L::Hits;

    Real x[kVectors];
    Real saved[kVectors];
    Hits hits[kVectors];
    Real a[kVectors];
    Int col[kVectors];
    Int limit[kVectors];
    unsigned shared[kVectors];
    Real product[kVectors];
    Real exponent[kVectors];

    using Target = VectorTarget<L>;

    inline void load(const AxOrbitBlock& block, const AxChunkTarget& t, const int* first)
    {
#pragma GCC unroll 16
        for (int v = 0; v < kVectors; ++v) {
            const int lane = first[v];
            x[v] = L::loadReal(block.x + lane);
            saved[v] = L::loadReal(block.saved + lane);
            hits[v] = L::noHits();
            a[v] = L::loadReal(block.a + lane);
            col[v] = L::loadInt(t.col + lane);
            limit[v] = L::loadInt(t.limit + lane);
            shared[v] = (t.sharedLanes >> lane) & ((1u << L::kWidth) - 1);
            if constexpr (kLyapunov) {
                product[v] = L::loadReal(block.product + lane);
                exponent[v] = L::loadReal(block.exponent + lane);
            }
        }
    }

    inline void store(AxOrbitBlock& block, const int* first, int stored) const
    {
#pragma GCC unroll 16
        for (int v = 0; v < kVectors; ++v) {
            if (v >= stored)
                break;
            const int lane = first[v];
            L::storeReal(block.x + lane, x[v]);
            block.repeated |= L::hitBits(hits[v]) << lane;
            if constexpr (kLyapunov) {
                L::storeReal(block.product + lane, product[v]);
                L::storeReal(block.exponent + lane, exponent[v]);
            }
        }
    }

    inline void step(const Target& vt, Real one)
    {
#pragma GCC unroll 16
        for (int v = 0; v < kVectors; ++v) {
            if constexpr (kMode != AxMode::Skip)
                plotPoint<L, kMode>(vt, vt.template row<kFromZero>(x[v]), col[v], limit[v], shared[v]);
            if constexpr (kLyapunov)
                product[v] = L::mul(product[v], L::abs(Map::template slope<L>(x[v], a[v], one)));
            x[v] = Map::template stepAx<L>(x[v], a[v], one);
            hits[v] = L::addHits(hits[v], x[v], saved[v]);
        }
    }

    inline void renormalise()
    {
#pragma GCC unroll 16
        for (int v = 0; v < kVectors; ++v)
            L::takeExponent(product[v], exponent[v]);
    }
};

// kVectors vectors side by side hide the latency of the map's dependent
// operations; the unroll pragmas keep them in registers. Vector v holds the
// lanes first[v] .. first[v] + W - 1 of the block; only the first stored
// vectors are written back (the others only fill the group: their lanes are
// finished or padding, drawn nowhere, and what they compute is dropped).
template <template <class, int, bool, AxMode, bool> class Lanes, class L, int kVectors, bool kFromZero, AxMode kMode,
          bool kLyapunov>
void advanceAxGroup(AxOrbitBlock& block, const int* first, int stored, const AxChunkTarget& t, std::uint64_t steps)
{
    Lanes<L, kVectors, kFromZero, kMode, kLyapunov> lanes;
    lanes.load(block, t, first);
    const typename decltype(lanes)::Target vt(t.plot);
    const typename L::Real one = L::splatReal(1.0);

    if constexpr (kLyapunov) {
        std::uint64_t s = 0;
        for (; s + kLyapunovSteps <= steps; s += kLyapunovSteps) {
            for (int k = 0; k < kLyapunovSteps; ++k)
                lanes.step(vt, one);
            lanes.renormalise();
        }
        for (; s < steps; ++s)
            lanes.step(vt, one);
        lanes.renormalise();
    } else {
        for (std::uint64_t s = 0; s < steps; ++s)
            lanes.step(vt, one);
    }
    lanes.store(block, first, stored);
}

// A group of kVectors vectors, or, for the last few, the smallest power of
// two that holds them.
template <template <class, int, bool, AxMode, bool> class Lanes, class L, int kVectors, bool kFromZero, AxMode kMode,
          bool kLyapunov>
void advanceAxVectors(AxOrbitBlock& block, const int* first, int count, const AxChunkTarget& t, std::uint64_t steps)
{
    if constexpr (kVectors > 1) {
        if (count <= kVectors / 2) {
            advanceAxVectors<Lanes, L, kVectors / 2, kFromZero, kMode, kLyapunov>(block, first, count, t, steps);
            return;
        }
    }
    advanceAxGroup<Lanes, L, kVectors, kFromZero, kMode, kLyapunov>(block, first, count, t, steps);
}

// Only the vectors with a lane to step (active, bit i: lane i) are stepped:
// near a change of period a few slow orbits would otherwise keep every
// finished lane of their block going. They go in groups of kVectors; the
// last group is filled up with vectors that have none, which always exist
// for it as a block holds a whole number of groups.
template <template <class, int, bool, AxMode, bool> class Lanes, class L, int kVectors, bool kFromZero, AxMode kMode,
          bool kLyapunov>
void advanceAxActive(AxOrbitBlock& block, const AxChunkTarget& t, std::uint64_t steps, std::uint32_t active)
{
    constexpr int W = L::kWidth;
    constexpr int kAllVectors = kBlockOrbits / W;
    constexpr std::uint32_t kLaneMask = (std::uint32_t{1} << W) - 1;
    int order[kAllVectors];
    int count = 0;
    int idle = kAllVectors;
    for (int v = 0; v < kAllVectors; ++v) {
        if ((active >> (v * W)) & kLaneMask)
            order[count++] = v * W;
        else
            order[--idle] = v * W;
    }
    // order: the active vectors, then the others: a short last group takes
    // its filling from those that follow it.
    for (int g = 0; g < count; g += kVectors) {
        const int n = count - g < kVectors ? count - g : kVectors;
        advanceAxVectors<Lanes, L, kVectors, kFromZero, kMode, kLyapunov>(block, order + g, n, t, steps);
    }
}

template <template <class, int, bool, AxMode, bool> class Lanes, class L, int kVectors, AxMode kMode, bool kLyapunov>
void advanceAx(AxOrbitBlock& block, const AxChunkTarget& t, std::uint64_t steps, std::uint32_t active)
{
    constexpr int kGroup = L::kWidth * kVectors;
    static_assert(kBlockOrbits % kGroup == 0);
    if (t.plot.originY == 0.0 || kMode == AxMode::Skip)
        advanceAxActive<Lanes, L, kVectors, true, kMode, kLyapunov>(block, t, steps, active);
    else
        advanceAxActive<Lanes, L, kVectors, false, kMode, kLyapunov>(block, t, steps, active);
}

// ---- N-X ----

template <class L, bool kCount>
class NxPlotter {
public:
    using Real = typename L::Real;
    using Int = typename L::Int;

    NxPlotter(const NxChunkTarget& t, double n)
        : m_vt(t.plot), m_originX(L::splatReal(t.originX)), m_scaleX(L::splatReal(t.scaleX)),
          m_marginX(L::splatInt(t.marginX)), m_rowLimit(L::splatInt(t.plot.rowLimit)),
          m_width(L::splatInt(t.plot.width)), m_first(L::splatReal(n)), m_index(L::iota()),
          m_advance(L::splatReal(L::kWidth))
    {
    }

    // Plots kWidth points; the counter is n + the point's index in the
    // chunk, held at 2^53 as the run's counter stops there.
    void plot(const double* xs)
    {
        const Real n = L::min(L::add(m_first, m_index), L::splatReal(kOrbitCounterEnd));
        m_index = L::add(m_index, m_advance);
        const Int col = L::addInt(L::trunc(L::mul(L::sub(n, m_originX), m_scaleX)), m_marginX);
        const Int row = m_vt.template row<false>(L::loadReal(xs));
        const unsigned drawn = L::below(row, m_rowLimit) & L::below(col, m_width);
        if constexpr (kCount)
            m_vt.count(row, col, drawn, 0);
        else
            m_vt.plot(row, col, drawn);
    }

private:
    VectorTarget<L> m_vt;
    Real m_originX, m_scaleX;
    Int m_marginX, m_rowLimit, m_width;
    Real m_first, m_index, m_advance;
};

template <class Map, class L, bool kCount>
double advanceNx(const NxChunkTarget& t, double n, const double* pending, std::size_t pendingCount, double a, double x,
                 double* next, std::size_t nextCount)
{
    constexpr int W = L::kWidth;
    // Chain steps computed between two groups of plotted points.
    constexpr std::size_t kGroup = 8;
    static_assert(kGroup % W == 0);

    NxPlotter<L, kCount> plotter(t, n);
    // Each computed point is compared with the saved one beside the chain,
    // off its critical path.
    const double saved = t.saved;
    bool hit = false;
    const std::size_t both = (pendingCount < nextCount ? pendingCount : nextCount) / kGroup * kGroup;
    std::size_t i = 0;
    for (; i < both; i += kGroup) {
#pragma GCC unroll 8
        for (std::size_t g = 0; g < kGroup; ++g) {
            next[i + g] = x;
            hit |= x == saved;
            x = nxMapStep<Map>(x, a);
        }
#pragma GCC unroll 8
        for (std::size_t v = 0; v < kGroup; v += W)
            plotter.plot(pending + i + v);
    }
    for (std::size_t k = i; k < nextCount; ++k) {
        next[k] = x;
        hit |= x == saved;
        x = nxMapStep<Map>(x, a);
    }
    for (; i + W <= pendingCount; i += W)
        plotter.plot(pending + i);
    if (i < pendingCount) {
        // The last few points, padded with NaN, which is never drawn.
        double tail[W];
        for (int lane = 0; lane < W; ++lane)
            tail[lane] = i + lane < pendingCount ? pending[i + lane] : std::numeric_limits<double>::quiet_NaN();
        plotter.plot(tail);
    }
    if (t.repeated != nullptr && hit)
        *t.repeated = true;
    return x;
}

// The double-double lanes (deep_kernel_body.h, included below).
template <class Map, class L, int kVectors, bool kFromZero, AxMode kMode, bool kLyapunov>
struct DeepAxLanes;

// The routines of one instruction set for one map, for its OrbitKernel
// table.
template <class L, int kVectors, class Map = ActiveMap>
struct OrbitRoutines {
    // The lanes of this map, in doubles and in double-doubles.
    template <class L2, int kV, bool kFromZero, AxMode kMode, bool kLyapunov>
    using DoubleLanes = AxLanes<Map, L2, kV, kFromZero, kMode, kLyapunov>;
    template <class L2, int kV, bool kFromZero, AxMode kMode, bool kLyapunov>
    using DeepLanes = DeepAxLanes<Map, L2, kV, kFromZero, kMode, kLyapunov>;

    // a-X: each way of doing a chunk's points, with or without the
    // Lyapunov factors, for blocks of doubles and of double-doubles.
    template <template <class, int, bool, AxMode, bool> class Lanes>
    struct Ax {
        template <AxMode kMode, bool kLyapunov>
        static void run(AxOrbitBlock& b, const AxChunkTarget& t, std::uint64_t s, std::uint32_t active)
        {
            advanceAx<Lanes, L, kVectors, kMode, kLyapunov>(b, t, s, active);
        }
    };
    using DoubleAx = Ax<DoubleLanes>;
    using DeepAx = Ax<DeepLanes>;
    // N-X: painting or counting the points.
    template <bool kCount>
    static double nx(const NxChunkTarget& t, double n, const double* pending, std::size_t pendingCount, double a,
                     double x, double* next, std::size_t nextCount)
    {
        return advanceNx<Map, L, kCount>(t, n, pending, pendingCount, a, x, next, nextCount);
    }
};

}  // namespace

#include "engine/kernels/deep_kernel_body.h"
