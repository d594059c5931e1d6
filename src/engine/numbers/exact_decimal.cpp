/*
 * Writes a DeepNumber as fixed-point decimal text using exact integer arithmetic. Each of hi and
 * lo is split into an integer mantissa below 2^53 and a power of two. Both are shifted to the
 * lower power and added or subtracted as base-2^32 word vectors, then scaled by twos or fives into
 * a whole number of 10^-places units. decimalDigits turns those words into digit text, which is
 * rounded once to the asked decimals and laid out with a sign, an integer part and a point. The
 * helpers share only the Words form, in which zero is the empty vector.
 */
#include "engine/numbers/exact_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A non-negative integer in base 2^32, least significant word first.
using Words = std::vector<std::uint32_t>;

// Drops high zero words so that the top word is non-zero and zero is empty; decimalDigits' loop
// ends on exactly that empty vector.
void trim(Words& n)
{
    while (!n.empty() && n.back() == 0)
        n.pop_back();
}

// bits must not be negative. Whole zero words come first, then the value shifted by the remaining
// bits: value 1 with bits 40 gives one zero word and 1 << 8, that is [0, 256] = 2^40.
Words shiftedLeft(std::uint64_t value, int bits)
{
    Words n(static_cast<std::size_t>(bits / 32), 0);
    const int rest = bits % 32;
    // value < 2^53 and rest < 32: the shifted value fits three words.
    const std::uint64_t low = value << rest;
    // These are the bits shifted out of the 64-bit low part; a shift by 64 would be undefined,
    // hence the rest == 0 case.
    const std::uint64_t high = rest == 0 ? 0 : value >> (64 - rest);
    n.push_back(static_cast<std::uint32_t>(low));
    n.push_back(static_cast<std::uint32_t>(low >> 32));
    n.push_back(static_cast<std::uint32_t>(high));
    trim(n);
    return n;
}

