// The orbit routines in plain C++: one lane per "vector"; a-X blocks as 4
// orbits side by side. 64-bit pixel offsets, so they serve any surface.

#include "engine/frame/plot_geometry.h"
#include "engine/kernels/orbit_kernel_parts.h"
#include "engine/maps/map_registry.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// The lane interface the shared routine bodies are built on, here with one double per "vector".
// With a block width of 4 at PlainRoutines, each block is 4 orbits stepped side by side.
struct PlainLanes {
    static constexpr int kWidth = 1;
    using Real = double;
    using Int = std::int32_t;
    using Stride = std::ptrdiff_t;
    using Index = std::ptrdiff_t;

    static Real loadReal(const double* p) { return *p; }
    static void storeReal(double* p, Real v) { *p = v; }
    static Real splatReal(double v) { return v; }
    // The only lane's index within its vector is 0.
    static Real iota() { return 0.0; }
    static Real add(Real a, Real b) { return a + b; }
    static Real sub(Real a, Real b) { return a - b; }
    static Real mul(Real a, Real b) { return a * b; }
    static Real min(Real a, Real b) { return a < b ? a : b; }
    static Real abs(Real v) { return std::fabs(v); }

    // The exponent field and the mantissa bits under the exponent of 1.0.
    static void takeExponent(Real& product, Real& exponent)
    {
        // Zero, subnormals, negatives, infinities and NaN all fail this test (NaN compares false).
        // The product then becomes NaN and the exponent is left unchanged, which marks the orbit
        // for redoing by the plain loop of logarithms.
        if (!(product >= std::numeric_limits<double>::min() && product <= std::numeric_limits<double>::max())) {
            product = std::numeric_limits<double>::quiet_NaN();
            return;
        }
        const auto bits = std::bit_cast<std::uint64_t>(product);
        // Worked example: product 12.0 = 1.5 * 2^3 has exponent field 1026, so exponent grows by
        // 3. Keeping the mantissa under 1.0's exponent field turns product into 1.5.
        exponent += static_cast<double>(static_cast<int>(bits >> 52) - 1023);
        product = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
    }

    using Hits = unsigned;
    static Hits noHits() { return 0; }
    // Sets bit 0 when x is exactly the saved value. An unwatched lane saves NaN, which never
    // compares equal.
    static Hits addHits(Hits h, Real x, Real s) { return h | (x == s ? 1u : 0u); }
    static unsigned hitBits(Hits h) { return h; }

    static Int loadInt(const std::int32_t* p) { return *p; }
    static Int splatInt(std::int32_t v) { return v; }
    static Int addInt(Int a, Int b) { return a + b; }
    static Int subInt(Int a, Int b) { return a - b; }

    // The plain path truncates exactly as worldToPixel does.
    static Int trunc(Real p) { return truncateToPixel(p); }

    static unsigned below(Int v, Int limit)
    {
        // The unsigned cast turns a negative row into a value of at least 2^31, so one comparison
        // tests 0 <= v < limit. For example, v = -1 becomes 4294967295 and fails, and a limit of 0
        // fails every row.
        return static_cast<std::uint32_t>(v) < static_cast<std::uint32_t>(limit) ? 1u : 0u;
    }

    static Stride splatStride(std::ptrdiff_t stride) { return stride; }
    // Index is 64-bit, so the product is formed in 64 bits and cannot wrap on large canvases.
    static Index offsets(Int row, Stride stride, Int col) { return row * stride + col; }
    static void storeIndex(Index* p, Index offset) { *p = offset; }
    template <class Fn>
    static void forEachOffset(Index offset, Fn fn)
    {
        fn(offset);
    }
};

}  // namespace

#include "engine/kernels/orbit_kernel_body.h"

namespace {

using PlainRoutines = OrbitRoutines<PlainLanes, 4>;

}  // namespace

OrbitKernel plainOrbitKernel()
{
    // False because offsets are 64-bit, so kernelForTarget never swaps this kernel out.
    return orbitKernelOf<PlainRoutines>("plain C++", false);
}
