// The colour maps of density pictures against their published tables, the
// pixels made of them, and their names.

#include "engine/canvas/color_map.h"

#include <gtest/gtest.h>

#include <cstdint>

// Entries are compared with exact equality, so each table entry must be the very double that the
// six-decimal literal here reads as, not merely close to it.
TEST(ColorMap, TablesHoldThePublishedValues)
{
    struct Case {
        ColorMap map;
        int index;
        double r, g, b;
    };
    // Copied from the published 256-entry tables.
    const Case cases[] = {
        {ColorMap::Viridis, 0, 0.267004, 0.004874, 0.329415},   {ColorMap::Viridis, 1, 0.268510, 0.009605, 0.335427},
        {ColorMap::Viridis, 128, 0.127568, 0.566949, 0.550556}, {ColorMap::Viridis, 255, 0.993248, 0.906157, 0.143936},
        {ColorMap::Magma, 0, 0.001462, 0.000466, 0.013866},     {ColorMap::Magma, 128, 0.716387, 0.214982, 0.475290},
        {ColorMap::Magma, 255, 0.987053, 0.991438, 0.749504},   {ColorMap::Inferno, 0, 0.001462, 0.000466, 0.013866},
        {ColorMap::Inferno, 1, 0.002267, 0.001270, 0.018570},   {ColorMap::Inferno, 255, 0.988362, 0.998364, 0.644924},
        {ColorMap::Cividis, 0, 0.000000, 0.135112, 0.304751},   {ColorMap::Cividis, 255, 0.995737, 0.909344, 0.217772},
    };
    for (const Case& c : cases) {
        // The table is indexed from 0, so index 255 is the light end of a 256-entry table.
        const ColorMapEntry& e = colorMapTable(c.map)[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(e.r, c.r) << colorMapName(c.map) << "[" << c.index << "]";
        EXPECT_EQ(e.g, c.g) << colorMapName(c.map) << "[" << c.index << "]";
        EXPECT_EQ(e.b, c.b) << colorMapName(c.map) << "[" << c.index << "]";
    }
}

TEST(ColorMap, EveryColourMapGrowsLighterFromEntryZero)
{
    // Lightness, roughly: the dark end first, the light end last.
    for (ColorMap map : {ColorMap::Viridis, ColorMap::Magma, ColorMap::Inferno, ColorMap::Cividis}) {
        const ColorMapTable& table = colorMapTable(map);
        // Rec. 709 luma weights, with more weight on green because it reads brightest.
        auto luma = [](const ColorMapEntry& e) { return 0.2126 * e.r + 0.7152 * e.g + 0.0722 * e.b; };
        // Only entries sixteen apart are compared, so small dips between neighbours do not fail
        // the test; with 256 entries the last pair checked is 224 against 240.
        for (std::size_t i = 16; i < table.size(); i += 16)
            EXPECT_LT(luma(table[i - 16]), luma(table[i])) << colorMapName(map) << " " << i;
    }
}

TEST(ColorMap, PixelsRoundEachComponent)
{
    struct Case {
        ColorMap map;
        int index;
        std::uint32_t pixel;
    };
    // round(255 v) of the entries above, worked by hand: 255 * 0.267004 =
    // 68.09, 255 * 0.004874 = 1.24, 255 * 0.329415 = 84.00 for viridis[0].
    const Case cases[] = {
        {ColorMap::Viridis, 0, 0xFF440154u},   {ColorMap::Viridis, 255, 0xFFFDE725u},
        {ColorMap::Viridis, 128, 0xFF21918Cu}, {ColorMap::Magma, 0, 0xFF000004u},
        {ColorMap::Magma, 255, 0xFFFCFDBFu},   {ColorMap::Inferno, 255, 0xFFFCFFA4u},
        {ColorMap::Cividis, 0, 0xFF00224Eu},   {ColorMap::Cividis, 255, 0xFFFEE838u},
    };
    // Each pixel is 0xAARRGGBB with alpha FF, so viridis[0]'s rounded 68, 1 and 84 pack as 0x44,
    // 0x01 and 0x54 into 0xFF440154.
    for (const Case& c : cases)
        EXPECT_EQ(densityPalette(c.map)[static_cast<std::size_t>(c.index)], c.pixel)
            << colorMapName(c.map) << "[" << c.index << "]";
    // Grey's entry i is the grey i, the pixels the density pictures have
    // always had.
    const DensityPalette grey = densityPalette(ColorMap::Grey);
    // ASSERT stops at the first wrong grey, so one fault cannot report 256 failures; for example,
    // i = 128 must give 0xFF808080.
    for (std::uint32_t i = 0; i < 256; ++i)
        ASSERT_EQ(grey[i], 0xFF000000u | i << 16 | i << 8 | i) << i;
}

TEST(ColorMap, NamesGoBothWays)
{
    // The list holds five maps, with Grey first.
    EXPECT_EQ(allColorMaps().size(), 5u);
    EXPECT_EQ(allColorMaps().front(), ColorMap::Grey);
    // Every map's name must read back as that same map.
    for (ColorMap map : allColorMaps())
        EXPECT_EQ(colorMapFromName(colorMapName(map)), map);
    EXPECT_EQ(colorMapFromName("viridis"), ColorMap::Viridis);
    EXPECT_EQ(colorMapFromName("grey"), ColorMap::Grey);
    // Names match case exactly, so a capitalised name and the empty string give no map.
    EXPECT_FALSE(colorMapFromName("Viridis").has_value());
    EXPECT_FALSE(colorMapFromName("").has_value());
    EXPECT_EQ(densityScaleFromName("log"), DensityScale::Log);
    EXPECT_EQ(densityScaleFromName("eq"), DensityScale::Equalized);
    // "linear" is not a scale name that densityScaleFromName takes, so it gives no value.
    EXPECT_FALSE(densityScaleFromName("linear").has_value());
}
