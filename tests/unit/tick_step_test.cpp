#include "engine/tick_step.h"
#include "engine/value_format.h"

#include <gtest/gtest.h>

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

}  // namespace
