#include "engine/numbers/tick_step.h"
#include "engine/numbers/value_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(TickStep, LargestPowerOfTenBelowTheWidth)
{
    struct Case {
        double width;
        double step;
    };
    const Case cases[] = {
        {10000.0, 1000.0},
        {20000.0, 10000.0},
        {5000.0, 1000.0},
        {10.0, 1.0},
        {4.0, 1.0},
        {1.0, 0.1},
        {0.44, 0.1},
        {0.43999999999999995, 0.1},  // 3.94 - 3.5 as computed
        {0.1, 0.010000000000000002},
        {0.05, 0.010000000000000002},
        {0.0341111, 0.010000000000000002},
        // No power of ten to find: no step.
        {0.0, 0.0},
        {-0.0, 0.0},
        {-1.0, 0.0},
        {kInf, 0.0},
        {-kInf, 0.0},
        {kNaN, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tickStep(c.width), c.step) << "width " << c.width;
    }
}

TEST(TickValues, AccumulatesTheStepFromTheLowerEnd)
{
    EXPECT_EQ(tickValues(3.5, 3.94), (std::vector<double>{3.5, 3.6, 3.7, 3.8000000000000003, 3.9000000000000004}));

    const std::vector<double> unit = tickValues(0.0, 1.0);
    ASSERT_EQ(unit.size(), 11u);
    EXPECT_EQ(unit[3], 0.30000000000000004);
    EXPECT_EQ(unit.back(), 0.9999999999999999);

    const std::vector<double> tenth = tickValues(0.0, 0.1);
    ASSERT_EQ(tenth.size(), 10u);  // the 11th, 0.10000000000000003, lies above 0.1
    EXPECT_LT(tenth.back(), 0.1);

    EXPECT_EQ(tickValues(0.25, 0.75).back(), 0.7499999999999999);
    EXPECT_EQ(tickValues(0.0, 10000.0).back(), 10000.0);  // the upper end is included
}

TEST(TickValues, DegenerateRangesEndWithAtMostOneTick)
{
    struct Case {
        double lo;
        double hi;
        std::vector<double> ticks;
    };
    const Case cases[] = {
        {0.5, 0.5, {0.5}},  // equal ends (a click-zoom)
        {3.94, 3.5, {}},    // reversed: no tick at all
        {kNaN, 1.0, {}},
        {0.0, kNaN, {}},
        {0.0, kInf, {0.0}},         // infinite width: no step
        {-1e308, 1e308, {-1e308}},  // the width overflows
        // Doubles near 1e19 lie 2048 apart: adding the step (1000) changes nothing.
        {1e19, 1e19 + 2048.0, {1e19}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tickValues(c.lo, c.hi), c.ticks) << c.lo << " .. " << c.hi;
    }
}

// Labels as the axes print them: the format built from the range, applied to
// every tick.
std::vector<std::string> labels(double lo, double hi)
{
    std::string format;
    buildValueFormat(hi, lo, format, 0);
    std::vector<std::string> labels;
    for (double t : tickValues(lo, hi)) {
        labels.push_back(formatValue(format, t));
    }
    return labels;
}

TEST(TickLabels, LabelsOfTypicalAxes)
{
    struct Case {
        const char* what;
        double lo;
        double hi;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"default n axis",
         0.0,
         10000.0,
         {"    0.0", " 1000.0", " 2000.0", " 3000.0", " 4000.0", " 5000.0", " 6000.0", " 7000.0", " 8000.0", " 9000.0",
          "10000.0"}},
        {"n max 5000", 0.0, 5000.0, {"   0.0", "1000.0", "2000.0", "3000.0", "4000.0", "5000.0"}},
        {"n max 20000", 0.0, 20000.0, {"    0.0", "10000.0", "20000.0"}},
        {"default a axis", 3.5, 3.94, {"3.50", "3.60", "3.70", "3.80", "3.90"}},
        {"a from 0 to 4", 0.0, 4.0, {"0.0", "1.0", "2.0", "3.0", "4.0"}},
        {"default X axis", 0.0, 1.0, {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}},
        {"X from 0 to 0.1", 0.0, 0.1, {"0.00", "0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09"}},
        {"X from 0.25 to 0.75", 0.25, 0.75, {"0.25", "0.35", "0.45", "0.55", "0.65", "0.75"}},
        {"X from 0 to 0.5", 0.0, 0.5, {"0.00", "0.10", "0.20", "0.30", "0.40", "0.50"}},
        {"zoomed a axis", 3.5671234, 3.6012345, {"3.567", "3.577", "3.587", "3.597"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labels(c.lo, c.hi), c.labels) << c.what;
    }
}

