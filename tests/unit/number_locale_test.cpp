// Numbers the program shows do not follow the process's locale: value
// formats, the readout and the dialog's numbers come out the same in a
// locale with a decimal comma as in the C locale, and the value formats give
// printf's own text in the C locale, rounding included.

#include "engine/frame/graph_axes.h"
#include "engine/frame/readout.h"
#include "engine/model/graph_params.h"
#include "engine/numbers/number_text.h"
#include "engine/numbers/value_format.h"
#include "foreign_locale.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// printf's text in the C locale (the test runs in it unless it enters another).
std::string printfText(const char* format, double value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

TEST(FormatValueAsPrintf, GivesTheCLocalesPrintfTextForEveryFormInUse)
{
    const char* const formats[] = {"%7.1lf", "%9.3lf",   "%4.2lf",   "%6.4lf",  "%3.1lf", "%2.1lf", "%0.0lf",    "%.4f",
                                   "%lf",    "X %5.3lf", "%-8.2lf|", "%08.3lf", "%+.2f",  "% .1f",  "100%% %.0f"};
    const double values[] = {
        0.0,   -0.0,  0.5,   0.125,  0.375,  2.5,   3.5,  -2.5,    1e-7,
        -1e-7, 0.05,  0.15,  0.25,   9.9999, 9.95,  3.94, 1.0,     1e15,
        1e22,  -1e22, 1e300, 5e-324, kInf,   -kInf, kNaN, 10000.0, 0.30000000000000004,
    };
    for (const char* format : formats) {
        for (double value : values)
            EXPECT_EQ(formatValue(format, value), printfText(format, value)) << format << " " << value;
    }
}

TEST(FormatValueAsPrintf, RoundsAsPrintfOverManyValuesAndPrecisions)
{
    // Values of every magnitude from 1e-12 to 1e12, and decimal ties.
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> exponent(-12.0, 12.0);
    std::uniform_int_distribution<int> precision(0, 17);
    int mismatches = 0;
    for (int i = 0; i < 20000 && mismatches < 10; ++i) {
        const double value = (i % 2 ? -1.0 : 1.0) * std::pow(10.0, exponent(random));
        const std::string format = "%." + std::to_string(precision(random)) + "lf";
        const double tie = std::ldexp(static_cast<double>(i % 64) + 0.5, -(i % 7));
        for (double v : {value, tie}) {
            const std::string got = formatValue(format, v);
            const std::string expected = printfText(format.c_str(), v);
            EXPECT_EQ(got, expected) << format << " " << v;
            mismatches += got != expected;
        }
    }
}

TEST(FormatValueAsPrintf, RefusesFormatsThatAreNotOneFixedConversion)
{
    for (const char* format : {"", "no conversion", "%d", "%g", "%e", "%.3lf %.3lf", "%5.2", "%s"})
        EXPECT_EQ(formatValue(format, 1.5), "") << format;
}

TEST(NumbersInALocaleWithADecimalComma, AreTheSameAsInTheCLocale)
{
    // Qt's default locale as well as the C library's.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const ForeignLocale locale;
    if (locale.name().empty()) {
        QLocale::setDefault(QLocale::c());
        GTEST_SKIP() << "no German or French locale could be entered or made";
    }
    // The locale is in effect: printf now writes a comma.
    ASSERT_EQ(printfText("%.1f", 2.5), "2,5");

    // Value formats: tick labels, margins, readout.
    EXPECT_EQ(formatValue("%7.1lf", 10000.0), "10000.0");
    EXPECT_EQ(formatValue("%4.2lf", 3.5), "3.50");
    EXPECT_EQ(formatValue("%6.4lf", 3.61234567), "3.6123");
    EXPECT_EQ(formatValueBounded("%9.3lf", 12345.6789, 8), "12345.67");

    // The readout of the default a-X graph at a = 3.7, X = 0.5.
    const GraphAxes axes = axesOf(GraphKind::Ax, kDefaultGraphParams);
    const ReadoutTexts texts = readoutAt(GraphKind::Ax, kDefaultGraphParams, readoutFormatsOf(axes), 3.7, 0.5);
    EXPECT_EQ(texts.x, "X 0.500");
    EXPECT_EQ(texts.n, "N 1000");
    EXPECT_EQ(texts.a, "a 3.7000");
    const ReadoutTexts nx = readoutAt(GraphKind::Nx, kDefaultGraphParams,
                                      readoutFormatsOf(axesOf(GraphKind::Nx, kDefaultGraphParams)), 250.0, 0.25);
    EXPECT_EQ(nx.a, "a 3.900000");
    EXPECT_EQ(lyapunovReadout(-0.12345), "λ -0.1235");

    // The dialog: shown with a point, read with a point only.
    EXPECT_EQ(showDialogNumber(3.94), "3.94");
    EXPECT_EQ(showDialogNumber(0.001), "0.001");
    double value = 0.0;
    EXPECT_TRUE(parseDialogNumber("3.9", &value));
    EXPECT_EQ(value, 3.9);
    EXPECT_FALSE(parseDialogNumber("3,9", &value));
    EXPECT_EQ(formatRangeMessage("%1 .. %2", 0.5, 3.75), "0.5 .. 3.75");
    QLocale::setDefault(QLocale::c());
}

}  // namespace
