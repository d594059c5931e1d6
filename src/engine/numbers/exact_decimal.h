#pragma once
// The decimal text of a DeepNumber in fixed notation, rounded once from the
// exact value hi + lo. A double-double is a sum of two binary fractions, so
// its decimal expansion is finite: it is worked out whole with integers, and
// the digits beyond the asked decimals round the last one to nearest, a tie
// to an even digit -- what printf does for a double in the C locale, so a
// value with no digits beyond its double reads exactly as its double does.
//
// Only labels and readouts of deep ranges come here, a few dozen texts per
// run; the work grows with the binary exponents of the two parts, a few
// thousand digits at the very worst.

#include "engine/numbers/deep_number.h"

#include <string>

// "-3.1416" for -3.14159... with 4 decimals: an optional minus, the integer
// digits (at least "0"), and a point followed by exactly decimals digits
// unless decimals is 0. decimals must not be negative. A value not finite
// gives "inf", "-inf" or "nan", as printf writes them.
std::string exactFixedText(DeepNumber value, int decimals);
