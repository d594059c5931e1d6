#include "engine/numbers/number_text.h"

#include "engine/numbers/deep_decimal.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the run of digits at the start of text.
std::size_t digitRun(std::string_view text)
{
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n]))
        ++n;
    return n;
}

// Length of the decimal number at the start of text (sign, mantissa with at
// least one digit, optional exponent), or 0 when there is none.
std::size_t decimalNumberLength(std::string_view text)
{
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;

    const std::size_t integerDigits = digitRun(text.substr(pos));
    pos += integerDigits;
    std::size_t fractionDigits = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        fractionDigits = digitRun(text.substr(pos));
        pos += fractionDigits;
    }
    if (integerDigits + fractionDigits == 0)
        return 0;

    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const std::size_t exponentDigits = digitRun(text.substr(exponent));
        if (exponentDigits == 0)
            return 0;
        pos = exponent + exponentDigits;
    }
    return pos;
}

// The significant digits a double always carries: a text with no more is
// read as its nearest double alone, as the dialog has always read it.
constexpr std::size_t kDoubleDigits = 17;

// A decimal number's digits, point taken out, and the power of ten of the
// last of them: "-12.50e3" is 1250 times 10^1.
struct MantissaDigits {
    std::string digits;
    long long exponent = 0;
};

// number: a whole decimal number by decimalNumberLength.
MantissaDigits mantissaDigits(std::string_view number)
{
    MantissaDigits mantissa;
    std::size_t pos = number[0] == '+' || number[0] == '-' ? 1 : 0;
    bool afterPoint = false;
    for (; pos < number.size() && number[pos] != 'e' && number[pos] != 'E'; ++pos) {
        if (number[pos] == '.') {
            afterPoint = true;
            continue;
        }
        mantissa.digits += number[pos];
        if (afterPoint)
            --mantissa.exponent;
    }
    if (pos < number.size()) {
        ++pos;
        const bool negative = number[pos] == '-';
        if (number[pos] == '+' || number[pos] == '-')
            ++pos;
        // The number is within the doubles' range, so an exponent this large
        // could only come with as many zeros as no field holds.
        constexpr long long kFar = 1'000'000'000'000LL;
        long long power = 0;
        for (; pos < number.size(); ++pos)
            power = std::min(kFar, power * 10 + (number[pos] - '0'));
        mantissa.exponent += negative ? -power : power;
    }
    return mantissa;
}

// Digits from the first non-zero one to the last non-zero one.
std::size_t significantDigitCount(std::string_view digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return 0;
    return digits.find_last_not_of('0') + 1 - first;
}

bool readsBackExactly(const std::string& text, double value)
{
    double back = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    return result.ec == std::errc() && back == value;
}

}  // namespace

std::string formatSignificant(double value, int digits)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return std::string(buffer, result.ptr);
}

bool parseDialogNumber(std::string_view text, DeepNumber* value)
{
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    const std::string_view rest = text.substr(start);

    const std::size_t length = decimalNumberLength(rest);
    if (length == 0)
        return false;
    for (std::size_t i = length; i < rest.size(); ++i) {
        if (!isBlank(rest[i]))
            return false;
    }

    // from_chars takes a minus sign but no plus sign.
    const std::size_t signless = rest[0] == '+' ? 1 : 0;
    double parsed = 0.0;
    const char* first = rest.data() + signless;
    const char* last = rest.data() + length;
    const auto result = std::from_chars(first, last, parsed);
    if (result.ec != std::errc() || result.ptr != last)
        return false;

    if (parsed == 0.0 && rest[0] != '0')
        return false;
    const MantissaDigits mantissa = mantissaDigits(rest.substr(0, length));
    if (significantDigitCount(mantissa.digits) <= kDoubleDigits) {
        *value = parsed;
        return true;
    }
    *value = nearestDeepNumber(decimalFromDigits(rest[0] == '-', mantissa.digits, mantissa.exponent));
    return true;
}

bool parseDialogNumber(std::string_view text, double* value)
{
    DeepNumber read;
    if (!parseDialogNumber(text, &read))
        return false;
    *value = read.hi;
    return true;
}

bool parseDialogInteger(std::string_view text, long long* value)
{
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    std::size_t end = text.size();
    while (end > start && isBlank(text[end - 1]))
        --end;
    std::string_view number = text.substr(start, end - start);
    const bool negative = !number.empty() && number[0] == '-';
    if (!number.empty() && (number[0] == '+' || number[0] == '-'))
        number.remove_prefix(1);
    if (number.empty() || digitRun(number) != number.size())
        return false;
    // Too many digits for a long long still is a whole number: held at the
    // largest magnitude, it gets the range message rather than "not a number".
    constexpr long long kLargest = std::numeric_limits<long long>::max();
    long long magnitude = 0;
    for (char c : number) {
        const int digit = c - '0';
        magnitude = magnitude > (kLargest - digit) / 10 ? kLargest : magnitude * 10 + digit;
    }
    if (magnitude == 0 && text[start] != '0')
        return false;
    *value = negative ? -magnitude : magnitude;
    return true;
}

std::string showDialogNumber(double value)
{
    if (value == 0.0)
        value = 0.0;
    for (int digits : {15, 16}) {
        std::string text = formatSignificant(value, digits);
        if (readsBackExactly(text, value))
            return text;
    }
    return formatSignificant(value, 17);
}

std::string formatRangeMessage(std::string_view pattern, double lo, double hi)
{
    const std::string loText = formatSignificant(lo, 15);
    const std::string hiText = formatSignificant(hi, 15);

    std::string message;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            message += pattern[i + 1] == '1' ? loText : hiText;
            ++i;
        } else {
            message += pattern[i];
        }
    }
    return message;
}

std::string checkDialogNumber(std::string_view text, const std::optional<ParamBounds>& bounds, DeepNumber* value,
                              const DialogNumberMessages& messages)
{
    DeepNumber read;
    if (!parseDialogNumber(text, &read))
        return std::string(messages.notANumber);
    // The whole value against the bounds: 4.000000000000000000001 lies above 4.
    if (bounds && (deepLess(read, bounds->lo) || deepLess(bounds->hi, read)))
        return formatRangeMessage(messages.outOfRangePattern, bounds->lo, bounds->hi);
    *value = read;
    return {};
}

std::string checkDialogNumber(std::string_view text, const std::optional<ParamBounds>& bounds, double* value,
                              const DialogNumberMessages& messages)
{
    DeepNumber read;
    const std::string refusal = checkDialogNumber(text, bounds, &read, messages);
    if (refusal.empty())
        *value = read.hi;
    return refusal;
}

std::string showDeepNumber(DeepNumber value)
{
    if (value.isDouble())
        return showDialogNumber(value.hi);
    const DecimalValue exact = sumOfDecimals(exactDecimal(value.hi), exactDecimal(value.lo));
    for (int digits = static_cast<int>(kDoubleDigits) + 1;; ++digits) {
        const std::string text = generalDecimalText(roundedToDigits(exact, digits), digits);
        DeepNumber back;
        if (parseDialogNumber(text, &back) && sameDeepValue(back, value))
            return text;
        if (static_cast<std::size_t>(digits) >= exact.digits.size())
            return text;
    }
}

std::string showRunValue(DeepNumber value)
{
    return value.isDouble() ? formatSignificant(value.hi, 17) : showDeepNumber(value);
}
