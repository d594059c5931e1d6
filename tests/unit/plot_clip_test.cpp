#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/run/ax_orbit_run.h"
#include "engine/run/nx_orbit_run.h"
#include "engine/run/orbit_display.h"
#include "orbit_testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

// Points kept inside the plot area (OrbitMapping::clipToPlot), every
// instruction-set path against the one-point-at-a-time loop written here
// again with the plot area's bounds as its only extra test: a point lands
// when its column lies in marginX .. clientW - marginX and its row in
// marginY .. clientH - marginY of the run's start, the rows counted from
// the bottom edge of the canvas the points land on. The X range shown is a
// zoomed one, so most points fall outside it, into the margins.

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kInk = 0xFF000000u;

struct Picture {
    int w;
    int h;
    std::vector<std::uint32_t> cells;
    Picture(int width, int height, std::uint32_t fill)
        : w(width), h(height), cells(static_cast<std::size_t>(width) * height, fill)
    {
    }
    PlotSurface surface() { return {cells.data(), w, w, h}; }
    std::uint32_t& at(std::int64_t col, std::int64_t row) { return cells[static_cast<std::size_t>(row * w + col)]; }
    // Cells that are not fill, in the rows and columns outside the rectangle.
    int outside(int left, int top, int right, int bottom, std::uint32_t fill) const
    {
        int n = 0;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                if ((col < left || col > right || row < top || row > bottom) &&
                    cells[static_cast<std::size_t>(row) * w + col] != fill)
                    ++n;
        return n;
    }
};

constexpr int kW = 301;
constexpr int kH = 203;
constexpr int kMarginX = 24;
constexpr int kMarginY = 18;

OrbitMapping clippedMapping(double hMax, double hMin, bool clip)
{
    OrbitMapping m;
    m.geom.marginX = kMarginX;
    m.geom.marginY = kMarginY;
    // X from 0.35 to 0.6 only: most of the orbits lie above and below.
    setScales(m.geom, kW, kH, hMax, hMin, 0.6, 0.35);
    m.clientH = kH;
    m.clientW = kW;
    m.clipToPlot = clip;
    return m;
}

// The loop's point (h, x) on a canvas of height clientH.
void referencePoint(const OrbitMapping& m, Picture& p, int clientH, bool clip, bool counting, double h, double x)
{
    const std::optional<std::int64_t> across = truncated((h - m.geom.originX) * m.geom.scaleX);
    const std::optional<std::int64_t> up = truncated((x - m.geom.originY) * m.geom.scaleY);
    if (!across || !up)
        return;
    const std::int64_t col = *across + m.geom.marginX;
    const std::int64_t row = clientH - *up - m.geom.marginY;
    if (row < 0 || row > clientH || col < 0 || col >= p.w || row >= p.h)
        return;
    const int top = clientH - kH + kMarginY;
    if (clip && (col < kMarginX || col > kW - kMarginX || row < top || row > clientH - kMarginY))
        return;
    if (counting)
        ++p.at(col, row);
    else
        p.at(col, row) = kInk;
}

class PlotClip : public ::testing::TestWithParam<OrbitKernelPath> {
protected:
    void SetUp() override
    {
        if (!orbitKernelAvailable(GetParam()))
            GTEST_SKIP() << kernelPathName(GetParam()) << " is not available on this processor";
    }
    OrbitRunControl control() const
    {
        OrbitRunControl c;
        c.path = GetParam();
        return c;
    }
};

TEST_P(PlotClip, PointsLandOnlyInThePlotAreaAndThereAsWithoutTheClip)
{
    const std::vector<double> as = aValues(2.9, 4.0, 0.004);
    const struct {
        const char* what;
        bool ax;
        bool counting;
        int canvasH;  // the canvas the points land on; taller: a resize during the run
    } cases[] = {
        {"a-X points", true, false, kH},
        {"a-X density", true, true, kH},
        {"a-X points after a resize", true, false, kH + 40},
        {"N-X points", false, false, kH},
        {"N-X density", false, true, kH},
        {"N-X points after a resize", false, false, kH + 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double nMax = c.ax ? 300.0 : 2000.0;
        const double hMax = c.ax ? 4.0 : nMax;
        const double hMin = c.ax ? 2.9 : 0.0;
        const std::uint32_t fill = c.counting ? 0u : kWhite;
        const int top = c.canvasH - kH + kMarginY;
        const int bottom = c.canvasH - kMarginY;
        for (bool clip : {false, true}) {
            SCOPED_TRACE(clip ? "clipped" : "not clipped");
            const OrbitMapping m = clippedMapping(hMax, hMin, clip);
            Picture expected(kW, c.canvasH, fill);
            if (c.ax) {
                for (double a : as) {
                    double x = 0.5;
                    for (double n = 0.0; n < nMax; n = n + 1.0) {
                        referencePoint(m, expected, c.canvasH, clip, c.counting, a, x);
                        x = ((1.0 - x) * x) * a;
                    }
                }
            } else {
                double x = 0.5;
                for (double n = 0.0; n < nMax; n = n + 1.0) {
                    referencePoint(m, expected, c.canvasH, clip, c.counting, n, x);
                    x = ((1.0 - x) * 3.9) * x;
                }
            }
            // The fixture puts points in the margins unless clipped.
            EXPECT_EQ(expected.outside(kMarginX, top, kW - kMarginX, bottom, fill) > 0, !clip);

            Picture canvas(kW, c.canvasH, kWhite);
            Picture counts(kW, c.canvasH, 0u);
            FixedPlotSurfaces surfaces(PlotSurfaces{canvas.surface(), counts.surface(), c.canvasH});
            OrbitDisplay display;
            display.shading = c.counting ? Shading::Density : Shading::Points;
            const bool finished =
                c.ax ? plotAxOrbits(as.data(), as.size(), 0.5, nMax, m, surfaces, kInk, control(), display)
                     : plotNxOrbit(3.9, 0.5, nMax, m, surfaces, kInk, control(), display);
            EXPECT_TRUE(finished);
            EXPECT_TRUE((c.counting ? counts.cells : canvas.cells) == expected.cells);
            if (clip) {
                EXPECT_EQ((c.counting ? counts : canvas).outside(kMarginX, top, kW - kMarginX, bottom, fill), 0);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, PlotClip, kEveryKernelPath, kernelPathTestName);

}  // namespace
