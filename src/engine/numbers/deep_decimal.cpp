#include "engine/numbers/deep_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <vector>

DecimalValue decimalFromDigits(bool negative, std::string_view digits, long long exponent);

namespace {

// A whole number as its decimal digits, least significant first.
using DigitsLowFirst = std::vector<std::uint8_t>;

DigitsLowFirst digitsOf(std::uint64_t value)
{
    DigitsLowFirst digits;
    while (value != 0) {
        digits.push_back(static_cast<std::uint8_t>(value % 10));
        value /= 10;
    }
    return digits;
}

void multiplyBy(DigitsLowFirst& digits, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint8_t& digit : digits) {
        const std::uint64_t product = std::uint64_t{digit} * factor + carry;
        digit = static_cast<std::uint8_t>(product % 10);
        carry = product / 10;
    }
    for (; carry != 0; carry /= 10)
        digits.push_back(static_cast<std::uint8_t>(carry % 10));
}

// digits * base^count, base 2 or 5, a few powers at a time.
void multiplyByPower(DigitsLowFirst& digits, std::uint32_t base, long long count)
{
    std::uint32_t chunk = 1;
    int perChunk = 0;
    while (chunk <= (1u << 28) / base) {
        chunk *= base;
        ++perChunk;
    }
    for (; count >= perChunk; count -= perChunk)
        multiplyBy(digits, chunk);
    for (; count > 0; --count)
        multiplyBy(digits, base);
}

std::string textOf(const DigitsLowFirst& digits)
{
    std::string text;
    text.reserve(digits.size());
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
        text += static_cast<char>('0' + *it);
    return text;
}

// Magnitudes as digit texts of equal length: a <=> b.
int compareEqualLength(const std::string& a, const std::string& b)
{
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// a + b and a - b (a >= b) of digit texts of equal length.
std::string addEqualLength(const std::string& a, const std::string& b)
{
    std::string sum(a.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int digit = (a[i] - '0') + (b[i] - '0') + carry;
        sum[i + 1] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    sum[0] = static_cast<char>('0' + carry);
    return sum;
}

std::string subtractEqualLength(const std::string& a, const std::string& b)
{
    std::string difference(a.size(), '0');
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        int digit = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = digit < 0 ? 1 : 0;
        difference[i] = static_cast<char>('0' + digit + 10 * borrow);
    }
    return difference;
}

// The magnitude's digits padded to exponent `lowest` and to `width` digits.
std::string aligned(const DecimalValue& value, long long lowest, std::size_t width)
{
    std::string text = value.digits + std::string(static_cast<std::size_t>(value.exponent - lowest), '0');
    return std::string(width - text.size(), '0') + text;
}

// digits * 10^exponent rounded to its first keep digits (keep < the number
// of digits), to nearest, a tie to an even last digit.
DecimalValue roundedAt(bool negative, const std::string& digits, std::size_t keep, long long exponent)
{
    std::string kept = digits.substr(0, keep);
    const char firstDropped = digits[keep];
    // The digits end in a non-zero one: a 5 with more after it is above the
    // tie -- unless what follows it is zeros (a padded text).
    const bool tie = firstDropped == '5' && digits.find_first_not_of('0', keep + 1) == std::string::npos;
    const bool up = firstDropped > '5' || (firstDropped == '5' && !tie) || (tie && (kept.back() - '0') % 2 == 1);
    if (up) {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    return decimalFromDigits(negative, kept, exponent + static_cast<long long>(digits.size() - keep));
}

}  // namespace

DecimalValue decimalFromDigits(bool negative, std::string_view digits, long long exponent)
{
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = digits.find_last_not_of('0');
    DecimalValue value;
    value.negative = negative;
    value.digits = std::string(digits.substr(first, last + 1 - first));
    value.exponent = exponent + static_cast<long long>(digits.size() - 1 - last);
    return value;
}

DecimalValue exactDecimal(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return {};
    // |value| = mantissa * 2^power with a whole mantissa of at most 53 bits.
    int binaryExponent = 0;
    const double fraction = std::frexp(std::fabs(value), &binaryExponent);
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    long long power = binaryExponent - 53;
    while (mantissa % 2 == 0) {
        mantissa /= 2;
        ++power;
    }
    DigitsLowFirst digits = digitsOf(mantissa);
    // m * 2^-n = m * 5^n * 10^-n.
    multiplyByPower(digits, power >= 0 ? 2 : 5, power >= 0 ? power : -power);
    return decimalFromDigits(value < 0.0, textOf(digits), power >= 0 ? 0 : power);
}

DecimalValue sumOfDecimals(const DecimalValue& p, const DecimalValue& q)
{
    if (p.isZero())
        return q;
    if (q.isZero())
        return p;
    const long long lowest = std::min(p.exponent, q.exponent);
    const std::size_t width = static_cast<std::size_t>(std::max(p.exponent + static_cast<long long>(p.digits.size()),
                                                                q.exponent + static_cast<long long>(q.digits.size())) -
                                                       lowest);
    const std::string a = aligned(p, lowest, width);
    const std::string b = aligned(q, lowest, width);
    if (p.negative == q.negative)
        return decimalFromDigits(p.negative, addEqualLength(a, b), lowest);
    const int order = compareEqualLength(a, b);
    if (order == 0)
        return {};
    return order > 0 ? decimalFromDigits(p.negative, subtractEqualLength(a, b), lowest)
                     : decimalFromDigits(q.negative, subtractEqualLength(b, a), lowest);
}

double nearestDouble(const DecimalValue& value)
{
    if (value.isZero())
        return 0.0;
    const std::string text = value.digits + "e" + std::to_string(value.exponent);
    double magnitude = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range)
        magnitude = value.leadingPower() < 0 ? 0.0 : HUGE_VAL;
    return value.negative ? -magnitude : magnitude;
}

