#include "engine/numbers/value_format.h"

#include "engine/numbers/deep_arith.h"
#include "engine/numbers/deep_decimal.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// The one conversion of a value format, read apart: the literal text around
// it and what its flags, width and precision ask for.
struct FixedConversion {
    std::string before;
    std::string after;
    bool leftAlign = false;
    bool zeroPad = false;
    char positiveSign = '\0';  // '+' or ' ' before a value without a minus
    int width = 0;
    int precision = 6;
};

// Reads digits at text[pos...] into *number (kept small: a field wider than
// the longest double text is no use) and moves pos past them.
void readCount(std::string_view text, std::size_t& pos, int* number)
{
    *number = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        if (*number < 10000)
            *number = *number * 10 + (text[pos] - '0');
        ++pos;
    }
}

// Takes "%[-0+ ][W][.P][l]f" with literal text (and "%%") around it, the
// forms buildValueFormat and the readout use. False for anything else.
bool readConversion(std::string_view format, FixedConversion* conversion)
{
    bool seen = false;
    std::string* literal = &conversion->before;
    for (std::size_t pos = 0; pos < format.size();) {
        if (format[pos] != '%') {
            *literal += format[pos++];
            continue;
        }
        ++pos;
        if (pos < format.size() && format[pos] == '%') {
            *literal += '%';
            ++pos;
            continue;
        }
        if (seen)
            return false;
        seen = true;
        for (; pos < format.size(); ++pos) {
            const char flag = format[pos];
            if (flag == '-')
                conversion->leftAlign = true;
            else if (flag == '0')
                conversion->zeroPad = true;
            else if (flag == '+')
                conversion->positiveSign = '+';
            else if (flag == ' ' && conversion->positiveSign != '+')
                conversion->positiveSign = ' ';
            else
                break;
        }
        readCount(format, pos, &conversion->width);
        if (pos < format.size() && format[pos] == '.') {
            ++pos;
            readCount(format, pos, &conversion->precision);
        }
        if (pos < format.size() && format[pos] == 'l')
            ++pos;
        if (pos >= format.size() || format[pos] != 'f')
            return false;
        ++pos;
        literal = &conversion->after;
    }
    return seen;
}

// The digits of a double in fixed notation: std::to_chars rounds the exact
// binary value to the precision, as printf does.
std::string fixedDigits(double value, int precision)
{
    // 309 integer digits, a sign, a point and the decimals at most.
    std::string digits(static_cast<std::size_t>(precision) + 320, '\0');
    const auto result =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, precision);
    digits.resize(static_cast<std::size_t>(result.ptr - digits.data()));
    return digits;
}

// value in fixed notation as the conversion asks, with the decimal point
// "." whatever the process's locale. A double goes through to_chars; a value
// with digits beyond its double is rounded from its exact sum the same way.
std::string formatFixed(const FixedConversion& c, DeepNumber value)
{
    std::string digits = value.isDouble() ? fixedDigits(value.hi, c.precision) : exactFixedText(value, c.precision);
    if (c.positiveSign != '\0' && digits[0] != '-')
        digits.insert(digits.begin(), c.positiveSign);

    const std::size_t width = static_cast<std::size_t>(c.width);
    if (digits.size() < width) {
        const std::size_t fill = width - digits.size();
        if (c.leftAlign)
            digits.append(fill, ' ');
        else if (c.zeroPad && std::isfinite(value.hi))
            digits.insert(digits[0] == '-' || digits[0] == '+' || digits[0] == ' ' ? 1 : 0, fill, '0');
        else
            digits.insert(0, fill, ' ');
    }
    return digits;
}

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

int buildValueFormat(DeepNumber hi, DeepNumber lo, std::string& format, int extraDecimals)
{
    int intDigits = 0;
    int decimalPlaces = 0;
    countDigits(hi, &intDigits, nullptr);
    const double span =
        hi.isDouble() && lo.isDouble() ? std::fabs(hi.hi - lo.hi) : std::fabs(to_double(toDd(hi) - toDd(lo)));
    countDigits(span, nullptr, &decimalPlaces);

    const int precision = decimalPlaces + extraDecimals + 1;
    const int width = precision + intDigits + 1;
    format = "%" + std::to_string(width) + "." + std::to_string(precision) + "lf";
    return width;
}

std::string formatValue(const std::string& format, DeepNumber value)
{
    FixedConversion conversion;
    if (!readConversion(format, &conversion))
        return {};
    return conversion.before + formatFixed(conversion, value) + conversion.after;
}

std::string formatValueBounded(const std::string& format, DeepNumber value, std::size_t maxChars)
{
    std::string text = formatValue(format, value);
    if (text.size() > maxChars) {
        text.resize(maxChars);
    }
    return text;
}
