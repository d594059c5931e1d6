#pragma once

// One step of the logistic map x <- a * x * (1 - x) for each graph.
//
// The two graphs multiply in different orders, and that is deliberate:
// chaotic orbits magnify every rounding difference, so the order of the two
// products decides exactly which points appear. Keep each order as written,
// and never let the compiler contract or reorder them (no fast-math, no FMA).

// N-X graph: (1 - x) times a, then times x.
inline double nxMapStep(double x, double a)
{
    return ((1.0 - x) * a) * x;
}

// a-X graph: (1 - x) times x, then times a.
inline double axMapStep(double x, double a)
{
    return ((1.0 - x) * x) * a;
}
