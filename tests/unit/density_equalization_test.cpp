// Density pictures in colour and by histogram equalisation: the level of a
// count from its rank among the picture's distinct counts (ties, a single
// level, counts beyond the largest), and the pixels the shading paints for
// every map and scale, against levels and pixels worked out by hand.

#include "engine/canvas/color_map.h"
#include "engine/canvas/density_equalization.h"
#include "engine/canvas/density_shading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kBackground = 0xFFFFFFFFu;

std::uint32_t grey(std::uint32_t g)
{
    return 0xFF000000u | g << 16 | g << 8 | g;
}

// The pixels of one row of counts shaded on a white canvas.
std::vector<std::uint32_t> shaded(std::vector<std::uint32_t> counts, const DensityLook& look, std::uint32_t likely = 0)
{
    std::vector<std::uint32_t> canvas(counts.size(), kBackground);
    const int w = static_cast<int>(counts.size());
    shadeDensity({counts.data(), w, w, 1}, {canvas.data(), w, w, 1}, likely, look);
    return canvas;
}

}  // namespace

TEST(DistinctCounts, AreAscendingWithoutZeroOrRepeats)
{
    std::vector<std::uint32_t> counts{0, 5, 5, 9, 1, 0, 70000, 9, 70000, 4000000000u, 65535, 65536};
    const int w = 4;
    EXPECT_EQ(distinctCounts({counts.data(), w, w, 3}),
              (std::vector<std::uint32_t>{1, 5, 9, 65535, 65536, 70000, 4000000000u}));
    std::vector<std::uint32_t> none(6, 0);
    EXPECT_TRUE(distinctCounts({none.data(), 3, 3, 2}).empty());
    // Only the surface's own pixels, not what lies past a row's width.
    std::vector<std::uint32_t> strided{3, 8, 3, 8};
    EXPECT_EQ(distinctCounts({strided.data(), 2, 1, 2}), (std::vector<std::uint32_t>{3}));
}

TEST(EqualizedLevel, ComesFromTheRankAmongDistinctCounts)
{
    struct Case {
        std::vector<std::uint32_t> distinct;
        std::uint32_t c;
        int level;
    };
    // round(255 (1 - r / m)) by hand.
    const Case cases[] = {
        {{1, 5, 9}, 1, 170},  // r = 1 of 3: 255 * 2 / 3
        {{1, 5, 9}, 5, 85},   // r = 2
        {{1, 5, 9}, 9, 0},    // the largest: the dark end
        {{1, 5, 9}, 3, 170},  // between two: the rank of the one below
        {{1, 5, 9}, 12, 0},   // beyond the largest: saturates at the dark end
        {{7}, 7, 0},          // one level: every counted pixel dark
        {{7}, 100, 0},
        {{2, 4}, 2, 128},                     // 127.5 rounds up
        {{3, 4, 5, 6, 7, 8, 9, 10}, 6, 128},  // r = 4 of 8 again
        {{3, 4, 5, 6, 7, 8, 9, 10}, 3, 223},  // 255 * 7 / 8 = 223.1
    };
    for (const Case& c : cases)
        EXPECT_EQ(equalizedLevel(c.c, c.distinct), c.level) << c.c << " among " << c.distinct.size();
}

TEST(EqualizedShading, PaintsEachCountTheEntryOfItsRank)
{
    // Ties share their level; uncounted pixels keep the canvas.
    EXPECT_EQ(shaded({0, 5, 5, 9, 1}, {ColorMap::Grey, DensityScale::Equalized}),
              (std::vector<std::uint32_t>{kBackground, grey(85), grey(85), grey(0), grey(170)}));
    EXPECT_EQ(shaded({0, 42, 42}, {ColorMap::Grey, DensityScale::Equalized}),
              (std::vector<std::uint32_t>{kBackground, grey(0), grey(0)}));
    EXPECT_EQ(shaded({0, 0}, {ColorMap::Viridis, DensityScale::Equalized}),
              (std::vector<std::uint32_t>{kBackground, kBackground}));
    // viridis[0] = #440154 for the largest, viridis[170] for the least:
    // 255 * (0.208030, 0.718701, 0.472873) rounds to (53, 183, 121).
    EXPECT_EQ(
        shaded({9, 1, 5, 0}, {ColorMap::Viridis, DensityScale::Equalized}),
        (std::vector<std::uint32_t>{0xFF440154u, 0xFF35B779u, densityPalette(ColorMap::Viridis)[85], kBackground}));
}

