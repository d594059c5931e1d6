/*
 * Tests the number-formatting helpers. countDigits counts a value's integer digits and the decimal
 * places up to its first significant digit. buildValueFormat turns a range into a printf format
 * and returns its field width, and formatValue and formatValueBounded print with such a format.
 * The cases cover ordinary ranges, extreme doubles, non-finite values and degenerate ranges.
 */
#include "engine/numbers/value_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct DigitCase {
    double value;
    int intDigits;
    int decimalPlaces;
};

TEST(CountDigits, CountsIntegerDigitsAndDecimalPlaces)
{
    // A decimal place count is the position of the first nonzero digit after the point, so 0.44
    // gives 1, 0.05 gives 2 and the smallest subnormal gives 324.
    const DigitCase cases[] = {
        {10000.0, 5, 0},
        {3.94, 1, 0},
        {1.0, 1, 0},
        {0.44, 0, 1},
        {0.1, 0, 1},
        {0.5, 0, 1},
        {0.05, 0, 2},
        {0.0341111, 0, 2},
        {5e307, 308, 0},
        {1.7e308, 309, 0},
        {2e-300, 0, 300},
        {5e-324, 0, 324},  // the smallest subnormal
        // Values the loops could not finish on are counted as 0.
        {0.0, 0, 0},
        {-0.0, 0, 0},
        {-3.0, 0, 0},
        {-0.25, 0, 0},
        {kInf, 0, 0},
        {-kInf, 0, 0},
        {kNaN, 0, 0},
    };
    for (const DigitCase& c : cases) {
        // Each output starts at -99, so a count the call never wrote fails its check.
        int intDigits = -99;
        int decimalPlaces = -99;
        countDigits(c.value, &intDigits, &decimalPlaces);
        EXPECT_EQ(intDigits, c.intDigits) << c.value;
        EXPECT_EQ(decimalPlaces, c.decimalPlaces) << c.value;
    }
}

TEST(CountDigits, NullPointerSkipsThatCountOnly)
{
    int intDigits = -99;
    countDigits(10000.0, &intDigits, nullptr);
    EXPECT_EQ(intDigits, 5);

    int decimalPlaces = -99;
    countDigits(0.05, nullptr, &decimalPlaces);
    EXPECT_EQ(decimalPlaces, 2);

    // Starts from zero rather than adding to what the caller held.
    intDigits = 7;
    countDigits(0.5, &intDigits, nullptr);
    EXPECT_EQ(intDigits, 0);

    // With both outputs null the call only has to return.
    countDigits(0.05, nullptr, nullptr);  // nothing to write; must not touch memory
}

struct FormatCase {
    double hi;
    double lo;
    int extra;
    const char* format;
    int width;
};

TEST(BuildValueFormat, BuildsWidthAndPrecisionFromTheRange)
{
    // Every row keeps one rule: precision = decimal places of |hi - lo| + 1 + extra, and width =
    // integer digits of hi + 1 + precision. For 3.94 and 3.5 the difference 0.44 gives precision
    // 2, and hi's one digit gives width 1 + 1 + 2 = 4.
    const FormatCase cases[] = {
        // The default axes.
        {10000.0, 0.0, 0, "%7.1lf", 7},
        {10000.0, 0.0, 2, "%9.3lf", 9},
        {3.94, 3.5, 0, "%4.2lf", 4},
        {3.94, 3.5, 2, "%6.4lf", 6},
        {1.0, 0.0, 0, "%3.1lf", 3},
        {1.0, 0.0, 2, "%5.3lf", 5},
        // Other ranges.
        {0.5, 0.0, 0, "%3.2lf", 3},
        {20000.0, 0.0, 0, "%7.1lf", 7},
        {5000.0, 0.0, 0, "%6.1lf", 6},
        {4.0, 0.0, 0, "%3.1lf", 3},
        {0.1, 0.0, 0, "%3.2lf", 3},
        {3.6012345, 3.5671234, 0, "%5.3lf", 5},
        {3.5, 3.94, 0, "%4.2lf", 4},  // reversed: the width is taken as |hi - lo|
        // Zero or non-finite width: one decimal plus the extras.
        {0.5, 0.5, 0, "%2.1lf", 2},
        {3.9, 3.9, 2, "%5.3lf", 5},
        {kInf, 0.0, 0, "%2.1lf", 2},
        {kNaN, 0.0, 2, "%4.3lf", 4},
        {1.0, kNaN, 0, "%3.1lf", 3},
        {1.7e308, -1.7e308, 0, "%311.1lf", 311},  // the difference overflows
    };
    for (const FormatCase& c : cases) {
        // The string starts with leftover text, so the checks show the format is replaced, not
        // appended to.
        std::string format = "previous text that must disappear";
        const int width = buildValueFormat(c.hi, c.lo, format, c.extra);
        EXPECT_EQ(format, c.format) << c.hi << " " << c.lo << " +" << c.extra;
        EXPECT_EQ(width, c.width) << c.hi << " " << c.lo << " +" << c.extra;
    }
}

TEST(FormatValue, ReturnsTheWholeTextEvenBeyondTheFieldWidth)
{
    EXPECT_EQ(formatValue("%3.2lf", 0.5), "0.50");
    EXPECT_EQ(formatValue("%7.1lf", 0.0), "    0.0");
    EXPECT_EQ(formatValue("%7.1lf", 10000.0), "10000.0");
    EXPECT_EQ(formatValue("%6.4lf", 3.61234567), "3.6123");
    EXPECT_EQ(formatValue("X %5.3lf", -0.25), "X -0.250");
    // A zero field width still prints every digit, as with plain printf.
    EXPECT_EQ(formatValue("N %0.0lf", 1000.0), "N 1000");

    // 2^1023 = 8.98846567431158e307, exactly representable: 308 digits.
    const std::string huge = formatValue("%3.1lf", std::ldexp(1.0, 1023));
    EXPECT_EQ(huge.size(), 310u);  // 308 integer digits, the point, one decimal
    EXPECT_EQ(huge.substr(0, 14), "89884656743115");
    EXPECT_EQ(huge.substr(huge.size() - 2), ".0");
}

TEST(FormatValueBounded, CutsTheTextToTheBound)
{
    // The bound cuts the text and does not round: "12345.679" becomes "12345.67" at 8.
    EXPECT_EQ(formatValueBounded("%9.3lf", 12345.6789, 8), "12345.67");
    EXPECT_EQ(formatValueBounded("%9.3lf", 12345.6789, 9), "12345.679");
    EXPECT_EQ(formatValueBounded("%9.3lf", 12345.6789, 100), "12345.679");
    EXPECT_EQ(formatValueBounded("%5.3lf", 0.5, 0), "");

    // The readout is cut to exactly 32 characters, well short of the 312 characters of the full
    // text.
    const std::string readout = formatValueBounded("N %0.0lf", std::ldexp(1.0, 1023), 32);
    EXPECT_EQ(readout.size(), 32u);
    EXPECT_EQ(readout.substr(0, 16), "N 89884656743115");
}

}  // namespace
