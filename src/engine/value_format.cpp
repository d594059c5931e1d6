/*
 * Builds printf formats for readouts from a value range and prints values with them, optionally
 * cut to a length.
 */
#include "engine/value_format.h"

#include <cmath>
#include <cstdio>

namespace {

// Divides by ten until below one: 123 gives 3; anything below 1, including zero and negatives,
// gives 0.
int countIntegerDigits(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    int count = 0;
    for (double w = value; w >= 1.0; w = w * 0.1) {
        ++count;
    }
    return count;
}

// Counts multiplications by ten needed to reach 1: 0.05 gives 2.
int countDecimalPlaces(double value)
{
    if (!(value > 0.0) || !std::isfinite(value)) {
        return 0;
    }
    int count = 0;
    for (double w = value; w < 1.0; w = w * 10.0) {
        ++count;
    }
    return count;
}

}  // namespace

void countDigits(double value, int* intDigits, int* decimalPlaces)
{
    if (intDigits != nullptr) {
        *intDigits = countIntegerDigits(value);
    }
    if (decimalPlaces != nullptr) {
        *decimalPlaces = countDecimalPlaces(value);
    }
}

// Integer digits come from hi, places from the range width, plus one: hi 3.7, lo 3.2, extra 0 give
// 1 digit, 1 place, precision 2, width 4, "%4.2lf".
int buildValueFormat(double hi, double lo, std::string& format, int extraDecimals)
{
    int intDigits = 0;
    int decimalPlaces = 0;
    countDigits(hi, &intDigits, nullptr);
    countDigits(std::fabs(hi - lo), nullptr, &decimalPlaces);

    const int precision = decimalPlaces + extraDecimals + 1;
    const int width = precision + intDigits + 1;
    format = "%" + std::to_string(width) + "." + std::to_string(precision) + "lf";
    return width;
}

std::string formatValue(const std::string& format, double value)
{
    // Measures with a null buffer first; an error or empty output gives an empty string.
    const int length = std::snprintf(nullptr, 0, format.c_str(), value);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    // Size plus one lets snprintf put its terminator in the string's own end slot.
    std::snprintf(text.data(), text.size() + 1, format.c_str(), value);
    return text;
}

std::string formatValueBounded(const std::string& format, double value, std::size_t maxChars)
{
    std::string text = formatValue(format, value);
    if (text.size() > maxChars) {
        text.resize(maxChars);
    }
    return text;
}
