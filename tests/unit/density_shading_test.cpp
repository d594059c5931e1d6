// Density pictures: the grey of a count against the largest, the shading of
// a canvas from its counts -- which finds its greys without a logarithm per
// pixel and must still give every count the formula's grey -- and the
// zeroed counts a run counts into.

#include "engine/canvas/density_shading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kMaxCount = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kBackground = 0xFF123456u;

// 255 - round(255 * ln(1 + c) / ln(1 + cMax)), straight from its definition.
int formulaGrey(std::uint32_t c, std::uint32_t cMax)
{
    const double share = 255.0 * std::log(1.0 + static_cast<double>(c)) / std::log(1.0 + static_cast<double>(cMax));
    return 255 - static_cast<int>(std::round(share));
}

std::uint32_t opaqueGrey(int g)
{
    const auto v = static_cast<std::uint32_t>(g);
    return 0xFF000000u | v << 16 | v << 8 | v;
}

// A counts surface and a canvas of one row each.
struct Strip {
    explicit Strip(std::vector<std::uint32_t> values) : counts(std::move(values)), canvas(counts.size(), kBackground) {}
    PlotSurface countsSurface()
    {
        return {counts.data(), static_cast<std::ptrdiff_t>(counts.size()), static_cast<int>(counts.size()), 1};
    }
    PlotSurface canvasSurface()
    {
        return {canvas.data(), static_cast<std::ptrdiff_t>(canvas.size()), static_cast<int>(canvas.size()), 1};
    }
    std::vector<std::uint32_t> counts;
    std::vector<std::uint32_t> canvas;
};

// Where the formula's grey changes for this largest count: for each grey
// below 255 reached by some count, the first count that gives it, found by
// walking down from the top (the formula only darkens as counts grow).
std::vector<std::uint32_t> greyChanges(std::uint32_t cMax)
{
    std::vector<std::uint32_t> changes;
    for (int grey = formulaGrey(1, cMax) - 1; grey >= 0; --grey) {
        std::uint64_t low = 1;
        std::uint64_t high = cMax;
        while (low < high) {
            const std::uint64_t middle = (low + high) / 2;
            if (formulaGrey(static_cast<std::uint32_t>(middle), cMax) <= grey)
                high = middle;
            else
                low = middle + 1;
        }
        changes.push_back(static_cast<std::uint32_t>(low));
    }
    return changes;
}

}  // namespace

TEST(DensityGrey, FollowsTheFormulaAtWorkedOutCounts)
{
    struct Case {
        std::uint32_t c;
        std::uint32_t cMax;
        int grey;
    };
    // 255 * ln(1 + c) / ln(1 + cMax) worked out by hand where both are
    // powers of two: 255 / 32 = 7.97 for 1 of 2^32 - 1, 255 / 3 = 85 for 3
    // of 63, and so on.
    const Case cases[] = {
        {1, 1, 0},  // a single count is the largest: black
        {5, 5, 0},  // the largest count is black
        {kMaxCount, kMaxCount, 0},
        {1, kMaxCount, 255 - 8},
        {7, kMaxCount, 255 - 24},   // 23.9
        {15, kMaxCount, 255 - 32},  // 31.9
        {1, 15, 255 - 64},          // 63.75
        {3, 63, 255 - 85},
        {3, 1023, 255 - 51},
        {1, 2, 255 - 161},  // 255 * 0.6309
    };
    for (const Case& c : cases)
        EXPECT_EQ(densityGrey(c.c, c.cMax), c.grey) << c.c << " of " << c.cMax;
}

// The shading finds its greys from a table and from where each grey begins;
// every count below the table's end, every count on either side of a grey's
// beginning and the largest count itself must show the formula's grey, for
// largest counts from 1 to the saturated count.
TEST(DensityShading, GivesEveryCountTheFormulasGrey)
{
    const std::uint32_t largest[] = {1, 2, 3, 255, 65535, 65536, 65537, 1000000, 123456789, kMaxCount};
    for (std::uint32_t cMax : largest) {
        SCOPED_TRACE(cMax);
        std::vector<std::uint32_t> counts;
        for (std::uint32_t c = 1; c <= cMax && c <= 70000; ++c)
            counts.push_back(c);
        for (std::uint32_t change : greyChanges(cMax))
            for (std::uint32_t c : {change - 1, change, change + 1})
                if (c >= 1 && c <= cMax)
                    counts.push_back(c);
        counts.push_back(cMax);
        Strip strip(counts);
        EXPECT_EQ(shadeDensity(strip.countsSurface(), strip.canvasSurface()), cMax);
        int wrong = 0;
        std::string first;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (strip.canvas[i] == opaqueGrey(formulaGrey(counts[i], cMax)))
                continue;
            if (++wrong <= 5)
                first += " " + std::to_string(counts[i]);
        }
        EXPECT_EQ(wrong, 0) << "counts shaded unlike the formula, first:" << first;
    }
}

