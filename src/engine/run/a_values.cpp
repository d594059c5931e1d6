#include "engine/run/a_values.h"

#include "engine/numbers/deep_arith.h"

DeepAValuesAppended appendDeepAValues(DeepNumber aMin, DeepNumber aMax, DeepNumber aStep, std::size_t maxCount,
                                      std::vector<DeepNumber>& out)
{
    DeepNumber a = aMin;
    for (std::size_t i = 0; i < maxCount && deepLess(a, aMax); ++i) {
        out.push_back(a);
        const DeepNumber next = fromDd(toDd(a) + toDd(aStep));
        if (sameDeepValue(next, a))
            return {a, true};
        a = next;
    }
    return {a, false};
}

AValuesAppended appendAValues(double aMin, double aMax, double aStep, std::size_t maxCount, std::vector<double>& out)
{
    double a = aMin;
    for (std::size_t i = 0; i < maxCount && a < aMax; ++i) {
        out.push_back(a);
        const double next = a + aStep;
        if (next == a)
            return {a, true};
        a = next;
    }
    return {a, false};
}
