/*
 * Checks the palette that colours orbits by period, the per-column record of the period each
 * column shows, and the shading that repaints counted pixels in their column's colour.
 */
#include "engine/canvas/period_shading.h"
#include "engine/run/orbit_periods.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

// The colours of colour by period, the columns' periods and the picture
// painted from the counts.

namespace {

TEST(PeriodColors, EveryPeriodUpToEightHasItsOwnColourLongerOnesShareOneChaosIsBlack)
{
    std::set<std::uint32_t> seen;
    // Periods 1 to 9 must give nine distinct colours; every period from 9 on shares one, and 0, no
    // repeat found, is black.
    for (std::uint64_t period = 1; period <= 9; ++period) {
        const std::uint32_t color = periodColor(period);
        EXPECT_EQ(color >> 24, 0xFFu) << "opaque, period " << period;
        EXPECT_NE(color, 0xFFFFFFFFu) << "not the background, period " << period;
        EXPECT_NE(color, 0xFF000000u) << "not chaos's black, period " << period;
        seen.insert(color);
    }
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(periodColor(10), periodColor(9));
    EXPECT_EQ(periodColor(1u << 30), periodColor(9));
    EXPECT_EQ(periodColor(0), 0xFF000000u);
    // The legend lists them in that order, "—" last for no repeat.
    for (int entry = 0; entry < kPeriodLegendEntries; ++entry)
        EXPECT_EQ(periodLegendPeriod(entry), entry < 9 ? std::uint64_t(entry + 1) : 0u) << entry;
}

TEST(PeriodColumns, EachColumnKeepsTheFirstOrbitsPeriodInTheOrderOfA)
{
    PlotGeometry g;
    g.marginX = 10;
    g.marginY = 10;
    // The plot width is 30 - 2 * 10 = 10 columns over a span of 1, so a = 1.5 lands on column 10 +
    // 5 = 15 and a = 1.05 on 10 + truncated 0.5 = 10.
    setScales(g, 30, 30, 2.0, 1.0, 1.0, 0.0);  // a 1 .. 2 over columns 10 .. 20
    PeriodColumns columns(g, QSize(30, 30));
    const double a[] = {1.5, 1.5, 1.05};
    const std::uint64_t later[] = {4, 7, 2};
    const std::uint64_t first[] = {3};
    columns.periodsDone(5, a, later, 3);  // orbits 5, 6, 7 arrive first
    columns.periodsDone(2, a, first, 1);  // orbit 2 on column 15 comes later
    // Column 15 keeps period 3 from orbit 2, not 4 or 7 from orbits 5 and 6: the lowest orbit
    // index wins whatever the arrival order.
    EXPECT_EQ(columns.at(15), 3);
    EXPECT_EQ(columns.at(10), 2);
    EXPECT_EQ(columns.at(11), PeriodColumns::kNone);
    EXPECT_EQ(columns.at(-1), PeriodColumns::kNone);
    EXPECT_EQ(columns.at(30), PeriodColumns::kNone);
    columns.clear();
    EXPECT_EQ(columns.at(15), PeriodColumns::kNone);
}

TEST(ShadeByPeriod, CountedPixelsTakeTheirColumnsColourOthersStay)
{
    constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
    constexpr std::uint32_t kInk = 0xFF000000u;
    constexpr std::uint32_t kAxis = 0xFF123456u;
    std::vector<std::uint32_t> counts = {
        1, 0, 5, 9,  //
        0, 2, 0, 1,
    };
    std::vector<std::uint32_t> pixels = {
        kWhite, kAxis,  kWhite, kWhite,  //
        kAxis,  kWhite, kWhite, kWhite,
    };
    // Columns: period 1, period 3, no orbit, chaos; a list one short.
    shadeByPeriod(PlotSurface{counts.data(), 4, 4, 2}, PlotSurface{pixels.data(), 4, 4, 2}, {1, 3, -1}, kInk);
    const std::vector<std::uint32_t> expected = {
        0xFF1F77B4u, kAxis,       kInk,   kInk,  //
        kAxis,       0xFF2CA02Cu, kWhite, kInk,
    };
    EXPECT_EQ(pixels, expected);
}

}  // namespace
