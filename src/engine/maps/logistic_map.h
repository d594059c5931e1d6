#pragma once

// The map x <- a * x * (1 - x) and its derivative, written once for plain
// doubles and for the vector lanes of the orbit kernels
// (orbit_kernel_body.h), so that every path computes the very same doubles.
// Another map would be another struct of this shape, with its bounds beside
// the parameters' (graph_params.h).
//
// The two graphs multiply in different orders, and that is deliberate:
// chaotic orbits magnify every rounding difference, so the order of the two
// products decides exactly which points appear. Keep each order as written,
// and never let the compiler contract or reorder them (no fast-math, no FMA).
//
// Ops supplies add, sub and mul for values of type Real (one double, or one
// vector of them); one is 1.0 in every lane. The steps are always inlined
// into their callers, the vector kernels inside their instruction set's
// target region, so no call passes a vector across regions.
struct LogisticMap {
    // N-X graph: (1 - x) times a, then times x.
    template <class Ops, class Real>
    [[gnu::always_inline]] static inline Real stepNx(Real x, Real a, Real one)
    {
        return Ops::mul(Ops::mul(Ops::sub(one, x), a), x);
    }

    // a-X graph: (1 - x) times x, then times a.
    template <class Ops, class Real>
    [[gnu::always_inline]] static inline Real stepAx(Real x, Real a, Real one)
    {
        return Ops::mul(Ops::mul(Ops::sub(one, x), x), a);
    }

    // The derivative a * (1 - 2x), whose logarithm's mean over an orbit is
    // its Lyapunov exponent; 2x is formed as x + x (the same double).
    template <class Ops, class Real>
    [[gnu::always_inline]] static inline Real slope(Real x, Real a, Real one)
    {
        return Ops::mul(a, Ops::sub(one, Ops::add(x, x)));
    }
};

// The operations on plain doubles.
struct ScalarMapOps {
    static double add(double p, double q) { return p + q; }
    static double sub(double p, double q) { return p - q; }
    static double mul(double p, double q) { return p * q; }
};

// One step of each graph, and the derivative, for a plain double.
inline double nxMapStep(double x, double a)
{
    return LogisticMap::stepNx<ScalarMapOps>(x, a, 1.0);
}

inline double axMapStep(double x, double a)
{
    return LogisticMap::stepAx<ScalarMapOps>(x, a, 1.0);
}

inline double mapSlope(double x, double a)
{
    return LogisticMap::slope<ScalarMapOps>(x, a, 1.0);
}
