// The orbit routines in AVX-512: 8 lanes per vector; a-X blocks as 4
// vectors side by side.

#include "engine/kernels/orbit_kernel_parts.h"
#include "engine/maps/map_registry.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

// GCC 12's own AVX-512 intrinsics start from a deliberately undefined vector
// and then warn about it (fixed in GCC 13); nothing here is uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx512f,avx512vl")

namespace {

struct Avx512Lanes {
    static constexpr int kWidth = 8;
    using Real = __m512d;
    using Int = __m256i;
    using Stride = __m256i;
    using Index = std::uint32_t;

    static Real loadReal(const double* p) { return _mm512_loadu_pd(p); }
    static void storeReal(double* p, Real v) { _mm512_storeu_pd(p, v); }
    static Real splatReal(double v) { return _mm512_set1_pd(v); }
    static Real iota() { return _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7); }
    static Real add(Real a, Real b) { return _mm512_add_pd(a, b); }
    static Real sub(Real a, Real b) { return _mm512_sub_pd(a, b); }
    static Real mul(Real a, Real b) { return _mm512_mul_pd(a, b); }
    static Real min(Real a, Real b) { return _mm512_min_pd(a, b); }
    static Real abs(Real v) { return _mm512_abs_pd(v); }
    // The exact error a * b - p of a rounded product p (deep runs).
    static Real productError(Real a, Real b, Real p) { return _mm512_fmsub_pd(a, b, p); }

    // getexp and getmant split a normal double into exponent and mantissa.
    static void takeExponent(Real& product, Real& exponent)
    {
        const __mmask8 normal =
            _mm512_cmp_pd_mask(product, _mm512_set1_pd(std::numeric_limits<double>::min()), _CMP_GE_OQ) &
            _mm512_cmp_pd_mask(product, _mm512_set1_pd(std::numeric_limits<double>::max()), _CMP_LE_OQ);
        exponent = _mm512_add_pd(exponent, _mm512_getexp_pd(product));
        product = _mm512_mask_getmant_pd(_mm512_set1_pd(std::numeric_limits<double>::quiet_NaN()), normal, product,
                                         _MM_MANT_NORM_1_2, _MM_MANT_SIGN_src);
    }

    using Hits = __mmask8;
    static Hits noHits() { return 0; }
    static Hits addHits(Hits h, Real x, Real s) { return h | _mm512_cmp_pd_mask(x, s, _CMP_EQ_OQ); }
    static unsigned hitBits(Hits h) { return h; }

    static Int loadInt(const std::int32_t* p) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(p)); }
    static Int splatInt(std::int32_t v) { return _mm256_set1_epi32(v); }
    static Int addInt(Int a, Int b) { return _mm256_add_epi32(a, b); }
    static Int subInt(Int a, Int b) { return _mm256_sub_epi32(a, b); }

    // NaN and products beyond the int range give INT_MIN, which is never drawn.
    static Int trunc(Real p) { return _mm512_cvttpd_epi32(p); }

    static unsigned below(Int v, Int limit) { return _mm256_cmplt_epu32_mask(v, limit); }

    static Stride splatStride(std::ptrdiff_t stride) { return _mm256_set1_epi32(static_cast<std::int32_t>(stride)); }
    static Int offsets(Int row, Stride stride, Int col)
    {
        return _mm256_add_epi32(_mm256_mullo_epi32(row, stride), col);
    }
    static void storeIndex(Index* p, Int offsets) { _mm256_store_si256(reinterpret_cast<__m256i*>(p), offsets); }
    // Two offsets at a time through a 64-bit register.
    template <class Fn>
    static void forEachOffset(Int offsets, Fn fn)
    {
        const __m128i low = _mm256_castsi256_si128(offsets);
        const __m128i high = _mm256_extracti128_si256(offsets, 1);
        forPair(static_cast<std::uint64_t>(_mm_cvtsi128_si64(low)), fn);
        forPair(static_cast<std::uint64_t>(_mm_extract_epi64(low, 1)), fn);
        forPair(static_cast<std::uint64_t>(_mm_cvtsi128_si64(high)), fn);
        forPair(static_cast<std::uint64_t>(_mm_extract_epi64(high, 1)), fn);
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

using Avx512Routines = OrbitRoutines<Avx512Lanes, 4>;

}  // namespace

#pragma GCC pop_options
#pragma GCC diagnostic pop

OrbitKernel avx512OrbitKernel()
{
    return orbitKernelOf<Avx512Routines>("AVX-512", true);
}
