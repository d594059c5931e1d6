// The orbit routines in SSE2, which every x86-64 has: 2 lanes per vector;
// a-X blocks as 8 vectors side by side.

#include "engine/kernels/orbit_kernel_parts.h"
#include "engine/maps/map_registry.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <emmintrin.h>
#include <limits>

#pragma GCC push_options
#pragma GCC target("sse2")

namespace {

struct Sse2Lanes {
    static constexpr int kWidth = 2;
    using Real = __m128d;
    using Int = __m128i;  // the low two 32-bit lanes
    using Stride = __m128i;
    using Index = std::uint32_t;

    static Real loadReal(const double* p) { return _mm_loadu_pd(p); }
    static void storeReal(double* p, Real v) { _mm_storeu_pd(p, v); }
    static Real splatReal(double v) { return _mm_set1_pd(v); }
    static Real iota() { return _mm_setr_pd(0, 1); }
    static Real add(Real a, Real b) { return _mm_add_pd(a, b); }
    static Real sub(Real a, Real b) { return _mm_sub_pd(a, b); }
    static Real mul(Real a, Real b) { return _mm_mul_pd(a, b); }
    static Real min(Real a, Real b) { return _mm_min_pd(a, b); }
    static Real abs(Real v) { return _mm_andnot_pd(_mm_set1_pd(-0.0), v); }

    // A normal double's exponent field, shifted down and put under the
    // mantissa of 2^52, reads 2^52 + field: subtracting 2^52 + 1023 leaves
    // the exponent, exactly. The mantissa bits under the exponent of 1.0
    // read m in [1, 2).
    static void takeExponent(Real& product, Real& exponent)
    {
        const __m128d normal = _mm_and_pd(_mm_cmpge_pd(product, _mm_set1_pd(std::numeric_limits<double>::min())),
                                          _mm_cmple_pd(product, _mm_set1_pd(std::numeric_limits<double>::max())));
        const __m128i field = _mm_srli_epi64(_mm_castpd_si128(product), 52);
        const __m128d biased = _mm_castsi128_pd(_mm_or_si128(field, _mm_castpd_si128(_mm_set1_pd(4503599627370496.0))));
        exponent = _mm_add_pd(exponent, _mm_sub_pd(biased, _mm_set1_pd(4503599627370496.0 + 1023.0)));
        const __m128d mantissa =
            _mm_or_pd(_mm_and_pd(product, _mm_castsi128_pd(_mm_set1_epi64x(0x000FFFFFFFFFFFFFll))), _mm_set1_pd(1.0));
        product = _mm_or_pd(_mm_and_pd(normal, mantissa),
                            _mm_andnot_pd(normal, _mm_set1_pd(std::numeric_limits<double>::quiet_NaN())));
    }

    using Hits = __m128d;
    static Hits noHits() { return _mm_setzero_pd(); }
    static Hits addHits(Hits h, Real x, Real s) { return _mm_or_pd(h, _mm_cmpeq_pd(x, s)); }
    static unsigned hitBits(Hits h) { return static_cast<unsigned>(_mm_movemask_pd(h)); }

    static Int loadInt(const std::int32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
    static Int splatInt(std::int32_t v) { return _mm_set1_epi32(v); }
    static Int addInt(Int a, Int b) { return _mm_add_epi32(a, b); }
    static Int subInt(Int a, Int b) { return _mm_sub_epi32(a, b); }

    // NaN and products beyond the int range give INT_MIN, which is never drawn.
    static Int trunc(Real p) { return _mm_cvttpd_epi32(p); }

    static unsigned below(Int v, Int limit)
    {
        const __m128i inside = _mm_andnot_si128(v, _mm_cmpgt_epi32(limit, v));
        return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(inside))) & 3u;
    }

    static Stride splatStride(std::ptrdiff_t stride) { return _mm_set1_epi32(static_cast<std::int32_t>(stride)); }
    // SSE2 multiplies 32-bit lanes 0 and 2 only: spread the two rows there.
    static Int offsets(Int row, Stride stride, Int col)
    {
        const __m128i spread = _mm_shuffle_epi32(row, _MM_SHUFFLE(1, 1, 0, 0));
        const __m128i products = _mm_mul_epu32(spread, stride);
        return _mm_add_epi32(_mm_shuffle_epi32(products, _MM_SHUFFLE(3, 3, 2, 0)), col);
    }
    static void storeIndex(Index* p, Int offsets) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), offsets); }
    // Both offsets through one 64-bit register.
    template <class Fn>
    static void forEachOffset(Int offsets, Fn fn)
    {
        const auto pair = static_cast<std::uint64_t>(_mm_cvtsi128_si64(offsets));
        fn(static_cast<Index>(pair));
        fn(static_cast<Index>(pair >> 32));
    }
};

}  // namespace

#include "engine/kernels/orbit_kernel_body.h"

namespace {

using Sse2Routines = OrbitRoutines<Sse2Lanes, 8>;

}  // namespace

#pragma GCC pop_options

OrbitKernel sse2OrbitKernel()
{
    return orbitKernelOf<Sse2Routines>("SSE2", true);
}
