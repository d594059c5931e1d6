/*
 * Computes one orbit of a for the orbit panel: the kept values, the staircase corners built from
 * them, the k-fold map and its sampled curve, and a binned count of where the orbit goes. The two
 * long loops, in orbitValues and orbitHistogram, run in slices of kStepsPerCheck steps and look at
 * the stop flag only between slices. A stop therefore takes effect within one slice and leaves a
 * partial result.
 */
#include "engine/orbit/single_orbit.h"

#include "engine/kernels/orbit_kernels.h"
#include "engine/maps/map_registry.h"

#include <algorithm>
#include <cmath>

namespace {

// Steps between two looks at the stop flag: a few tens of microseconds.
constexpr std::uint64_t kStepsPerCheck = std::uint64_t{1} << 14;

bool stopped(const std::atomic<bool>* stop)
{
    // A null flag means the computation is never stopped.
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

}  // namespace

std::vector<double> orbitValues(double a, double x0, std::uint64_t skip, int steps, const std::atomic<bool>* stop)
{
    std::vector<double> values;
    double x = x0;
    for (std::uint64_t n = 0; n < skip;) {
        if (stopped(stop))
            return values;
        // The slice ends kStepsPerCheck past n, or at skip when fewer remain. Comparing the
        // remainder first means n + kStepsPerCheck is only formed when it stays below skip.
        const std::uint64_t end = skip - n > kStepsPerCheck ? n + kStepsPerCheck : skip;
        for (; n < end; ++n)
            x = nxMapStep(x, a);
    }
    // A negative step count keeps nothing, not even X[skip].
    if (steps < 0)
        return values;
    // steps + 1 values: X[skip] itself, then one per step.
    values.reserve(static_cast<std::size_t>(steps) + 1);
    values.push_back(x);
    for (int i = 0; i < steps; ++i) {
        x = nxMapStep(x, a);
        values.push_back(x);
    }
    return values;
}

std::vector<CobwebVertex> cobwebStaircase(const std::vector<double>& values)
{
    std::vector<CobwebVertex> corners;
    if (values.empty())
        return corners;
    // m + 1 values give 2m + 1 corners. For {0.5, 0.75} they are (0.5, 0.5), (0.5, 0.75) and
    // (0.75, 0.75).
    corners.reserve(2 * values.size() - 1);
    corners.push_back({values[0], values[0]});
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
        corners.push_back({values[i], values[i + 1]});
        corners.push_back({values[i + 1], values[i + 1]});
    }
    return corners;
}

double iteratedMap(double x, double a, int k)
{
    for (int i = 0; i < k; ++i)
        x = nxMapStep(x, a);
    return x;
}

std::vector<double> iteratedMapCurve(double a, int k, int samples)
{
    std::vector<double> ys;
    if (samples < 2)
        return ys;
    ys.reserve(static_cast<std::size_t>(samples));
    // Dividing by samples - 1 puts the last sample at x = 1 exactly: for 3 samples, x = 0, 0.5, 1.
    const double last = samples - 1.0;
    for (int i = 0; i < samples; ++i)
        ys.push_back(iteratedMap(i / last, a, k));
    return ys;
}

int histogramBin(double x, int bins)
{
    // The negated test also rejects NaN, for which every comparison is false.
    if (!(x >= 0.0 && x <= 1.0) || bins < 1)
        return -1;
    const double b = bins;
    // x * bins is a first guess that rounding can put one bin off; the
    // bounds themselves decide.
    int i = std::min(static_cast<int>(x * b), bins - 1);
    // For x = 1 and 4 bins the guess 4 is clamped to 3 and neither check moves it, so 1 lands in
    // the last bin. For x = 0.5 the guess 2 stands, since 0.5 is not below 2/4 and not at or above
    // 3/4.
    if (i > 0 && x < i / b)
        --i;
    else if (i + 1 < bins && x >= (i + 1) / b)
        ++i;
    return i;
}

std::uint64_t OrbitHistogram::total() const
{
    // Starting from the outside count makes the total cover every value looked at, binned or not.
    std::uint64_t sum = outside;
    for (std::uint64_t c : counts)
        sum += c;
    return sum;
}

OrbitHistogram orbitHistogram(double a, double x0, std::uint64_t skip, double nMax, int bins,
                              const std::atomic<bool>* stop)
{
    OrbitHistogram histogram;
    // No bins: an empty, incomplete histogram.
    if (bins < 1)
        return histogram;
    histogram.counts.assign(static_cast<std::size_t>(bins), 0);
    const std::uint64_t points = orbitPointCount(nMax);
    double x = x0;
    std::uint64_t n = 0;
    // The skipped start, then the counted points, each in slices between
    // looks at the stop flag.
    const std::uint64_t skipEnd = std::min(skip, points);
    // Skipping stops at the point count. When skip reaches or passes it, nothing is counted and
    // the histogram comes back complete with every bin zero.
    while (n < skipEnd) {
        if (stopped(stop))
            return histogram;
        const std::uint64_t end = std::min(skipEnd, n + kStepsPerCheck);
        for (; n < end; ++n)
            x = nxMapStep(x, a);
    }
    // Each pass counts the current X[n] before stepping, so the counted values are X[skipEnd]
    // through X[points - 1].
    std::uint64_t* counts = histogram.counts.data();
    while (n < points) {
        if (stopped(stop))
            return histogram;
        const std::uint64_t end = points - n > kStepsPerCheck ? n + kStepsPerCheck : points;
        for (; n < end; ++n) {
            const int bin = histogramBin(x, bins);
            if (bin < 0)
                ++histogram.outside;
            else
                ++counts[bin];
            x = nxMapStep(x, a);
        }
    }
    // Only reached when every point was counted; a stop returns earlier with complete still false.
    histogram.complete = true;
    return histogram;
}
