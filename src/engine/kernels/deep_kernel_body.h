#pragma once

// The a-X routines of deep runs: every orbit's a and x are double-doubles
// (hi + lo, about 106 bits), stepped and plotted lane by lane with the
// vector operations of one instruction set. Included at the end of
// orbit_kernel_body.h, inside the same target region, and driven by the same
// group and block routines as the double lanes.
//
// Exactness. Each operation is one of the qd library's double-double
// operations (dd_real), done with the same doubles in the same order:
//   1 - x        two_diff(1, x.hi), minus x.lo, quick_two_sum
//   p * q        two_prod(p.hi, q.hi) plus (p.hi q.lo + p.lo q.hi), quick_two_sum
//   x - origin   two_diff of the his, plus x.lo, minus origin.lo, quick_two_sum
// and a step is the map's own (logistic_map.h) done in these operations,
// in the double step's order. two_prod's error term is the exact error of
// the rounded product: a fused multiply-subtract gives it where the
// instruction set has one (L::productError), Dekker's split of both factors
// elsewhere. Both are exact for the magnitudes an
// orbit of the map takes (below 2^996), so every path computes the very
// same doubles as the others and as dd_real.
//
// Rows come from the difference x - originY in double-double, rounded to a
// double only then: rowBase - T(double(x - originY) * scaleY). The Lyapunov
// factor is |a (1 - 2x)| of the high parts, as precise as a logarithm needs.
// An exact repeat is the same hi and the same lo as at the checkpoint.

#include "engine/kernels/orbit_kernel_parts.h"

namespace {

template <class L>
struct DeepOps {
    using Real = typename L::Real;

    struct Pair {
        Real hi, lo;
    };

    static Pair quickTwoSum(Real a, Real b)
    {
        const Real s = L::add(a, b);
        return {s, L::sub(b, L::sub(s, a))};
    }

    static Pair twoDiff(Real a, Real b)
    {
        const Real s = L::sub(a, b);
        const Real bb = L::sub(s, a);
        return {s, L::sub(L::sub(a, L::sub(s, bb)), L::add(b, bb))};
    }

    // a = hi + lo with hi holding the upper 26 bits (Dekker's split).
    static Pair split(Real a)
    {
        const Real t = L::mul(L::splatReal(134217729.0), a);
        const Real hi = L::sub(t, L::sub(t, a));
        return {hi, L::sub(a, hi)};
    }

    // The exact a * b - p for p the rounded product.
    static Real productError(Real a, Real b, Real p)
    {
        if constexpr (requires { L::productError(a, b, p); }) {
            return L::productError(a, b, p);
        } else {
            const Pair x = split(a);
            const Pair y = split(b);
            return L::add(L::add(L::add(L::sub(L::mul(x.hi, y.hi), p), L::mul(x.hi, y.lo)), L::mul(x.lo, y.hi)),
                          L::mul(x.lo, y.lo));
        }
    }

    static Pair mul(Pair a, Pair b)
    {
        const Real p = L::mul(a.hi, b.hi);
        const Real e = L::add(productError(a.hi, b.hi, p), L::add(L::mul(a.hi, b.lo), L::mul(a.lo, b.hi)));
        return quickTwoSum(p, e);
    }

    // one - x for one the double 1 (in every lane), as dd_real subtracts
    // from a double: the map's arithmetic takes 1 - x so (map_registry.h).
    static Pair sub(Real one, Pair x)
    {
        const Pair d = twoDiff(one, x.hi);
        return quickTwoSum(d.hi, L::sub(d.lo, x.lo));
    }