void add(Words& a, const Words& b)
{
    // One spare word takes the last carry, and trim removes it when it is unused.
    a.resize(std::max(a.size(), b.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        carry += a[i];
        if (i < b.size())
            carry += b[i];
        a[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    trim(a);
}

// a - b for a >= b.
void subtract(Words& a, const Words& b)
{
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // d may fall below zero; adding 2^32 and passing a borrow of one to the next word is
        // schoolbook subtraction in base 2^32.
        std::int64_t d = static_cast<std::int64_t>(a[i]) - borrow - (i < b.size() ? b[i] : 0);
        borrow = d < 0 ? 1 : 0;
        if (d < 0)
            d += std::int64_t{1} << 32;
        a[i] = static_cast<std::uint32_t>(d);
    }
    trim(a);
}

void multiply(Words& a, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& word : a) {
        // word * factor + carry stays below 2^64, since each is below 2^32.
        carry += static_cast<std::uint64_t>(word) * factor;
        word = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    if (carry != 0)
        a.push_back(static_cast<std::uint32_t>(carry));
}

// The decimal digits of n, most significant first ("0" for zero).
std::string decimalDigits(Words n)
{
    constexpr std::uint32_t kChunk = 1000000000;
    std::vector<std::uint32_t> chunks;
    // Each pass divides n by 10^9 from the top word down, and the remainder becomes the next nine
    // digits from the bottom. For example, 10^9 + 5 gives chunks 5 then 1, written as "1" then
    // "000000005".
    while (!n.empty()) {
        std::uint64_t rest = 0;
        for (std::size_t i = n.size(); i-- > 0;) {
            const std::uint64_t part = (rest << 32) | n[i];
            n[i] = static_cast<std::uint32_t>(part / kChunk);
            rest = part % kChunk;
        }
        trim(n);
        chunks.push_back(static_cast<std::uint32_t>(rest));
    }
    if (chunks.empty())
        return "0";
    std::string digits = std::to_string(chunks.back());
    for (std::size_t i = chunks.size() - 1; i-- > 0;) {
        const std::string chunk = std::to_string(chunks[i]);
        digits.append(9 - chunk.size(), '0');
        digits += chunk;
    }
    return digits;
}

// |x| = mantissa * 2^exponent with an integer mantissa below 2^53.
struct BinaryParts {
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

BinaryParts partsOf(double x)
{
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(x), &exponent);
    // frexp's fraction lies in [0.5, 1), so times 2^53 it is an integer below 2^53. Zero gives
    // mantissa 0, which leaves an empty magnitude and the text "0".
    return {static_cast<std::uint64_t>(std::ldexp(fraction, 53)), exponent - 53};
}

// Adds one to the decimal integer in digits, carrying.
void incremented(std::string& digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    // Reached only when every digit is a nine: "999" becomes "1000".
    digits = '1' + digits;
}

}  // namespace

std::string exactFixedText(DeepNumber value, int decimals)
{
    if (std::isnan(value.hi) || std::isnan(value.lo))
        return "nan";
    if (std::isinf(value.hi))
        return value.hi < 0 ? "-inf" : "inf";
    // The sign is taken from hi, so a value that rounds to zero keeps its minus, as in "-0.00".
    const bool negative = std::signbit(value.hi);

    // |value| = magnitude * 2^exponent, the integer magnitude exact: the
    // parts meet at the lower of their exponents. lo is smaller than half a
    // unit of hi, so with the opposite sign it only takes from hi.
    const BinaryParts high = partsOf(value.hi);
    const BinaryParts low = partsOf(value.lo);
    const bool hasLow = value.lo != 0.0;
    const int exponent = hasLow ? std::min(high.exponent, low.exponent) : high.exponent;
    Words magnitude = shiftedLeft(high.mantissa, high.exponent - exponent);
    if (hasLow) {
        const Words rest = shiftedLeft(low.mantissa, low.exponent - exponent);
        if (std::signbit(value.lo) == negative)
            add(magnitude, rest);
        else
            subtract(magnitude, rest);
    }

    // As a decimal: magnitude * 2^exponent = digits / 10^places.
    int places = 0;
    if (exponent >= 0) {
        for (int i = 0; i < exponent; ++i)
            multiply(magnitude, 2);
    } else {
        // magnitude * 2^-n = magnitude * 5^n / 10^n, so n multiplications by five give n decimal
        // places.
        places = -exponent;
        for (int i = 0; i < places; ++i)
            multiply(magnitude, 5);
    }
    std::string digits = decimalDigits(magnitude);

    // Keep places - decimals fewer digits, rounding to nearest, ties to even.
    if (places > decimals) {
        const std::size_t dropped = static_cast<std::size_t>(places - decimals);
        // The leading zeros make every dropped digit present. A kept count of 0 then means the
        // kept part is zero, whose last digit counts as even.
        if (digits.size() < dropped)
            digits = std::string(dropped - digits.size(), '0') + digits;
        const std::size_t kept = digits.size() - dropped;
        const char first = digits[kept];
        const bool restZero = std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(kept) + 1, digits.end(),
                                          [](char d) { return d == '0'; });
        const bool lastOdd = kept > 0 && (digits[kept - 1] - '0') % 2 == 1;
        // For 0.25 to one decimal, digits are "25": the first dropped digit is '5' with nothing
        // after it, and the kept '2' is even, so the result stays 0.2.
        const bool up = first > '5' || (first == '5' && (!restZero || lastOdd));
        digits = kept == 0 ? std::string(1, '0') : digits.substr(0, kept);
        if (up)
            incremented(digits);
    } else {
        digits.append(static_cast<std::size_t>(decimals - places), '0');
    }

    const std::size_t fraction = static_cast<std::size_t>(decimals);
    // This keeps at least one integer digit: "5" with 2 decimals becomes "005", written as "0.05".
    if (digits.size() <= fraction)
        digits = std::string(fraction + 1 - digits.size(), '0') + digits;
    std::string text = negative ? "-" : "";
    text.append(digits, 0, digits.size() - fraction);
    if (fraction > 0)
        text.append(".").append(digits, digits.size() - fraction);
    return text;
}
