// The orbit of one a as the orbit panel shows it, against straightforward
// loops written out here: the values after the iterates left out, the
// cobweb's corners, the k-th iterate's curve, the histogram's bins (their
// bounds exactly as stated, and the counts bit for bit) and, at a = 4, the
// histogram against the invariant density.

#include "engine/orbit/single_orbit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace {

// The N-X graph's step as its run multiplies: (1 - x) times a, then times x.
double step(double x, double a)
{
    const double oneMinus = 1.0 - x;
    const double times = oneMinus * a;
    return times * x;
}

// The bin whose bounds i / bins <= x < (i + 1) / bins hold x, by walking
// through them; x = 1 in the last; -1 outside [0, 1].
int binBySearch(double x, int bins)
{
    if (x == 1.0)
        return bins - 1;
    for (int i = 0; i < bins; ++i) {
        if (static_cast<double>(i) / bins <= x && x < static_cast<double>(i + 1) / bins)
            return i;
    }
    return -1;
}

}  // namespace

TEST(OrbitValues, AreTheGraphsOrbitAfterTheLeftOutIterates)
{
    // Worked by hand: a = 4 from 0.5 goes to 1 and then stays at 0; from
    // 0.25 it goes to 0.75, a fixed point.
    EXPECT_EQ(orbitValues(4.0, 0.5, 0, 3), (std::vector<double>{0.5, 1.0, 0.0, 0.0}));
    EXPECT_EQ(orbitValues(4.0, 0.25, 0, 2), (std::vector<double>{0.25, 0.75, 0.75}));
    EXPECT_EQ(orbitValues(4.0, 0.5, 1, 1), (std::vector<double>{1.0, 0.0}));
    EXPECT_EQ(orbitValues(3.9, 0.5, 0, 0), (std::vector<double>{0.5}));

    // A chaotic orbit, where any other order of the products would part
    // from it within a few dozen steps.
    std::vector<double> expected;
    double x = 0.3;
    for (int n = 0; n < 1000 + 250; ++n) {
        if (n >= 1000)
            expected.push_back(x);
        x = step(x, 3.99);
    }
    expected.push_back(x);
    EXPECT_EQ(orbitValues(3.99, 0.3, 1000, 250), expected);
}

TEST(OrbitValues, StopWhenAskedWhileSkipping)
{
    std::atomic<bool> stop{true};
    EXPECT_TRUE(orbitValues(3.9, 0.5, 1000000000, 10, &stop).empty());
}

TEST(CobwebStaircase, GoesToTheCurveAndAcrossToTheDiagonal)
{
    EXPECT_TRUE(cobwebStaircase({}).empty());
    EXPECT_EQ(cobwebStaircase({0.5}), (std::vector<CobwebVertex>{{0.5, 0.5}}));
    EXPECT_EQ(cobwebStaircase({0.25, 0.75, 0.5}),
              (std::vector<CobwebVertex>{{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.5}, {0.5, 0.5}}));
    // The corners of an orbit lie on the map's curve and on the diagonal.
    const std::vector<double> values = orbitValues(3.7, 0.2, 10, 20);
    const std::vector<CobwebVertex> corners = cobwebStaircase(values);
    ASSERT_EQ(corners.size(), 41u);
    for (std::size_t i = 1; i < corners.size(); i += 2) {
        EXPECT_EQ(corners[i].y, step(corners[i].x, 3.7)) << i;
        EXPECT_EQ(corners[i + 1].x, corners[i + 1].y) << i;
    }
}

