#pragma once

// The logistic map x <- a * x * (1 - x): its steps and derivative, written
// once over the arithmetic (map_registry.h says what an arithmetic Ops
// gives), and its bounds. Every path instantiates these very formulas: plain
// doubles, the vector lanes of the orbit kernels (orbit_kernel_body.h), the
// vector double-doubles of deep runs (deep_kernel_body.h) and the qd
// library's dd_real (deep_orbit_math.h), so each computes the same values
// in the same order.
//
// The two graphs multiply in different orders, and that is deliberate:
// chaotic orbits magnify every rounding difference, so the order of the two
// products decides exactly which points appear. Keep each order as written,
// and never let the compiler contract or reorder them (no fast-math, no FMA).
//
// The steps are always inlined into their callers, the vector kernels inside
// their instruction set's target region, so no call passes a vector across
// regions.
struct LogisticMap {
    static constexpr const char* kId = "logistic";

    // a in [0, 4] keeps every orbit of [0, 1] in [0, 1].
    static constexpr double kAMin = 0.0;
    static constexpr double kAMax = 4.0;
    static constexpr double kXMin = 0.0;
    static constexpr double kXMax = 1.0;

    // Where the derivative is zero: an orbit through it is superstable.
    static constexpr double kCriticalPoint = 0.5;

    // N-X graph: (1 - x) times a, then times x.
    template <class Ops, class Real, class One>
    [[gnu::always_inline]] static inline Real stepNx(Real x, Real a, One one)
    {
        return Ops::mul(Ops::mul(Ops::sub(one, x), a), x);
    }

    // a-X graph: (1 - x) times x, then times a.
    template <class Ops, class Real, class One>
    [[gnu::always_inline]] static inline Real stepAx(Real x, Real a, One one)
    {
        return Ops::mul(Ops::mul(Ops::sub(one, x), x), a);
    }

    // The derivative a * (1 - 2x), whose logarithm's mean over an orbit is
    // its Lyapunov exponent; 2x is formed as x + x (the same double).
    template <class Ops, class Real, class One>
    [[gnu::always_inline]] static inline Real slope(Real x, Real a, One one)
    {
        return Ops::mul(a, Ops::sub(one, Ops::add(x, x)));
    }
};
