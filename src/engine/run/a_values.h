#pragma once
// The a values of an a-X run, in doubles and in double-double.

#include "engine/numbers/deep_number.h"

#include <cstddef>
#include <vector>

// The a values of an a-X run, accumulated by repeated addition a = a + aStep
// from aMin while a < aMax (so rounding errors add up exactly as the run's
// loop lets them). Appends at most maxCount values to out.
struct AValuesAppended {
    double next;   // the a to continue from; the range is done when it is not below aMax
    bool endless;  // a + aStep == a: the loop would repeat its last a for ever
};
// An endless range has its last a appended once: repeating it adds no pixel,
// but the run goes on until it is stopped.
AValuesAppended appendAValues(double aMin, double aMax, double aStep, std::size_t maxCount, std::vector<double>& out);

// The a values of a deep a-X run: a = a + aStep in double-double from aMin
// while a < aMax, at most maxCount appended to out; endless when a step no
// longer moves a even in double-double.
struct DeepAValuesAppended {
    DeepNumber next;
    bool endless;
};
DeepAValuesAppended appendDeepAValues(DeepNumber aMin, DeepNumber aMax, DeepNumber aStep, std::size_t maxCount,
                                      std::vector<DeepNumber>& out);