TEST(IteratedMap, IsTheMapAppliedKTimes)
{
    struct Case {
        double x;
        double a;
        int k;
        double expected;
    };
    const Case cases[] = {
        {0.3, 3.9, 0, 0.3},    // no step
        {0.5, 4.0, 1, 1.0},    // the top of the curve
        {0.5, 4.0, 2, 0.0},    // 1 goes to 0
        {0.25, 4.0, 8, 0.75},  // onto the fixed point 3/4 and staying there
        {0.5, 2.0, 5, 0.5},    // a = 2's fixed point
        {0.0, 3.9, 8, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(iteratedMap(c.x, c.a, c.k), c.expected) << c.x << " " << c.a << " " << c.k;
    double x = 0.123;
    for (int k = 0; k < 8; ++k)
        x = step(x, 3.83);
    EXPECT_EQ(iteratedMap(0.123, 3.83, 8), x);
}

TEST(IteratedMap, CurveIsSampledEvenlyOverTheUnitInterval)
{
    // a = 4, k = 1 at 0, 1/4, 1/2, 3/4, 1: by hand.
    EXPECT_EQ(iteratedMapCurve(4.0, 1, 5), (std::vector<double>{0.0, 0.75, 1.0, 0.75, 0.0}));
    // k = 2 at the same points: 0, f(3/4) = 3/4, f(1) = 0, 3/4, 0.
    EXPECT_EQ(iteratedMapCurve(4.0, 2, 5), (std::vector<double>{0.0, 0.75, 0.0, 0.75, 0.0}));
    const std::vector<double> curve = iteratedMapCurve(3.6, 3, 301);
    ASSERT_EQ(curve.size(), 301u);
    for (int i : {1, 77, 150, 299}) {
        double x = i / 300.0;
        for (int k = 0; k < 3; ++k)
            x = step(x, 3.6);
        EXPECT_EQ(curve[static_cast<std::size_t>(i)], x) << i;
    }
    EXPECT_TRUE(iteratedMapCurve(3.6, 3, 1).empty());
}

TEST(HistogramBin, FollowsTheBinsBoundsExactly)
{
    struct Case {
        double x;
        int bins;
        int bin;
    };
    const Case cases[] = {
        {0.0, 10, 0},
        {-0.0, 10, 0},
        {0.1, 10, 1},  // 1 / 10.0 is the double 0.1 itself
        {std::nextafter(0.1, 0.0), 10, 0},
        {0.3, 10, 3},
        {std::nextafter(0.3, 0.0), 10, 2},
        {0.7, 10, 7},
        {1.0, 10, 9},  // x = 1 in the last bin
        {std::nextafter(1.0, 0.0), 10, 9},
        {1.0 / 3.0, 3, 1},
        {std::nextafter(1.0 / 3.0, 0.0), 3, 0},
        {2.0 / 3.0, 3, 2},
        {0.5, 1, 0},
        {1.0, 1, 0},
        {std::nextafter(1.0, 2.0), 10, -1},
        {-1e-300, 10, -1},
        {NAN, 10, -1},
        {INFINITY, 10, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(histogramBin(c.x, c.bins), c.bin) << c.x << " in " << c.bins;

    std::mt19937_64 random(19);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int bins : {7, 200, 1000, 4096}) {
        for (int i = 0; i < 5000; ++i) {
            const double x = unit(random);
            ASSERT_EQ(histogramBin(x, bins), binBySearch(x, bins)) << x << " in " << bins;
        }
        // Each bound itself and the double just below it.
        for (int i = 1; i < bins; ++i) {
            const double bound = static_cast<double>(i) / bins;
            ASSERT_EQ(histogramBin(bound, bins), binBySearch(bound, bins)) << i << " of " << bins;
            const double below = std::nextafter(bound, 0.0);
            ASSERT_EQ(histogramBin(below, bins), binBySearch(below, bins)) << i << " of " << bins;
        }
    }
}

TEST(OrbitHistogram, CountsTheGraphsPointsBitForBit)
{
    struct Case {
        double a;
        double x0;
        std::uint64_t skip;
        double nMax;
        int bins;
    };
    const Case cases[] = {
        {3.7, 0.3, 100, 10000.5, 200},  // n max rounds up: 10001 points
        {3.2, 0.5, 0, 2000.0, 10},      // a two-cycle: two full bins
        {4.0, 0.5, 0, 50.0, 4},         // 0.5, 1, then 0 for good: 1 in the last bin
        {3.9, 0.5, 60, 50.0, 20},       // all left out
        {3.9, 1.5, 0, 20.0, 20},        // off to minus infinity: outside
    };
    for (const Case& c : cases) {
        std::vector<std::uint64_t> expected(static_cast<std::size_t>(c.bins), 0);
        std::uint64_t outside = 0;
        double x = c.x0;
        std::uint64_t index = 0;
        for (double n = 0.0; n < c.nMax; n += 1.0, ++index) {
            if (index >= c.skip) {
                const int bin = binBySearch(x, c.bins);
                if (bin < 0)
                    ++outside;
                else
                    ++expected[static_cast<std::size_t>(bin)];
            }
            x = step(x, c.a);
        }
        const OrbitHistogram histogram = orbitHistogram(c.a, c.x0, c.skip, c.nMax, c.bins);
        EXPECT_TRUE(histogram.complete);
        EXPECT_EQ(histogram.counts, expected) << c.a << " " << c.x0;
        EXPECT_EQ(histogram.outside, outside) << c.a << " " << c.x0;
    }
}

TEST(OrbitHistogram, FollowsTheInvariantDensityAtFour)
{
    // At a = 4 the orbit spreads over [0, 1] with the density
    // 1 / (pi sqrt(x (1 - x))), whose integral over [x0, x1] is
    // (2 / pi)(asin sqrt(x1) - asin sqrt(x0)).
    constexpr int kBins = 200;
    constexpr double kIterates = 1e7;
    const OrbitHistogram histogram = orbitHistogram(4.0, 0.3, 0, kIterates, kBins);
    ASSERT_TRUE(histogram.complete);
    EXPECT_EQ(histogram.total(), 10000000u);
    EXPECT_EQ(histogram.outside, 0u);
    for (int i = 1; i + 1 < kBins; ++i) {
        const double x0 = static_cast<double>(i) / kBins;
        const double x1 = static_cast<double>(i + 1) / kBins;
        const double share = 2.0 / std::numbers::pi * (std::asin(std::sqrt(x1)) - std::asin(std::sqrt(x0)));
        const double expected = share * kIterates;
        EXPECT_NEAR(static_cast<double>(histogram.counts[static_cast<std::size_t>(i)]), expected, 0.05 * expected)
            << "bin " << i;
    }
}

TEST(OrbitHistogram, StopsWhenAskedAndSaysSo)
{
    std::atomic<bool> stop{true};
    const OrbitHistogram stopped = orbitHistogram(3.9, 0.5, 0, 1e9, 200, &stop);
    EXPECT_FALSE(stopped.complete);
    EXPECT_LT(stopped.total(), 1000000000u);
    EXPECT_EQ(stopped.counts.size(), 200u);
}