DeepNumber nearestDeepNumber(const DecimalValue& value)
{
    const double hi = nearestDouble(value);
    if (hi == 0.0 || !std::isfinite(hi))
        return DeepNumber(hi);
    DecimalValue minusHi = exactDecimal(hi);
    minusHi.negative = !minusHi.negative;
    const double lo = nearestDouble(sumOfDecimals(value, minusHi));
    return DeepNumber(hi, lo == 0.0 ? 0.0 : lo);
}

DecimalValue roundedToDigits(const DecimalValue& value, int significant)
{
    const std::size_t keep = static_cast<std::size_t>(std::max(significant, 1));
    if (value.digits.size() <= keep)
        return value;
    return roundedAt(value.negative, value.digits, keep, value.exponent);
}

DecimalValue roundedToDecimals(const DecimalValue& value, int decimals)
{
    if (value.isZero() || value.exponent >= -static_cast<long long>(decimals))
        return value;
    // The digits from the power -decimals up; one more place in front of the
    // first digit, a zero, takes a value below the last kept power.
    const long long keep = value.leadingPower() + decimals + 2;
    if (keep <= 0)
        return {};  // below a tenth of the last place: nothing rounds up to it
    return roundedAt(value.negative, "0" + value.digits, static_cast<std::size_t>(keep), value.exponent);
}

std::string generalDecimalText(const DecimalValue& value, int precision)
{
    if (value.isZero())
        return "0";
    const std::string& d = value.digits;
    const long long power = value.leadingPower();
    std::string text = value.negative ? "-" : "";
    if (power < -4 || power >= precision) {
        text += d.substr(0, 1);
        if (d.size() > 1)
            text += "." + d.substr(1);
        const long long magnitude = power < 0 ? -power : power;
        text += power < 0 ? "e-" : "e+";
        text += (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    } else if (power >= 0) {
        const std::size_t integerDigits = static_cast<std::size_t>(power) + 1;
        if (d.size() <= integerDigits)
            text += d + std::string(integerDigits - d.size(), '0');
        else
            text += d.substr(0, integerDigits) + "." + d.substr(integerDigits);
    } else {
        text += "0." + std::string(static_cast<std::size_t>(-power - 1), '0') + d;
    }
    return text;
}

std::string exactFixedText(DeepNumber value, int decimals)
{
    if (std::isnan(value.hi) || std::isnan(value.lo))
        return "nan";
    if (std::isinf(value.hi))
        return value.hi < 0 ? "-inf" : "inf";
    // The sign is hi's: lo is smaller than half a unit of hi, and a value
    // that rounds to zero keeps its minus, as printf's "-0.00" does.
    const bool negative = std::signbit(value.hi);
    const DecimalValue rounded =
        roundedToDecimals(sumOfDecimals(exactDecimal(value.hi), exactDecimal(value.lo)), decimals);

    // As a whole number of units of the last decimal.
    std::string digits = rounded.isZero() ? "0" : rounded.digits;
    if (!rounded.isZero())
        digits.append(static_cast<std::size_t>(rounded.exponent + decimals), '0');
    const std::size_t fraction = static_cast<std::size_t>(decimals);
    if (digits.size() <= fraction)
        digits = std::string(fraction + 1 - digits.size(), '0') + digits;
    std::string text = negative ? "-" : "";
    text.append(digits, 0, digits.size() - fraction);
    if (fraction > 0)
        text.append(".").append(digits, digits.size() - fraction);
    return text;
}
