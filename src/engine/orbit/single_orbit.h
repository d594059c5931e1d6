#pragma once
// The orbit of one a, as the orbit panel shows it: the values themselves
// (for the time series and the cobweb's staircase), the k-th iterate of the
// map (the f^k curve of the cobweb) and where the orbit goes (the histogram).
// Every value is computed as the N-X graph computes it: X[0] given, then
// X[n + 1] = nxMapStep(X[n], a), the N-X graph's own multiplication order
// of the map the runs iterate (map_registry.h), so the panel shows exactly
// the doubles the N-X graph plots for that a.
//
// K, the display settings' iterates left out, applies here as in the graphs:
// the first K values are computed, not shown and not counted.

#include <atomic>
#include <cstdint>
#include <vector>

// X[skip], X[skip + 1], ..., X[skip + steps]: steps + 1 values, the orbit
// after its first skip iterates and the steps taken from there. Empty when
// *stop (when not null) is set before they are done: skipping a billion
// iterates takes seconds.
std::vector<double> orbitValues(double a, double x0, std::uint64_t skip, int steps,
                                const std::atomic<bool>* stop = nullptr);

// A corner of the cobweb's staircase.
struct CobwebVertex {
    double x;
    double y;
    friend bool operator==(const CobwebVertex&, const CobwebVertex&) = default;
};

// The staircase of orbit values v[0], v[1], ..., v[m]: it starts on the
// diagonal at (v[0], v[0]) and for each step goes up (or down) to the curve
// at (v[i], v[i + 1]) and across to the diagonal at (v[i + 1], v[i + 1]):
// 2m + 1 corners. Empty for no values.
std::vector<CobwebVertex> cobwebStaircase(const std::vector<double>& values);

// f^k(x): the map applied k times to x (k >= 0; k = 0 gives x).
double iteratedMap(double x, double a, int k);

// The curve y = f^k(x) sampled at x = i / (samples - 1), i = 0 .. samples - 1
// (samples >= 2), the i-th x formed as i / (samples - 1.0).
std::vector<double> iteratedMapCurve(double a, int k, int samples);

// The bin of x among bins equal bins of [0, 1]: bin i holds
// i / bins <= x < (i + 1) / bins (the bounds as doubles, i / (double)bins),
// and x = 1 falls in the last bin. -1 for x outside [0, 1] or NaN.
int histogramBin(double x, int bins);

// Where the orbit goes: X[n] for skip <= n < the N-X graph's point count for
// nMax (orbitPointCount), counted in bins.
struct OrbitHistogram {
    std::vector<std::uint64_t> counts;  // bins entries
    std::uint64_t outside = 0;          // values outside [0, 1] (or NaN)
    bool complete = false;              // false: stopped before the end
    std::uint64_t total() const;        // in the bins and outside
};

// Counts the histogram. Looks at *stop (when not null) every few tens of
// thousands of steps and returns what it has, incomplete, once it is set:
// an orbit panel that follows the pointer drops a histogram it no longer
// needs at once. An orbit that never ends (nMax beyond kOrbitCounterEnd, 2^53) is counted until
// stopped.
OrbitHistogram orbitHistogram(double a, double x0, std::uint64_t skip, double nMax, int bins,
                              const std::atomic<bool>* stop = nullptr);
