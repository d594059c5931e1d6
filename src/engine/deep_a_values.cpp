// The a values of deep a-X runs (deep_orbit_runs.h).

#include "engine/deep_arith.h"
#include "engine/deep_orbit_runs.h"

// Appends a values from aMin in aStep steps while below aMax; returns the next a not appended, or
// the a a step no longer moves, flagged endless.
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
