// The orbit routines in plain C++: one lane per "vector"; a-X blocks as 4
// orbits side by side. 64-bit pixel offsets, so they serve any surface.

#include "engine/logistic_map.h"
#include "engine/orbit_kernel_parts.h"
#include "engine/plot_geometry.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// The same lane interface with one double per vector. The shared body therefore runs one orbit per
// vector, and pixel offsets are 64-bit ptrdiff_t.
struct PlainLanes {
    static constexpr int kWidth = 1;
    using Real = double;
    using Int = std::int32_t;
    using Stride = std::ptrdiff_t;
    static constexpr bool kSpillIndex = false;
    using Index = std::ptrdiff_t;

    static Real LoadReal(const double* p) { return *p; }
    static void StoreReal(double* p, Real v) { *p = v; }
    static Real SplatReal(double v) { return v; }
    static Real Iota() { return 0.0; }
    static Real Add(Real a, Real b) { return a + b; }
    static Real Sub(Real a, Real b) { return a - b; }
    static Real Mul(Real a, Real b) { return a * b; }
    // With a NaN the comparison fails and b is returned, as _mm256_min_pd returns its second
    // operand.
    static Real Min(Real a, Real b) { return a < b ? a : b; }

    static Int LoadInt(const std::int32_t* p) { return *p; }
    static Int SplatInt(std::int32_t v) { return v; }
    static Int AddInt(Int a, Int b) { return a + b; }
    static Int SubInt(Int a, Int b) { return a - b; }

    // The plain path truncates exactly as WorldToPixel does.
    static Int Trunc(Real p) { return TruncateToPixel(p); }

    static unsigned Below(Int v, Int limit)
    {
        // Casting to unsigned folds both bounds into one test. A negative v such as -1 becomes
        // 4294967295, never below limit, so the result is 1 only for 0 <= v < limit.
        return static_cast<std::uint32_t>(v) < static_cast<std::uint32_t>(limit) ? 1u : 0u;
    }

    static Stride SplatStride(std::ptrdiff_t stride) { return stride; }
    // row is converted to ptrdiff_t before the multiply, so a large row times the stride does not
    // wrap as a 32-bit product would.
    static Index Offsets(Int row, Stride stride, Int col) { return row * stride + col; }
    static void StoreIndex(Index* p, Index offset) { *p = offset; }
    template <class Fn>
    static void ForEachOffset(Index offset, Fn fn)
    {
        // One lane, so exactly one offset.
        fn(offset);
    }
};

}  // namespace

#include "engine/orbit_kernel_body.h"

namespace {

void AdvanceAxPlain(AxOrbitBlock& block, const AxChunkTarget& target, std::uint64_t steps)
{
    // Four single-lane orbits side by side per a-X block.
    AdvanceAx<PlainLanes, 4>(block, target, steps);
}

double AdvanceNxPlain(const NxChunkTarget& t, double n, const double* pending, std::size_t pendingCount, double a,
                      double x, double* next, std::size_t nextCount)
{
    return AdvanceNx<PlainLanes>(t, n, pending, pendingCount, a, x, next, nextCount);
}

}  // namespace

OrbitKernel PlainOrbitKernel()
{
    // false: no 32-bit offset limit, so this kernel serves any surface and is the one
    // KernelForTarget falls back to.
    return {"plain C++", AdvanceAxPlain, AdvanceNxPlain, false};
}
