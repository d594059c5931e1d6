// The texts of deep ranges: a value with digits beyond its double printed
// exactly, tick labels and readouts of ranges 1e-15, 1e-20 and 1e-25 wide
// (three times those, so that an axis has a few ticks) around the onset of
// chaos, checked against MPFR and against digits worked out by hand.

#include "engine/frame/graph_axes.h"
#include "engine/frame/readout.h"
#include "engine/numbers/deep_decimal.h"
#include "engine/numbers/tick_step.h"
#include "engine/numbers/value_format.h"
#include "mpfr_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// The onset of chaos of the logistic map, to 62 digits.
constexpr const char* kOnset = "3.5699456718709449018420051513864989367638369115148323781079755";

// The decimals P of a "%W.Plf" format.
int decimalsOf(const std::string& format)
{
    return std::stoi(format.substr(format.find('.') + 1));
}

// The significant digits of a fixed text: its digits from the first that
// is not zero.
int significantDigits(const std::string& text)
{
    int count = 0;
    bool started = false;
    for (char c : text) {
        if (c < '0' || c > '9')
            continue;
        started = started || c != '0';
        count += started ? 1 : 0;
    }
    return count;
}

TEST(ExactFixedText, RoundsTheExactSumAsMpfrDoes)
{
    const DeepNumber onset = Reference(kOnset).deep();
    struct Case {
        const char* name;
        DeepNumber value;
        int decimals;
    };
    const Case cases[] = {
        {"onset, no decimals", onset, 0},
        {"onset, 5 decimals", onset, 5},
        {"onset, the double's 16", onset, 16},
        {"onset, 25 decimals", onset, 25},
        {"onset, 33 decimals: past the digits it holds", onset, 33},
        {"onset negated", DeepNumber(-onset.hi, -onset.lo), 28},
        // 2^-60 ends in a 5 at its 60th decimal: a tie at 59, to even.
        {"a tie rounds to even", DeepNumber(1.0, std::ldexp(1.0, -60)), 59},
        {"past the tie", DeepNumber(1.0, std::ldexp(1.0, -60)), 60},
        {"lo below hi's sign", DeepNumber(0.5, -std::ldexp(1.0, -70)), 22},
        {"a carry to a new digit", DeepNumber(10.0, -std::ldexp(1.0, -60)), 10},
        {"a carry short of it", DeepNumber(10.0, -std::ldexp(1.0, -60)), 19},
        {"small with a tiny lo", DeepNumber(1e-20, 3e-37), 40},
        {"large with a lo", DeepNumber(12345.678, 1e-13), 25},
        {"negative rounding to zero", DeepNumber(-1e-30, 1e-47), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exactFixedText(c.value, c.decimals), Reference(c.value).fixed(c.decimals));
    }
}

TEST(FormatValue, ADoubleReadsAsAlwaysAndDeepDigitsShow)
{
    // Worked by hand: 1 + 2^-60 is 1.000000000000000000867..., beyond a
    // double's reach; with lo = 0 the text is the double's.
    EXPECT_EQ(formatValue("%.20lf", DeepNumber(1.0, std::ldexp(1.0, -60))), "1.00000000000000000087");
    EXPECT_EQ(formatValue("%.20lf", DeepNumber(1.0)), "1.00000000000000000000");
    EXPECT_EQ(formatValue("a %8.3lf!", DeepNumber(2.0, std::ldexp(1.0, -60))), "a    2.000!");
    EXPECT_EQ(formatValue("%+.2lf", DeepNumber(2.0, -std::ldexp(1.0, -60))), "+2.00");
}

// A range w wide centred on the onset, its ends the double-doubles nearest
// to the exact ends.
struct DeepRange {
    Reference lo;
    Reference hi;
};

DeepRange rangeAroundOnset(const char* width)
{
    const Reference onset(kOnset);
    const Reference half = Reference(width) / 2.0;
    return {Reference((onset - half).deep()), Reference((onset + half).deep())};
}

TEST(DeepAxisLabels, TicksReadApartWithTheDigitsTheirValuesHave)
{
    struct Case {
        const char* width;
        // Worked by hand: every value within half the width of the onset
        // starts with these digits.
        const char* sharedDigits;
        // The width's decimal places plus one: one more than ticks a step
        // (1e-15, 1e-20, 1e-25) apart need.
        int decimals;
    };
    const Case cases[] = {
        {"3e-15", "3.56994567187094", 16},
        {"3e-20", "3.5699456718709449018", 21},
        {"3e-25", "3.569945671870944901842005", 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const DeepRange range = rangeAroundOnset(c.width);
        const DeepNumber lo = range.lo.deep();
        const DeepNumber hi = range.hi.deep();
        ASSERT_TRUE(isDeepRange(lo, hi));

        std::string format;
        buildValueFormat(hi, lo, format, 0);
        const int decimals = decimalsOf(format);
        EXPECT_EQ(decimals, c.decimals);

        const std::vector<DeepNumber> ticks = deepTickValues(lo, hi);
        ASSERT_GE(ticks.size(), 3u);
        ASSERT_LE(ticks.size(), 4u);
        // The reference ticks: lo, lo + step, ... while within hi, exactly.
        const double step = tickStep((range.hi - range.lo).nearestDouble());
        std::set<std::string> labels;
        Reference expected = range.lo;
        for (std::size_t k = 0; k < ticks.size(); ++k) {
            const std::string label = formatValue(format, ticks[k]);
            EXPECT_EQ(label, expected.fixed(decimals)) << "tick " << k;
            EXPECT_EQ(label.rfind(c.sharedDigits, 0), 0u) << label;
            EXPECT_EQ(significantDigits(label), c.decimals + 1) << label;
            labels.insert(label);
            expected = expected + Reference(step);
        }
        EXPECT_EQ(labels.size(), ticks.size()) << "labels of neighbouring ticks read alike";
        // No tick left out before hi.
        EXPECT_TRUE(range.hi < expected);
    }
}

TEST(DeepReadout, TellsNeighbouringPixelsApart)
{
    // 400 columns over 3e-25: pixels 7.5e-28 apart, read with the range's
    // label format and two more decimals (28).
    const DeepRange range = rangeAroundOnset("3e-25");
    GraphParams run = kDefaultGraphParams;
    run.axAMin = range.lo.deep();
    run.axAMax = range.hi.deep();
    const ReadoutFormats formats = readoutFormatsOf(axesOf(GraphKind::Ax, run));
    const Reference pixel = (range.hi - range.lo) / 400.0;
    std::set<std::string> texts;
    Reference a = range.lo;
    for (int column = 0; column < 5; ++column) {
        const ReadoutTexts shown = readoutAt(GraphKind::Ax, run, formats, a.deep(), 0.5);
        EXPECT_EQ(decimalsOf(formats.horizontal), 28);
        EXPECT_EQ(shown.a, "a " + a.fixed(28)) << column;
        EXPECT_GT(significantDigits(shown.a), 20) << shown.a;
        texts.insert(shown.a);
        a = a + pixel;
    }
    EXPECT_EQ(texts.size(), 5u);
    // X's range 0 .. 1 is no deep range: its readout is the double's as always.
    EXPECT_EQ(readoutAt(GraphKind::Ax, run, formats, a.deep(), 0.5).x, "X 0.500");
}

}  // namespace
