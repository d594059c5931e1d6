// The orbit routines in AVX2: 4 lanes per vector; a-X blocks as 8 vectors
// side by side.

#include "engine/logistic_map.h"
#include "engine/orbit_kernel_parts.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <immintrin.h>
#include <limits>

#pragma GCC push_options
#pragma GCC target("avx2")

namespace {

// The lane operations the shared kernel body is instantiated with: four doubles per vector, and
// four 32-bit integers for pixel rows, columns and offsets.
struct Avx2Lanes {
    static constexpr int kWidth = 4;
    using Real = __m256d;
    using Int = __m128i;
    using Stride = __m128i;
    static constexpr bool kSpillIndex = true;
    using Index = std::uint32_t;

    static Real LoadReal(const double* p) { return _mm256_loadu_pd(p); }
    static void StoreReal(double* p, Real v) { _mm256_storeu_pd(p, v); }
    static Real SplatReal(double v) { return _mm256_set1_pd(v); }
    static Real Iota() { return _mm256_setr_pd(0, 1, 2, 3); }
    static Real Add(Real a, Real b) { return _mm256_add_pd(a, b); }
    static Real Sub(Real a, Real b) { return _mm256_sub_pd(a, b); }
    static Real Mul(Real a, Real b) { return _mm256_mul_pd(a, b); }
    static Real Min(Real a, Real b) { return _mm256_min_pd(a, b); }

    static Int LoadInt(const std::int32_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }
    static Int SplatInt(std::int32_t v) { return _mm_set1_epi32(v); }
    static Int AddInt(Int a, Int b) { return _mm_add_epi32(a, b); }
    static Int SubInt(Int a, Int b) { return _mm_sub_epi32(a, b); }

    // NaN and products beyond the int range give INT_MIN, which is never drawn.
    static Int Trunc(Real p) { return _mm256_cvttpd_epi32(p); }

    static unsigned Below(Int v, Int limit)
    {
        // Gives one mask bit per lane, set when 0 <= v < limit. The signed compare tests v <
        // limit, and and-not with v clears lanes whose v has its sign bit set, because movemask
        // reads only sign bits. INT_MIN from Trunc therefore never passes.
        const __m128i inside = _mm_andnot_si128(v, _mm_cmpgt_epi32(limit, v));
        return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(inside)));
    }

    static Stride SplatStride(std::ptrdiff_t stride) { return _mm_set1_epi32(static_cast<std::int32_t>(stride)); }
    // The products are 32-bit, so every offset must fit an int32. KernelForTarget sends surfaces
    // whose offsets would not fit to the plain kernel.
    static Int Offsets(Int row, Stride stride, Int col) { return _mm_add_epi32(_mm_mullo_epi32(row, stride), col); }
    static void StoreIndex(Index* p, Int offsets) { _mm_store_si128(reinterpret_cast<__m128i*>(p), offsets); }
    // Two offsets at a time through a 64-bit register.
    template <class Fn>
    static void ForEachOffset(Int offsets, Fn fn)
    {
        // The low 64 bits carry lanes 0 and 1 and the high 64 bits carry lanes 2 and 3, so fn sees
        // the offsets in lane order.
        ForPair(static_cast<std::uint64_t>(_mm_cvtsi128_si64(offsets)), fn);
        ForPair(static_cast<std::uint64_t>(_mm_extract_epi64(offsets, 1)), fn);
    }
    template <class Fn>
    static void ForPair(std::uint64_t pair, Fn fn)
    {
        // Low half first, then high half, keeping lane order within the pair.
        fn(static_cast<Index>(pair));
        fn(static_cast<Index>(pair >> 32));
    }
};

}  // namespace

#include "engine/orbit_kernel_body.h"

namespace {

void AdvanceAxAvx2(AxOrbitBlock& block, const AxChunkTarget& target, std::uint64_t steps)
{
    // Eight vectors of four lanes: 32 a-X orbits advanced together.
    AdvanceAx<Avx2Lanes, 8>(block, target, steps);
}

double AdvanceNxAvx2(const NxChunkTarget& t, double n, const double* pending, std::size_t pendingCount, double a,
                     double x, double* next, std::size_t nextCount)
{
    return AdvanceNx<Avx2Lanes>(t, n, pending, pendingCount, a, x, next, nextCount);
}

}  // namespace

#pragma GCC pop_options

OrbitKernel Avx2OrbitKernel()
{
    // The final true marks this kernel's offsets as 32-bit, unlike the plain kernel's false.
    return {"AVX2", AdvanceAxAvx2, AdvanceNxAvx2, true};
}
