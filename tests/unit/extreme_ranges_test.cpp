// One property check across the pure core: whatever range reaches a run
// (from the dialog, a click-zoom or an extreme zoom), formats, ticks and the
// geometry must finish, stay bounded and keep points outside the range out of
// the plot area.

#include "engine/frame/plot_geometry.h"
#include "engine/numbers/tick_step.h"
#include "engine/numbers/value_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMin = std::numeric_limits<double>::denorm_min();
constexpr double kMax = std::numeric_limits<double>::max();

constexpr int kW = 4000;
constexpr int kH = 3000;

std::vector<std::pair<double, double>> specialRanges()
{
    return {
        {3.5, 3.94},
        {3.94, 3.5},
        {0.0, 1.0},
        {0.5, 0.5},
        {0.0, 0.0},
        {-0.0, 0.0},
        {0.0, 1e-300},
        {1.0, 1.0 + 1e-15},
        {0.0, kMin},
        {kMin, 2 * kMin},
        {-kMin, kMin},
        {0.0, 1e308},
        {-1e308, 1e308},
        {-kMax, kMax},
        {kMax, kMax},
        {1e19, 1e19 + 2048.0},
        {4e19, 4e19 + 100000.0},
        {-1e-310, 1e-310},
        {0.0, kInf},
        {-kInf, 0.0},
        {-kInf, kInf},
        {kInf, kInf},
        {kInf, -kInf},
        {kNaN, 1.0},
        {0.0, kNaN},
        {kNaN, kNaN},
    };
}

// Mostly ordinary numbers, sometimes any magnitude from subnormal to 1e308,
// sometimes an exact copy of the other end or a special value.
double randomEnd(std::mt19937_64& rng, double other)
{
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> ordinary(-10.0, 10.0);
    std::uniform_real_distribution<double> exponent(-323.0, 308.0);
    switch (kind(rng)) {
    case 0:
        return other;
    case 1: {
        const double specials[] = {0.0, kInf, -kInf, kNaN, kMin, kMax, -kMax, 1e308};
        return specials[rng() % std::size(specials)];
    }
    case 2:
    case 3:
    case 4: {
        const double magnitude = std::pow(10.0, exponent(rng));
        return unit(rng) < 0.5 ? -magnitude : magnitude;
    }
    case 5:
        return std::isfinite(other) ? other + std::ldexp(unit(rng), -30) * std::fabs(other) : 0.0;
    default:
        return ordinary(rng);
    }
}

// A format must be "%W.Plf" with the returned width W and a positive P.
void expectValueFormat(double hi, double lo, int extra)
{
    std::string format;
    const int width = buildValueFormat(hi, lo, format, extra);
    int parsedWidth = -1;
    int precision = -1;
    int consumed = 0;
    ASSERT_EQ(std::sscanf(format.c_str(), "%%%d.%dlf%n", &parsedWidth, &precision, &consumed), 2) << format;
    EXPECT_EQ(static_cast<std::size_t>(consumed), format.size()) << format;
    EXPECT_EQ(parsedWidth, width);
    EXPECT_GE(precision, 1 + extra);
    EXPECT_LE(width, precision + 310);
    EXPECT_LE(precision, 324 + 1 + extra);
}

void expectTickStep(double width)
{
    const double step = tickStep(width);
    ASSERT_FALSE(std::isnan(step)) << width;
    ASSERT_TRUE(std::isfinite(step)) << width;
    ASSERT_GE(step, 0.0) << width;
    if (width >= 1e-290 && std::isfinite(width)) {
        // A power of ten below the width, and at most ten steps to the width.
        EXPECT_LE(step, width * (1 + 1e-12)) << width;
        EXPECT_LE(width, 10.0 * step * (1 + 1e-12)) << width;
    }
}

void expectTicks(double lo, double hi)
{
    const std::vector<double> ticks = tickValues(lo, hi);
    ASSERT_LE(ticks.size(), kMaxTickCount);
    if (!(lo <= hi)) {
        EXPECT_TRUE(ticks.empty()) << lo << " .. " << hi;
        return;
    }
    ASSERT_FALSE(ticks.empty()) << lo << " .. " << hi;
    EXPECT_EQ(ticks.front(), lo);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GT(ticks[i], ticks[i - 1]);
        EXPECT_LE(ticks[i], hi);
    }
    if (std::isfinite(hi - lo) && hi - lo >= 1e-290) {
        EXPECT_LE(ticks.size(), 16u) << lo << " .. " << hi;
    }
}

bool outsidePlotColumns(int col, const PlotGeometry& g)
{
    return col < g.marginX || col > kW - g.marginX;
}

bool outsidePlotRows(int row, const PlotGeometry& g)
{
    return row < g.marginY || row > kH - g.marginY;
}

bool outsideWindow(int col, int row)
{
    return col < 0 || col >= kW || row < 0 || row > kH;
}

