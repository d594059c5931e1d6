/*
 * Builds an a-X run's a values by repeated addition, in doubles or double-double, and estimates
 * how many values a range holds. Overloaded helpers let one template loop serve both number types.
 */
#include "engine/run/a_values.h"

#include "engine/numbers/deep_arith.h"

#include <cmath>
#include <limits>

namespace {

// The loop's addition and comparisons, in doubles and in double-double.
double plus(double a, double step)
{
    return a + step;
}
DeepNumber plus(DeepNumber a, DeepNumber step)
{
    return fromDd(toDd(a) + toDd(step));
}
bool less(double p, double q)
{
    return p < q;
}
bool less(DeepNumber p, DeepNumber q)
{
    return deepLess(p, q);
}
bool same(double p, double q)
{
    return p == q;
}
bool same(DeepNumber p, DeepNumber q)
{
    return sameDeepValue(p, q);
}

}  // namespace

template <class Num>
AValuesAppendedOf<Num> appendAValues(std::type_identity_t<Num> aMin, std::type_identity_t<Num> aMax,
                                     std::type_identity_t<Num> aStep, std::size_t maxCount, std::vector<Num>& out)
{
    Num a = aMin;
    // Stops after maxCount values or once a is no longer below aMax; the returned next lets a
    // caller resume where this batch ended.
    for (std::size_t i = 0; i < maxCount && less(a, aMax); ++i) {
        out.push_back(a);
        const Num next = plus(a, aStep);
        // The step no longer moves a. That a is already appended once, and it comes back with
        // endless set.
        if (same(next, a))
            return {a, true};
        a = next;
    }
    return {a, false};
}

template AValuesAppended appendAValues<double>(double, double, double, std::size_t, std::vector<double>&);
template DeepAValuesAppended appendAValues<DeepNumber>(DeepNumber, DeepNumber, DeepNumber, std::size_t,
                                                       std::vector<DeepNumber>&);

double aValueEstimate(DeepNumber aMin, DeepNumber aMax, DeepNumber aStep)
{
    if (!deepLess(aMin, aMax))
        return 0.0;
    const double quotient = to_double((toDd(aMax) - toDd(aMin)) / toDd(aStep));
    // For example, aMin 0, aMax 1 and aStep 0.3 give a quotient of 3.33, rounded up to 4 (0, 0.3,
    // 0.6, 0.9).
    return std::isfinite(quotient) ? std::ceil(quotient) : std::numeric_limits<double>::infinity();
}