    // x - y rounded to a double.
    static Real differenceHi(Pair x, Pair y)
    {
        const Pair d = twoDiff(x.hi, y.hi);
        return L::add(d.hi, L::sub(L::add(d.lo, x.lo), y.lo));
    }
};

// The map's a-X step in these operations. Not forced inline as the map's
// own step is: the compiler weighs it as it weighs the operations.
template <class Map, class L>
inline typename DeepOps<L>::Pair deepStepAx(typename DeepOps<L>::Pair x, typename DeepOps<L>::Pair a,
                                            typename L::Real one)
{
    return Map::template stepAx<DeepOps<L>>(x, a, one);
}

// The plotting target with the origin's low part, for rows from x - originY
// in double-double.
template <class L>
struct DeepVectorTarget : VectorTarget<L> {
    explicit DeepVectorTarget(const PlotTarget& t) : VectorTarget<L>(t), originYLo(L::splatReal(t.originYLo)) {}

    // From X = 0 (hi and lo 0) the difference is x.hi itself.
    template <bool kFromZero>
    typename L::Int row(typename DeepOps<L>::Pair x) const
    {
        if constexpr (kFromZero)
            return VectorTarget<L>::template row<true>(x.hi);
        const typename L::Real d = DeepOps<L>::differenceHi(x, {this->originY, originYLo});
        return L::subInt(this->rowBase, L::trunc(L::mul(d, this->scaleY)));
    }

    typename L::Real originYLo;
};

// The double-double counterpart of AxLanes (orbit_kernel_body.h).
template <class Map, class L, int kVectors, bool kFromZero, AxMode kMode, bool kLyapunov>
struct DeepAxLanes {
    using Real = typename L::Real;
    using Int = typename L::Int;
    using Hits = typename L::Hits;
    using Ops = DeepOps<L>;
    using Pair = typename Ops::Pair;
    using Target = DeepVectorTarget<L>;

    Pair x[kVectors];
    Pair saved[kVectors];
    Hits hits[kVectors];
    Pair a[kVectors];
    Int col[kVectors];
    Int limit[kVectors];
    unsigned shared[kVectors];
    Real product[kVectors];
    Real exponent[kVectors];

    inline void load(const AxOrbitBlock& block, const AxChunkTarget& t, const int* first)
    {
#pragma GCC unroll 16
        for (int v = 0; v < kVectors; ++v) {
            const int lane = first[v];
            x[v] = {L::loadReal(block.x + lane), L::loadReal(block.xLo + lane)};
            saved[v] = {L::loadReal(block.saved + lane), L::loadReal(block.savedLo + lane)};
            hits[v] = L::noHits();
            a[v] = {L::loadReal(block.a + lane), L::loadReal(block.aLo + lane)};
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
            L::storeReal(block.x + lane, x[v].hi);
            L::storeReal(block.xLo + lane, x[v].lo);
            block.repeated |= L::hitBits(hits[v]) << lane;
            if constexpr (kLyapunov) {
                L::storeReal(block.product + lane, product[v]);
                L::storeReal(block.exponent + lane, exponent[v]);
            }
        }
    }

    inline void step(const Target& vt, Real one)
    {
        const Real zero = L::splatReal(0.0);
#pragma GCC unroll 16
        for (int v = 0; v < kVectors; ++v) {
            if constexpr (kMode != AxMode::Skip)
                plotPoint<L, kMode>(vt, vt.template row<kFromZero>(x[v]), col[v], limit[v], shared[v]);
            if constexpr (kLyapunov)
                product[v] = L::mul(product[v], L::abs(Map::template slope<L>(x[v].hi, a[v].hi, one)));
            x[v] = deepStepAx<Map, L>(x[v], a[v], one);
            // Both parts equal: both differences are zero (a NaN, never).
            const Real apart = L::add(L::abs(L::sub(x[v].hi, saved[v].hi)), L::abs(L::sub(x[v].lo, saved[v].lo)));
            hits[v] = L::addHits(hits[v], apart, zero);
        }
    }

    inline void renormalise()
    {
#pragma GCC unroll 16
        for (int v = 0; v < kVectors; ++v)
            L::takeExponent(product[v], exponent[v]);
    }
};

}  // namespace