// Counts of zero leave the canvas as it was (the background, the axes);
// counted pixels become opaque greys; rows keep to their strides.
TEST(DensityShading, PaintsOnlyCountedPixelsAcrossStrides)
{
    constexpr int kW = 3;
    constexpr int kH = 2;
    std::vector<std::uint32_t> counts = {0, 4, 0, 99, /* row 1 */ 1, 0, 9, 99};  // stride 4
    std::vector<std::uint32_t> canvas(5 * kH, kBackground);                      // stride 5
    const PlotSurface countsSurface{counts.data(), 4, kW, kH};
    const PlotSurface canvasSurface{canvas.data(), 5, kW, kH};
    EXPECT_EQ(largestCount(countsSurface), 9u) << "past a row's width is not the surface's";
    EXPECT_EQ(shadeDensity(countsSurface, canvasSurface), 9u);
    const std::vector<std::uint32_t> expected = {
        kBackground, opaqueGrey(formulaGrey(4, 9)),
        kBackground, kBackground,
        kBackground, opaqueGrey(formulaGrey(1, 9)),
        kBackground, opaqueGrey(0),
        kBackground, kBackground,
    };
    EXPECT_EQ(canvas, expected);
}

TEST(DensityShading, NothingCountedLeavesTheCanvasAlone)
{
    Strip strip(std::vector<std::uint32_t>(8, 0));
    EXPECT_EQ(largestCount(strip.countsSurface()), 0u);
    EXPECT_EQ(shadeDensity(strip.countsSurface(), strip.canvasSurface()), 0u);
    EXPECT_EQ(DensityShading(0).shade(strip.countsSurface(), strip.canvasSurface()), 0u);
    EXPECT_EQ(strip.canvas, std::vector<std::uint32_t>(8, kBackground));
}

// While a run goes the window shades with the largest count of its last
// pass: counts that have grown past it show black, and the pass reports the
// largest it met. With the largest count found first, a pass shades as the
// run's final shading does.
TEST(DensityShading, WithAnEarlierLargestCount)
{
    const std::vector<std::uint32_t> counts = {0, 1, 10, 11, 40};
    Strip stale(counts);
    EXPECT_EQ(DensityShading(10).shade(stale.countsSurface(), stale.canvasSurface()), 40u);
    const std::vector<std::uint32_t> expected = {kBackground, opaqueGrey(formulaGrey(1, 10)), opaqueGrey(0),
                                                 opaqueGrey(0), opaqueGrey(0)};
    EXPECT_EQ(stale.canvas, expected);

    Strip fresh(counts);
    Strip twoPass(counts);
    EXPECT_EQ(DensityShading(largestCount(fresh.countsSurface())).shade(fresh.countsSurface(), fresh.canvasSurface()),
              40u);
    shadeDensity(twoPass.countsSurface(), twoPass.canvasSurface());
    EXPECT_EQ(fresh.canvas, twoPass.canvas);
    EXPECT_NE(fresh.canvas, stale.canvas);
}

// A run passes on a count that is likely the largest; the greys are painted
// for it at once, and painted again when the counts' largest turns out
// otherwise -- lower, or higher (counts replaced while the run went) -- so
// that the picture is always that of the true largest count. The canvas is
// large enough to be shaded in bands on every core, the largest count lying
// in the last band.
TEST(DensityShading, ALikelyLargestCountIsCheckedAgainstTheCounts)
{
    constexpr int kW = 1100;
    constexpr int kH = 1000;
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(kW) * kH);
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = static_cast<std::uint32_t>(i % 7 == 0 ? 0 : i % 1000);
    counts[counts.size() - 3] = 5000;
    const PlotSurface countsSurface{counts.data(), kW, kW, kH};

    std::vector<std::uint32_t> expected(counts.size(), kBackground);
    EXPECT_EQ(shadeDensity(countsSurface, {expected.data(), kW, kW, kH}), 5000u);
    for (const std::uint32_t likely : {5000u, 999u, 1u, 70000u, kMaxCount}) {
        SCOPED_TRACE(likely);
        std::vector<std::uint32_t> canvas(counts.size(), kBackground);
        EXPECT_EQ(shadeDensity(countsSurface, {canvas.data(), kW, kW, kH}, likely), 5000u);
        EXPECT_TRUE(canvas == expected);
    }
}

// Small counts come from the heap, large ones (here 4.4 MB) are mapped from
// the system; both are zeroed again by clear().
TEST(DensityCounts, AreZeroedPackedRowsOfTheCanvasSize)
{
    for (QSize size : {QSize(7, 5), QSize(1100, 1000)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        DensityCounts counts(size);
        ASSERT_FALSE(counts.isNull());
        EXPECT_EQ(counts.size(), size);
        const PlotSurface surface = counts.surface();
        EXPECT_EQ(surface.width, size.width());
        EXPECT_EQ(surface.height, size.height());
        EXPECT_EQ(surface.stride, size.width());
        EXPECT_EQ(counts.row(3), surface.bits + 3 * size.width());
        EXPECT_EQ(largestCount(surface), 0u);

        surface.bits[(size.height() - 1) * size.width() + size.width() - 1] = 3;
        surface.bits[0] = 1;
        EXPECT_EQ(largestCount(counts.surface()), 3u);
        counts.clear();
        EXPECT_FALSE(counts.isNull());
        EXPECT_EQ(counts.size(), size);
        EXPECT_EQ(largestCount(counts.surface()), 0u);
        counts.clear();  // after a cleared one, too
        EXPECT_EQ(largestCount(counts.surface()), 0u);
    }
}

TEST(DensityCounts, OfNoSizeAreNone)
{
    for (QSize empty : {QSize(), QSize(0, 5), QSize(7, 0)}) {
        const DensityCounts none(empty);
        EXPECT_TRUE(none.isNull());
        EXPECT_EQ(none.surface().bits, nullptr);
        EXPECT_EQ(largestCount(none.surface()), 0u);
    }
}