// World values at k pixels' worth beyond either end of [lo, hi] (given in any
// order), kept only when the rounded value still lies more than one pixel
// beyond the range; k up to 1e300 reaches infinity.
std::vector<double> beyondTheRange(double lo, double hi, int pixels)
{
    std::vector<double> values;
    const double low = std::fmin(lo, hi);
    const double high = std::fmax(lo, hi);
    const double pixel = (high - low) / pixels;
    if (!(pixel > 0.0) || !std::isfinite(pixel)) {
        return values;
    }
    for (double k : {1.5, 2.0, 7.5, 1e3, 1e9, 1e15, 1e300}) {
        const double up = high + k * pixel;
        const double down = low - k * pixel;
        if (up - high > 1.01 * pixel)
            values.push_back(up);
        if (low - down > 1.01 * pixel)
            values.push_back(down);
    }
    return values;
}

// Values whose pixel distance from the range exceeds the window by far.
std::vector<double> farBeyondTheRange(double lo, double hi, int pixels)
{
    std::vector<double> values = {kNaN, kInf, -kInf};
    const double low = std::fmin(lo, hi);
    const double high = std::fmax(lo, hi);
    const double pixel = (high - low) / pixels;
    for (double v : {1e308, -1e308, kMax, -kMax, 1e30, -1e30}) {
        const double distance = v > high ? v - high : low - v;
        if (std::isfinite(pixel) && pixel > 0.0 && distance / pixel > 1e5) {
            values.push_back(v);
        }
    }
    return values;
}

void expectGeometry(double xLo, double xHi, double yLo, double yHi, int marginX, int marginY)
{
    PlotGeometry g;
    g.marginX = marginX;
    g.marginY = marginY;
    setScales(g, kW, kH, xHi, xLo, yHi, yLo);
    ASSERT_FALSE(std::isnan(g.scaleX));
    ASSERT_FALSE(std::isnan(g.scaleY));
    const int pixelsX = kW - 2 * marginX;
    const int pixelsY = kH - 2 * marginY;
    const double midY = (std::isfinite(yLo) && std::isfinite(yHi)) ? yLo + (yHi - yLo) / 2 : 0.0;
    const double midX = (std::isfinite(xLo) && std::isfinite(xHi)) ? xLo + (xHi - xLo) / 2 : 0.0;
    int col = 0;
    int row = 0;

    for (double x : beyondTheRange(xLo, xHi, pixelsX)) {
        worldToPixel(g, kH, x, midY, &col, &row);
        EXPECT_TRUE(outsidePlotColumns(col, g)) << x << " in " << xLo << " .. " << xHi;
    }
    for (double y : beyondTheRange(yLo, yHi, pixelsY)) {
        worldToPixel(g, kH, midX, y, &col, &row);
        EXPECT_TRUE(outsidePlotRows(row, g)) << y << " in " << yLo << " .. " << yHi;
    }
    for (double x : farBeyondTheRange(xLo, xHi, pixelsX)) {
        worldToPixel(g, kH, x, midY, &col, &row);
        EXPECT_TRUE(outsideWindow(col, kH / 2)) << x << " in " << xLo << " .. " << xHi;
    }
    for (double y : farBeyondTheRange(yLo, yHi, pixelsY)) {
        worldToPixel(g, kH, midX, y, &col, &row);
        EXPECT_FALSE(isPlotRowVisible(row, kH)) << y << " in " << yLo << " .. " << yHi;
    }
    // On an axis with a finite scale the range's own ends stay in the plot area.
    if (xLo < xHi && std::isfinite(g.scaleX)) {
        for (double x : {xLo, xHi}) {
            worldToPixel(g, kH, x, midY, &col, &row);
            EXPECT_FALSE(outsidePlotColumns(col, g)) << x << " in " << xLo << " .. " << xHi;
        }
    }
    if (yLo < yHi && std::isfinite(g.scaleY)) {
        for (double y : {yLo, yHi}) {
            worldToPixel(g, kH, midX, y, &col, &row);
            EXPECT_FALSE(outsidePlotRows(row, g)) << y << " in " << yLo << " .. " << yHi;
        }
    }
}

TEST(ExtremeRanges, EveryStepEndsStaysBoundedAndKeepsOutsidePointsOut)
{
    std::vector<std::pair<double, double>> ranges = specialRanges();
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 3000; ++i) {
        const double lo = randomEnd(rng, kNaN);
        ranges.emplace_back(lo, randomEnd(rng, lo));
    }

    const int margins[][2] = {{20, 20}, {48, 32}, {0, 0}, {700, 500}};
    std::size_t n = 0;
    for (const auto& [lo, hi] : ranges) {
        SCOPED_TRACE(::testing::Message() << "range " << lo << " .. " << hi);
        for (double value : {lo, hi, hi - lo}) {
            int intDigits = -1;
            int decimalPlaces = -1;
            countDigits(value, &intDigits, &decimalPlaces);
            EXPECT_GE(intDigits, 0);
            EXPECT_LE(intDigits, 309);
            EXPECT_GE(decimalPlaces, 0);
            EXPECT_LE(decimalPlaces, 324);
        }
        expectValueFormat(hi, lo, 0);
        expectValueFormat(hi, lo, 2);
        expectTickStep(std::fabs(hi - lo));
        expectTicks(lo, hi);

        // Pair the range with the next one so both axes see every range.
        const auto& [otherLo, otherHi] = ranges[(n + 1) % ranges.size()];
        const int* m = margins[n % std::size(margins)];
        expectGeometry(lo, hi, otherLo, otherHi, m[0], m[1]);
        ++n;
    }
}

}  // namespace