TEST(EqualizedShading, GivesEveryLevelToManyDistinctCounts)
{
    // 1 .. 100000: counts beyond the shading's table too. Count c is the
    // c-th of 100000, at level round(255 (1 - c / 100000)).
    std::vector<std::uint32_t> counts(100000);
    for (std::uint32_t c = 1; c <= counts.size(); ++c)
        counts[c - 1] = c;
    const std::vector<std::uint32_t> pixels = shaded(counts, {ColorMap::Grey, DensityScale::Equalized});
    for (std::uint32_t c = 1; c <= counts.size(); ++c) {
        const auto level = static_cast<std::uint32_t>(std::lround(255.0 * (1.0 - c / 100000.0)));
        ASSERT_EQ(pixels[c - 1], grey(level)) << c;
    }
}

TEST(LogShadingInColour, ShowsTheMapsEntryOfTheFormula)
{
    const DensityPalette viridis = densityPalette(ColorMap::Viridis);
    // cMax 3: t = ln 2 / ln 4 = 1/2 for a count of 1, so the entry is
    // round(255 * 1/2) = 128 -- where grey keeps its own 255 - 128 = 127.
    EXPECT_EQ(shaded({1, 3, 0}, {ColorMap::Viridis, DensityScale::Log}),
              (std::vector<std::uint32_t>{viridis[128], viridis[0], kBackground}));
    EXPECT_EQ(shaded({1, 3, 0}, {ColorMap::Grey, DensityScale::Log}),
              (std::vector<std::uint32_t>{grey(127), grey(0), kBackground}));
    // cMax 15: t = 1/4 for 1 (entry 191.25 -> 191), 1/2 for 3 (127.5 -> 128).
    const DensityPalette magma = densityPalette(ColorMap::Magma);
    EXPECT_EQ(shaded({1, 3, 15, 7}, {ColorMap::Magma, DensityScale::Log}),
              (std::vector<std::uint32_t>{magma[191], magma[128], magma[0], magma[64]}));
    // A likely largest count that proves right or wrong changes nothing.
    for (std::uint32_t likely : {0u, 15u, 9u, 400u})
        EXPECT_EQ(shaded({1, 3, 15, 7}, {ColorMap::Magma, DensityScale::Log}, likely),
                  shaded({1, 3, 15, 7}, {ColorMap::Magma, DensityScale::Log}))
            << likely;
}

TEST(LogShadingInColour, EveryCountAgainstTheFormula)
{
    // Counts 1 .. 70000 with cMax 70000: the table and beyond it.
    constexpr std::uint32_t kMax = 70000;
    std::vector<std::uint32_t> counts(kMax);
    for (std::uint32_t c = 1; c <= kMax; ++c)
        counts[c - 1] = c;
    for (ColorMap map : {ColorMap::Inferno, ColorMap::Cividis}) {
        const DensityPalette palette = densityPalette(map);
        const std::vector<std::uint32_t> pixels = shaded(counts, {map, DensityScale::Log});
        for (std::uint32_t c = 1; c <= kMax; ++c) {
            const double t = std::log(1.0 + c) / std::log(1.0 + kMax);
            const auto entry = static_cast<std::size_t>(std::lround(255.0 * (1.0 - t)));
            ASSERT_EQ(pixels[c - 1], palette[entry]) << colorMapName(map) << " " << c;
        }
    }
}
