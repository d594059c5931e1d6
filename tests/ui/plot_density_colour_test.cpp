// Density runs in colour in the plot widget: a run in a colour map, on the
// log scale or equalised, ends with every counted pixel in the map's entry
// for its count -- worked out here from the reference's counts
// (plot_reference.h) by the definitions -- over the axes.
//
// Every name here holds "Run": the ThreadSanitizer pass picks the tests
// that start runs by that.

#include "engine/canvas/color_map.h"
#include "engine/model/display_settings.h"
#include "plot_fixture.h"
#include "plot_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// The map's entry for each counted pixel over the axes: round(255 (1 - t)),
// t = ln(1 + c) / ln(1 + cMax) on the log scale, r / m (the count the r-th
// of m distinct counts) equalised.
QImage colouredOver(const QImage& axes, const std::vector<std::uint32_t>& counts, const DensityLook& look)
{
    const DensityPalette palette = densityPalette(look.map);
    const std::uint32_t cMax = *std::max_element(counts.begin(), counts.end());
    std::set<std::uint32_t> distinctSet(counts.begin(), counts.end());
    distinctSet.erase(0);
    const std::vector<std::uint32_t> distinct(distinctSet.begin(), distinctSet.end());
    QImage expected = axes.copy();
    for (int row = 0; row < expected.height(); ++row) {
        for (int col = 0; col < expected.width(); ++col) {
            const std::uint32_t c = counts[static_cast<std::size_t>(row * expected.width() + col)];
            if (c == 0)
                continue;
            double t;
            if (look.scale == DensityScale::Log) {
                t = std::log(1.0 + c) / std::log(1.0 + cMax);
            } else {
                const auto rank = std::upper_bound(distinct.begin(), distinct.end(), c) - distinct.begin();
                t = static_cast<double>(rank) / static_cast<double>(distinct.size());
            }
            const auto entry = static_cast<std::size_t>(std::lround(255.0 * (1.0 - t)));
            expected.setPixel(col, row, palette[entry]);
        }
    }
    return expected;
}

int differences(const QImage& got, const QImage& expected)
{
    int wrong = 0;
    for (int row = 0; row < got.height(); ++row)
        for (int col = 0; col < got.width(); ++col)
            wrong += got.pixel(col, row) != expected.pixel(col, row);
    return wrong;
}

class PlotDensityColourRuns : public PlotFixture {};

}  // namespace

TEST_F(PlotDensityColourRuns, RunEndsWithTheMapsEntriesForItsCounts)
{
    const GraphParams params = withDefaults([](GraphParams& p) { p.axAStep = 0.002; });
    const QImage axes = axesPicture(GraphKind::Ax, params);
    const ReferencePlot ref = referenceAx(params, expectedGeometry(GraphKind::Ax, params, "1.0"), m_plot->height());
    const std::vector<std::uint32_t> counts = referenceCounts(m_plot->size(), ref);
    for (const DensityLook look :
         {DensityLook{ColorMap::Viridis, DensityScale::Log}, DensityLook{ColorMap::Magma, DensityScale::Equalized},
          DensityLook{ColorMap::Grey, DensityScale::Equalized}}) {
        SCOPED_TRACE(std::string(colorMapName(look.map)) + " " + std::string(densityScaleName(look.scale)));
        DisplaySettings display;
        display.shading = Shading::Density;
        display.densityLook = look;
        m_plot->setDisplaySettings(display);
        ASSERT_TRUE(runToEnd(GraphKind::Ax, params));
        EXPECT_EQ(differences(m_plot->picture(), colouredOver(axes, counts, look)), 0);
    }
    m_plot->setDisplaySettings(DisplaySettings{});
}