// Round ticks: expected values written as the decimal literals they stand
// for, so each is the double nearest that decimal.
TEST(RoundTicks, MultiplesOfOneTwoOrFiveTimesAPowerOfTen)
{
    const struct {
        double lo, hi;
        bool whole;
        std::vector<double> ticks;
        int decimals;
    } cases[] = {
        // The a range that the default ticks label at 2.8 and 3.8 only.
        {2.8, 4.0, false, {2.8, 3.0, 3.2, 3.4, 3.6, 3.8, 4.0}, 1},
        {0.0, 1.0, false, {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}, 1},
        // After a pan: not 3.557, 3.567 from the lower end, but round values.
        {3.5565, 3.5665, false, {3.557, 3.558, 3.559, 3.56, 3.561, 3.562, 3.563, 3.564, 3.565, 3.566}, 3},
        {3.5, 3.94, false, {3.5, 3.55, 3.6, 3.65, 3.7, 3.75, 3.8, 3.85, 3.9}, 2},
        {0.0, 10000.0, true, {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000}, 0},
        {0.0, 2500.0, true, {0, 500, 1000, 1500, 2000, 2500}, 0},
        {0.0, 37.0, true, {0, 5, 10, 15, 20, 25, 30, 35}, 0},
        // n counts: no step below one, though 0.5 would be the round one.
        {0.0, 5.0, true, {0, 1, 2, 3, 4, 5}, 0},
        {0.0, 5.0, false, {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0}, 1},
        {-1.0, 1.0, false, {-1.0, -0.8, -0.6, -0.4, -0.2, 0.0, 0.2, 0.4, 0.6, 0.8, 1.0}, 1},
        {0.123, 0.129, false, {0.123, 0.124, 0.125, 0.126, 0.127, 0.128, 0.129}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + " .. " + std::to_string(c.hi));
        const RoundTicks ticks = roundTickValues(c.lo, c.hi, c.whole);
        EXPECT_EQ(ticks.values, c.ticks);
        EXPECT_EQ(ticks.decimals, c.decimals);
    }
}

// Over ranges of every scale: 4 to 11 ticks, all within the range, evenly
// spaced by 1, 2 or 5 times a power of ten, none missing at either end.
TEST(RoundTicks, AboutFiveToTenTicksWithinTheRange)
{
    for (double lo : {-7.3, 0.0, 0.37, 2.8, 3.5569, 1234.5}) {
        // Widths down to where the doubles near lo are still finely spaced
        // against the step, so that differences of ticks show the step.
        for (double width = std::max(1e-9, std::fabs(lo) * 1e-8); width < 1e7; width *= 1.37) {
            const double hi = lo + width;
            SCOPED_TRACE(std::to_string(lo) + " + " + std::to_string(width));
            const RoundTicks ticks = roundTickValues(lo, hi);
            ASSERT_GE(ticks.values.size(), 4u);
            ASSERT_LE(ticks.values.size(), 11u);
            ASSERT_GE(ticks.decimals, 0);
            // The spacing, snapped to the nearest 1, 2 or 5 times a power of
            // ten within a relative 1e-4 (the ticks' own rounding is far less).
            const double spacing = ticks.values[1] - ticks.values[0];
            double step = 0.0;
            for (int e = static_cast<int>(std::floor(std::log10(spacing))) - 1; e <= std::log10(spacing) + 1; ++e)
                for (double m : {1.0, 2.0, 5.0})
                    if (std::fabs(spacing / (m * std::pow(10.0, e)) - 1.0) < 1e-4)
                        step = m * std::pow(10.0, e);
            ASSERT_NE(step, 0.0) << spacing;
            for (double t : ticks.values) {
                EXPECT_GE(t, lo);
                EXPECT_LE(t, hi);
                // A whole multiple of the step.
                EXPECT_NEAR(t / step, std::round(t / step), 1e-4 + std::fabs(t / step) * 1e-12) << t;
            }
            for (std::size_t i = 1; i < ticks.values.size(); ++i)
                EXPECT_NEAR(ticks.values[i] - ticks.values[i - 1], step, step * 1e-4);
            EXPECT_LT(ticks.values.front() - step, lo + step * 1e-9);
            EXPECT_GT(ticks.values.back() + step, hi - step * 1e-9);
        }
    }
}

TEST(RoundTicks, RangesWithoutAWidthKeepTheDefaultTicks)
{
    const struct {
        double lo, hi;
    } cases[] = {{3.0, 3.0}, {4.0, 3.0}, {kNaN, 1.0}, {0.0, kInf}, {1e17, 1e17 + 64}};
    for (const auto& c : cases) {
        const RoundTicks ticks = roundTickValues(c.lo, c.hi);
        const std::vector<double> defaults = tickValues(c.lo, c.hi);
        EXPECT_EQ(ticks.values.size(), defaults.size()) << c.lo << " " << c.hi;
        EXPECT_EQ(ticks.decimals, -1);
    }
}

}  // namespace
