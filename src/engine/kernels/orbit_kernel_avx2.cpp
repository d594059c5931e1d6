// The orbit routines in AVX2: 4 lanes per vector; a-X blocks as 8 vectors
// side by side. The path also needs FMA (for the deep runs' exact products);
// the processor check asks for both.

#include "engine/kernels/orbit_kernel_parts.h"
#include "engine/maps/map_registry.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <immintrin.h>
#include <limits>

#pragma GCC push_options
#pragma GCC target("avx2,fma")

namespace {

struct Avx2Lanes {
    static constexpr int kWidth = 4;
    using Real = __m256d;
    using Int = __m128i;
    using Stride = __m128i;
    using Index = std::uint32_t;

    static Real loadReal(const double* p) { return _mm256_loadu_pd(p); }
    static void storeReal(double* p, Real v) { _mm256_storeu_pd(p, v); }
    static Real splatReal(double v) { return _mm256_set1_pd(v); }
    static Real iota() { return _mm256_setr_pd(0, 1, 2, 3); }
    static Real add(Real a, Real b) { return _mm256_add_pd(a, b); }
    static Real sub(Real a, Real b) { return _mm256_sub_pd(a, b); }
    static Real mul(Real a, Real b) { return _mm256_mul_pd(a, b); }
    static Real min(Real a, Real b) { return _mm256_min_pd(a, b); }
    static Real abs(Real v) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v); }
    // The exact error a * b - p of a rounded product p (deep runs).
    static Real productError(Real a, Real b, Real p) { return _mm256_fmsub_pd(a, b, p); }

    // A normal double's exponent field, shifted down and put under the
    // mantissa of 2^52, reads 2^52 + field: subtracting 2^52 + 1023 leaves
    // the exponent, exactly. The mantissa bits under the exponent of 1.0
    // read m in [1, 2).
    static void takeExponent(Real& product, Real& exponent)
    {
        const __m256d normal =
            _mm256_and_pd(_mm256_cmp_pd(product, _mm256_set1_pd(std::numeric_limits<double>::min()), _CMP_GE_OQ),
                          _mm256_cmp_pd(product, _mm256_set1_pd(std::numeric_limits<double>::max()), _CMP_LE_OQ));
        const __m256i field = _mm256_srli_epi64(_mm256_castpd_si256(product), 52);
        const __m256d biased =
            _mm256_castsi256_pd(_mm256_or_si256(field, _mm256_castpd_si256(_mm256_set1_pd(4503599627370496.0))));
        exponent = _mm256_add_pd(exponent, _mm256_sub_pd(biased, _mm256_set1_pd(4503599627370496.0 + 1023.0)));
        const __m256d mantissa = _mm256_or_pd(
            _mm256_and_pd(product, _mm256_castsi256_pd(_mm256_set1_epi64x(0x000FFFFFFFFFFFFFll))), _mm256_set1_pd(1.0));
        product = _mm256_blendv_pd(_mm256_set1_pd(std::numeric_limits<double>::quiet_NaN()), mantissa, normal);
    }

    using Hits = __m256d;
    static Hits noHits() { return _mm256_setzero_pd(); }
    static Hits addHits(Hits h, Real x, Real s) { return _mm256_or_pd(h, _mm256_cmp_pd(x, s, _CMP_EQ_OQ)); }
    static unsigned hitBits(Hits h) { return static_cast<unsigned>(_mm256_movemask_pd(h)); }

    static Int loadInt(const std::int32_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }
    static Int splatInt(std::int32_t v) { return _mm_set1_epi32(v); }
    static Int addInt(Int a, Int b) { return _mm_add_epi32(a, b); }
    static Int subInt(Int a, Int b) { return _mm_sub_epi32(a, b); }

    // NaN and products beyond the int range give INT_MIN, which is never drawn.
    static Int trunc(Real p) { return _mm256_cvttpd_epi32(p); }

    static unsigned below(Int v, Int limit)
    {
        const __m128i inside = _mm_andnot_si128(v, _mm_cmpgt_epi32(limit, v));
        return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(inside)));
    }

    static Stride splatStride(std::ptrdiff_t stride) { return _mm_set1_epi32(static_cast<std::int32_t>(stride)); }
    static Int offsets(Int row, Stride stride, Int col) { return _mm_add_epi32(_mm_mullo_epi32(row, stride), col); }
    static void storeIndex(Index* p, Int offsets) { _mm_store_si128(reinterpret_cast<__m128i*>(p), offsets); }
    // Two offsets at a time through a 64-bit register.
    template <class Fn>
    static void forEachOffset(Int offsets, Fn fn)
    {
        forPair(static_cast<std::uint64_t>(_mm_cvtsi128_si64(offsets)), fn);
        forPair(static_cast<std::uint64_t>(_mm_extract_epi64(offsets, 1)), fn);
    }
    template <class Fn>
    static void forPair(std::uint64_t pair, Fn fn)
    {
        fn(static_cast<Index>(pair));
        fn(static_cast<Index>(pair >> 32));
    }
};

}  // namespace

#include "engine/kernels/orbit_kernel_body.h"

namespace {

using Avx2Routines = OrbitRoutines<Avx2Lanes, 8>;

}  // namespace

#pragma GCC pop_options

OrbitKernel avx2OrbitKernel()
{
    return orbitKernelOf<Avx2Routines>("AVX2", true);
}
