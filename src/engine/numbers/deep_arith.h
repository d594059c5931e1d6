#pragma once

// Arithmetic on DeepNumber values, done by the double-double numbers of the
// qd library (dd_real): sums, differences, products and quotients to about
// 32 significant digits. Only code that works at depth includes this; the
// rest reads its DeepNumbers as doubles.

#include "engine/numbers/deep_number.h"

#include <qd/dd_real.h>

inline dd_real toDd(DeepNumber v)
{
    return dd_real(v.hi, v.lo);
}

inline DeepNumber fromDd(const dd_real& v)
{
    return DeepNumber(v.x[0], v.x[1]);
}
