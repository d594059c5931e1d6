#pragma once

// Exact decimal values, for reading and writing DeepNumbers digit for digit.
//
// Every double is a finite binary fraction, and so has a finite decimal
// expansion; so has the sum hi + lo of a DeepNumber. Working on those
// expansions exactly (digits held as text, no rounding anywhere) lets a typed
// text become the nearest double and the nearest double of what remains, and
// lets a DeepNumber be written with exactly as many digits as it needs.
// Rounding to a double is left to std::from_chars, which rounds any number
// of digits correctly; the digits of a double come from its binary fraction
// by multiplications by 2 and 5 only.

#include "engine/numbers/deep_number.h"

#include <string>
#include <string_view>

// value = (negative ? -1 : 1) * digits * 10^exponent, digits most significant
// first with no leading or trailing zero; zero has no digits.
struct DecimalValue {
    bool negative = false;
    std::string digits;
    long long exponent = 0;

    bool isZero() const { return digits.empty(); }
    // The power of ten of the first digit: 0 for 3.9, -3 for 0.00125.
    long long leadingPower() const { return exponent + static_cast<long long>(digits.size()) - 1; }
};

// digits (ASCII '0' to '9', leading and trailing zeros allowed) times
// 10^exponent, brought to the form above.
DecimalValue decimalFromDigits(bool negative, std::string_view digits, long long exponent);

// The exact value of a finite double.
DecimalValue exactDecimal(double value);

// p + q, exactly.
DecimalValue sumOfDecimals(const DecimalValue& p, const DecimalValue& q);

// The double nearest to value (ties to even): zero for a value below half
// the smallest subnormal, infinity beyond the largest double.
double nearestDouble(const DecimalValue& value);

// The nearest double hi, and lo the double nearest to value - hi.
DeepNumber nearestDeepNumber(const DecimalValue& value);

// value rounded to at most significant digits (ties to even); trailing zeros
// the rounding leaves are dropped.
DecimalValue roundedToDigits(const DecimalValue& value, int significant);

// value rounded to a whole multiple of 10^-decimals (ties to even), as a
// fixed-point text of that many decimals keeps it.
DecimalValue roundedToDecimals(const DecimalValue& value, int decimals);

// value as "%.<precision>g" would write it had it precision digits: fixed
// notation for powers of ten -4 to precision - 1, else "d.ddde+XX";
// no trailing zeros after the point, "0" for zero.
std::string generalDecimalText(const DecimalValue& value, int precision);

// The decimal text of value in fixed notation, rounded once from the exact
// value hi + lo, the digits beyond the asked decimals rounding the last one
// to nearest, a tie to an even digit -- what printf does for a double in the
// C locale, so a value with no digits beyond its double reads exactly as its
// double does. "-3.1416" for -3.14159... with 4 decimals: an optional minus,
// the integer digits (at least "0"), and a point followed by exactly
// decimals digits unless decimals is 0. decimals must not be negative. A
// value not finite gives "inf", "-inf" or "nan", as printf writes them. Only
// labels and readouts of deep ranges come here, a few dozen texts per run.
std::string exactFixedText(DeepNumber value, int decimals);
