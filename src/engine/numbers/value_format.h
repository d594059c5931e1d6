#pragma once

// Value formats: every number the program shows (tick labels, the texts that
// size the plot margins, the status-bar readout) is printed with a printf
// format "%W.Plf" built at run time from the range of its axis. The texts
// are made without printf and without the process's locale: the decimal
// point is "." whatever locale the program runs in, with no setlocale call
// needed first.
//
// Digit counts come from repeated multiplication by the doubles 10 and 0.1,
// one product at a time, compared exactly with 1 -- not from log10 -- so that
// the formats (and with them the margins and labels) come out the same for
// every range, rounding quirks included.
//
// Guards for values the counting loops cannot handle as such (each count
// stays small and every loop ends quickly for any double, subnormals and
// 1e308 included):
//   - the integer-digit count of a non-finite value is 0;
//   - the decimal-place count of a value that is zero, negative or not finite
//     is 0.
// So a range of zero or non-finite width (equal ends from a click-zoom, or
// ends whose difference overflows) gets one decimal: "%W.1lf" plus extras.
//
// Deep ranges: values and range ends are DeepNumbers. A double (no digits
// beyond it) is counted and printed exactly as it always was. A range with
// an end beyond its double has its width taken in double-double, so a range
// of 1e-25 asks for 26 decimals, and a value beyond its double is printed
// from its exact sum (deep_decimal.h), rounded as printf rounds: the texts
// tell apart values a double could not.

#include "engine/numbers/deep_number.h"

#include <cstddef>
#include <string>

// Sets each non-null out-parameter to 0, then counts into it:
//   intDigits:     times w >= 1 while w <- w * 0.1 (5 for 10000, 1 for 3.94
//                  and for 1, 0 below 1);
//   decimalPlaces: times w < 1 while w <- w * 10 (0 from 1 up, 1 for 0.44
//                  and 0.1, 2 for 0.05).
// A null pointer skips that count.
void countDigits(double value, int* intDigits, int* decimalPlaces);

// Replaces format with "%W.Plf" and returns W, where
//   P = (decimal places of |hi - lo|) + extraDecimals + 1,
//   W = P + (integer digits of hi) + 1,
// with |hi - lo| taken in double-double when an end has digits beyond its
// double.
// W is not the length of a formatted text: it leaves out the "0" before the
// point of a value below 1, a minus sign and a digit gained by rounding
// ("%3.2lf" prints 0.5 as "0.50"). Callers pass extraDecimals 0 (labels,
// margins) or 2 (readout).
int buildValueFormat(DeepNumber hi, DeepNumber lo, std::string& format, int extraDecimals);

// The whole text printf would give in the C locale for value, however long
// (a field width is a minimum, and 1e308 with "%lf" has over 300
// characters). format must contain exactly one conversion, of a double in
// fixed notation ("%[-0+ ][W][.P][l]f"); other literal text around it, "%%"
// included, is fine. Any other format gives an empty text. A value with
// digits beyond its double is printed from its exact value.
std::string formatValue(const std::string& format, DeepNumber value);

// Like formatValue, but cut to its first maxChars characters: the status-bar
// readout must stay bounded whatever n max the user typed.
std::string formatValueBounded(const std::string& format, DeepNumber value, std::size_t maxChars);
