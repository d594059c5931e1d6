/*
 * Reads and writes the numbers of the dialog fields. The parsers take one decimal or whole number
 * with blanks or tabs around it and nothing else: parseDialogNumber measures the number by hand
 * before std::from_chars converts it, while parseDialogInteger adds up the digits itself.
 * showDialogNumber tries 15, then 16 significant digits and keeps the first that reads back to the
 * same double, else uses 17. checkDialogNumber joins parsing, a bounds check and the matching
 * message.
 */
#include "engine/number_text.h"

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
    // Example: for "-1.5e3x" this returns 6; a lone sign or point, as in "-.", has no digits and
    // gives 0.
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
        // An e without digits rejects the whole text, not just the exponent: "1e" gives 0 rather
        // than 1.
        if (exponentDigits == 0)
            return 0;
        pos = exponent + exponentDigits;
    }
    return pos;
}

bool readsBackExactly(const std::string& text, double value)
{
    double back = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    // The comparison is ==, so -0.0 matches 0.0 and a NaN never reads back.
    return result.ec == std::errc() && back == value;
}

}  // namespace

std::string formatSignificant(double value, int digits)
{
    char buffer[64];
    // result.ptr marks the end of the written text.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return std::string(buffer, result.ptr);
}

bool parseDialogNumber(std::string_view text, double* value)
{
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    const std::string_view rest = text.substr(start);

    const std::size_t length = decimalNumberLength(rest);
    if (length == 0)
        return false;
    // Only blanks may follow the number: "1.5 " passes, while "1.5x" and "1 2" fail.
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
    // result.ptr must reach last, so from_chars consumed exactly the text that was measured; a
    // value too large for a double gives result_out_of_range and is refused.
    if (result.ec != std::errc() || result.ptr != last)
        return false;

    // A zero read from text not starting with '0' is refused: "0.0" and "0e5" pass, but ".0", "-0"
    // and "+0" fail.
    if (parsed == 0.0 && rest[0] != '0')
        return false;
    *value = parsed;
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
    // Only digits may remain, so "1.0", "1e3", an empty field and a lone sign are not whole
    // numbers.
    if (number.empty() || digitRun(number) != number.size())
        return false;
    // Too many digits for a long long still is a whole number: held at the
    // largest magnitude, it gets the range message rather than "not a number".
    constexpr long long kLargest = std::numeric_limits<long long>::max();
    long long magnitude = 0;
    for (char c : number) {
        const int digit = c - '0';
        // magnitude * 10 + digit exceeds kLargest exactly when magnitude > (kLargest - digit) /
        // 10, so the test itself never overflows; once held at kLargest, the magnitude stays
        // there.
        magnitude = magnitude > (kLargest - digit) / 10 ? kLargest : magnitude * 10 + digit;
    }
    // text[start] is the first non-blank character, so "-0" and "+0" are refused while "0" and
    // "000" pass.
    if (magnitude == 0 && text[start] != '0')
        return false;
    *value = negative ? -magnitude : magnitude;
    return true;
}

std::string showDialogNumber(double value)
{
    // Folds -0.0 into 0.0, so a negative zero shows as "0", not "-0".
    if (value == 0.0)
        value = 0.0;
    // 0.1 reads back from 15 digits as "0.1"; 0.1 + 0.2 needs 17 digits and falls through to the
    // last return.
    for (int digits : {15, 16}) {
        std::string text = formatSignificant(value, digits);
        if (readsBackExactly(text, value))
            return text;
    }
    // Seventeen significant digits always read back to the same double, so this result is not
    // checked.
    return formatSignificant(value, 17);
}

std::string formatRangeMessage(std::string_view pattern, double lo, double hi)
{
    // The bounds show at 15 significant digits, so 4 shows as "4" and 100000 as "100000".
    const std::string loText = formatSignificant(lo, 15);
    const std::string hiText = formatSignificant(hi, 15);

    std::string message;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // %1 becomes the low bound and %2 the high; any other % is copied, so "%%1" gives "%"
        // followed by the low bound.
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            message += pattern[i + 1] == '1' ? loText : hiText;
            ++i;
        } else {
            message += pattern[i];
        }
    }
    return message;
}

std::string checkDialogNumber(std::string_view text, const std::optional<ParamBounds>& bounds, double* value,
                              const DialogNumberMessages& messages)
{
    double read = 0.0;
    if (!parseDialogNumber(text, &read))
        return std::string(messages.notANumber);
    // A field without bounds, such as n max, takes any number; *value is set only on success,
    // which an empty string signals.
    if (bounds && (read < bounds->lo || read > bounds->hi))
        return formatRangeMessage(messages.outOfRangePattern, bounds->lo, bounds->hi);
    *value = read;
    return {};
}
