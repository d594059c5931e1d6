#pragma once

// DeepNumber: a value with about 32 significant digits, the unevaluated sum
// hi + lo of two doubles with |lo| at most half a unit in the last place of
// hi (so hi is the value's nearest double). Every double is one exactly,
// with lo = 0, and that is how nearly all values are held: a parameter
// typed with up to 17 significant digits, and every range above the
// doubles' limit, is a plain double and computes as one. Only the digits a
// deep zoom needs live in lo.
//
// The type converts to its nearest double wherever a double is wanted, so
// the code that knows nothing of depth reads it as it always read its
// doubles, and a double stored into it clears the extra digits. It has no
// arithmetic of its own: deep_arith.h does that in double-double, and only
// where depth is needed.

struct DeepNumber {
    double hi = 0.0;
    double lo = 0.0;

    constexpr DeepNumber() = default;
    constexpr DeepNumber(double value) : hi(value) {}  // NOLINT: every double is exactly one
    constexpr DeepNumber(double high, double low) : hi(high), lo(low) {}

    constexpr operator double() const { return hi; }  // NOLINT: the nearest double

    // Whether the value is a double, with no digits beyond it.
    constexpr bool isDouble() const { return lo == 0.0; }
};

// The same value, digit for digit (hi and lo compared as doubles).
constexpr bool sameDeepValue(DeepNumber p, DeepNumber q)
{
    return p.hi == q.hi && p.lo == q.lo;
}

// p < q for normalised values: the nearest doubles decide unless they are
// equal, and then the extra digits do.
constexpr bool deepLess(DeepNumber p, DeepNumber q)
{
    return p.hi < q.hi || (p.hi == q.hi && p.lo < q.lo);
}
