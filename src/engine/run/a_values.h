#pragma once
// The a values of an a-X run, in doubles and in double-double.

#include "engine/numbers/deep_number.h"

#include <cstddef>
#include <type_traits>
#include <vector>

// The a values of an a-X run, accumulated by repeated addition a = a + aStep
// from aMin while a < aMax (so rounding errors add up exactly as the run's
// loop lets them), in the number type Num of out: double, or DeepNumber for
// a deep run (the addition and the comparison then in double-double).
// Appends at most maxCount values to out.
template <class Num>
struct AValuesAppendedOf {
    Num next;      // the a to continue from; the range is done when it is not below aMax
    bool endless;  // a + aStep == a: the loop would repeat its last a for ever
};
using AValuesAppended = AValuesAppendedOf<double>;
using DeepAValuesAppended = AValuesAppendedOf<DeepNumber>;

// An endless range (a step that no longer moves a, even in double-double
// for a deep run) has its last a appended once: repeating it adds no pixel,
// but the run goes on until it is stopped. The bounds are taken in Num.
template <class Num>
AValuesAppendedOf<Num> appendAValues(std::type_identity_t<Num> aMin, std::type_identity_t<Num> aMax,
                                     std::type_identity_t<Num> aStep, std::size_t maxCount, std::vector<Num>& out);

extern template AValuesAppended appendAValues<double>(double, double, double, std::size_t, std::vector<double>&);
extern template DeepAValuesAppended appendAValues<DeepNumber>(DeepNumber, DeepNumber, DeepNumber, std::size_t,
                                                              std::vector<DeepNumber>&);

// How many a values a range holds, estimated as (aMax - aMin) / aStep in
// double-double, rounded up (the run's additions may make one more or
// fewer): 0 for a range with none (aMax not above aMin), infinity when the
// quotient is not finite. Nothing is sized from anything else.
double aValueEstimate(DeepNumber aMin, DeepNumber aMax, DeepNumber aStep);
