// Density runs in the plot widget: the greys a run leaves on the canvas for
// its counts, the axes kept where nothing was counted, the settings a run
// takes at its start, and resizing while a run counts.
//
// The expected pictures lay the greys of the reference's counts
// (plot_reference.h), by the density formula, over the axes the same run
// draws when no point of it lands in the window.
//
// Every name here holds "Run": the ThreadSanitizer pass picks the tests
// that start runs by that.

#include "engine/model/display_settings.h"
#include "plot_fixture.h"
#include "plot_reference.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr DisplaySettings kDensity{0, Shading::Density, false};

QRgb greyFor(std::uint32_t c, std::uint32_t cMax)
{
    const int g = 255 - static_cast<int>(std::round(255.0 * std::log(1.0 + c) / std::log(1.0 + cMax)));
    return qRgb(g, g, g);
}

bool isGrey(QRgb c)
{
    return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
}

// The axes with every counted pixel in its grey.
QImage shadedOver(const QImage& axes, const std::vector<std::uint32_t>& counts)
{
    QImage expected = axes.copy();
    const std::uint32_t cMax = *std::max_element(counts.begin(), counts.end());
    for (int row = 0; row < expected.height(); ++row)
        for (int col = 0; col < expected.width(); ++col)
            if (const std::uint32_t c = counts[static_cast<std::size_t>(row * expected.width() + col)])
                expected.setPixel(col, row, greyFor(c, cMax));
    return expected;
}

// Pixels that differ, with the first few named.
std::string differences(const QImage& got, const QImage& expected)
{
    if (got.size() != expected.size())
        return "sizes differ";
    int wrong = 0;
    std::string first;
    for (int row = 0; row < got.height(); ++row)
        for (int col = 0; col < got.width(); ++col)
            if (got.pixel(col, row) != expected.pixel(col, row) && ++wrong <= 5)
                first += " (" + std::to_string(col) + "," + std::to_string(row) + ")";
    return wrong == 0 ? std::string() : std::to_string(wrong) + " pixels differ, first:" + first;
}

// The different greys among the pixels of a canvas that are not white.
std::set<int> greysOf(const QImage& canvas)
{
    std::set<int> greys;
    for (int row = 0; row < canvas.height(); ++row)
        for (int col = 0; col < canvas.width(); ++col)
            if (const QRgb c = canvas.pixel(col, row); c != kWhite && isGrey(c))
                greys.insert(qRed(c));
    return greys;
}

class PlotDensityRuns : public PlotFixture {
protected:
    ReferencePlot reference(GraphKind kind, const GraphParams& p, const char* topLabel) const
    {
        const PlotGeometry g = expectedGeometry(kind, p, topLabel);
        return kind == GraphKind::Nx ? referenceNx(p, g, m_plot->height()) : referenceAx(p, g, m_plot->height());
    }
};

}  // namespace

// A density run ends with every counted pixel in the grey of its count
// against the largest, from white for few to black for the most, and every
// pixel nothing was counted on as the axes left it.
TEST_F(PlotDensityRuns, RunEndsWithTheGreysOfItsCountsOverTheAxes)
{
    struct Case {
        const char* name;
        GraphKind kind;
        GraphParams params;
        const char* topLabel;  // the vertical axis's upper end, as its label shows it
    };
    const Case cases[] = {
        {"N-X defaults", GraphKind::Nx, kDefaultGraphParams, "1.0"},
        {"a-X defaults", GraphKind::Ax, kDefaultGraphParams, "1.0"},
        {"a-X, a 3.5 to 3.52, X shown 0.45 to 0.7", GraphKind::Ax, withDefaults([](GraphParams& p) {
             p.axAMax = 3.52;
             p.axDispXMin = 0.45;
             p.axDispXMax = 0.7;
         }),
         "0.70"},
    };
    m_plot->setDisplaySettings(kDensity);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage axes = axesPicture(c.kind, c.params);
        ASSERT_TRUE(runToEnd(c.kind, c.params));
        const QImage expected =
            shadedOver(axes, referenceCounts(m_plot->size(), reference(c.kind, c.params, c.topLabel)));
        ASSERT_GT(greysOf(expected).size(), 3u) << "the reference itself shows graded greys";
        EXPECT_EQ(differences(m_plot->picture(), expected), "");
        EXPECT_EQ(differences(shown(), expected), "") << "the window shows the picture";
    }
}

// The defaults draw the picture runs have always drawn: after density runs
// and the exponent, a run with the default settings again leaves the same
// picture as a run in a widget that never had other settings; and the
// exponent, which belongs to the a-X graph, changes nothing in the N-X graph.
TEST_F(PlotDensityRuns, DefaultSettingsRunAsBefore)
{
    for (GraphKind kind : {GraphKind::Nx, GraphKind::Ax}) {
        SCOPED_TRACE(kind == GraphKind::Nx ? "N-X" : "a-X");
        ASSERT_TRUE(runToEnd(kind, kDefaultGraphParams));
        const QImage untouched = m_plot->picture();

        m_plot->setDisplaySettings(DisplaySettings{0, Shading::Density, true});
        ASSERT_TRUE(runToEnd(kind, kDefaultGraphParams));
        m_plot->setDisplaySettings(DisplaySettings{});
        EXPECT_EQ(m_plot->displaySettings(), DisplaySettings{});
        ASSERT_TRUE(runToEnd(kind, kDefaultGraphParams));
        EXPECT_EQ(differences(m_plot->picture(), untouched), "");
    }
    m_plot->setDisplaySettings(DisplaySettings{0, Shading::Points, true});
    ASSERT_TRUE(runToEnd(GraphKind::Nx, kDefaultGraphParams));
    const QImage withExponentAsked = m_plot->picture();
    m_plot->setDisplaySettings(DisplaySettings{});
    ASSERT_TRUE(runToEnd(GraphKind::Nx, kDefaultGraphParams));
    EXPECT_EQ(differences(withExponentAsked, m_plot->picture()), "");
}

// Settings given during a run are the next run's: the running one keeps
// counting, and ends in greys.
TEST_F(PlotDensityRuns, RunKeepsTheSettingsItStartedWith)
{
    m_plot->setDisplaySettings(kDensity);
    m_state.setParams(endlessAx());
    m_plot->startRun(GraphKind::Ax);
    ASSERT_TRUE(m_plot->isRunning());
    m_plot->setDisplaySettings(DisplaySettings{});
    const PlotGeometry g = expectedGeometry(GraphKind::Ax, endlessAx(), "1.0");
    auto counted = [&] {
        const QImage canvas = m_plot->picture();
        for (int row = g.marginY + 1; row < canvas.height() - g.marginY; ++row)
            if (canvas.pixel(g.marginX, row) != kWhite)
                return true;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(counted, 20000));
    ASSERT_TRUE(stopAndWait());
    const QImage canvas = m_plot->picture();
    std::set<int> greys;
    for (int row = g.marginY + 1; row < canvas.height() - g.marginY; ++row)
        if (const QRgb c = canvas.pixel(g.marginX, row); c != kWhite) {
            EXPECT_TRUE(isGrey(c)) << std::hex << c;
            greys.insert(qRed(c));
        }
    EXPECT_GT(greys.size(), 1u) << "a density picture, not black points";
    EXPECT_EQ(m_plot->displaySettings(), DisplaySettings{});
}

// A resize while a density run counts gives zeroed counts of the new size
// with the new white canvas: the orbit the run keeps plotting shows again
// in greys at its rows counted from the new bottom edge, and nothing else.
TEST_F(PlotDensityRuns, ResizeDuringARunCountsAfreshOnTheNewCanvas)
{
    m_plot->setDisplaySettings(kDensity);
    const GraphParams p = endlessAx();
    m_state.setParams(p);
    m_plot->startRun(GraphKind::Ax);
    const PlotGeometry g = expectedGeometry(GraphKind::Ax, p, "1.0");  // laid out at 640 x 480
    for (QSize size : {QSize(700, 520), QSize(320, 240), QSize(500, 360)}) {
        showAtSize(size.width(), size.height());
        ASSERT_EQ(m_plot->size(), size);
        QTest::qWait(20);
    }
    ASSERT_TRUE(m_plot->isRunning()) << "an endless run is still going";

    ReferencePlot ref;
    addAxOrbit(ref, p, g, 360, p.axAMin);
    const QImage points = whiteWith(QSize(500, 360), ref);
    auto nonWhiteWhereThePointsAre = [&] {
        const QImage canvas = m_plot->picture();
        for (int row = 0; row < 360; ++row)
            for (int col = 0; col < 500; ++col)
                if ((canvas.pixel(col, row) == kWhite) != (points.pixel(col, row) == kWhite))
                    return false;
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(nonWhiteWhereThePointsAre, 20000));
    ASSERT_TRUE(stopAndWait());
    EXPECT_TRUE(nonWhiteWhereThePointsAre());
    const QImage canvas = m_plot->picture();
    ASSERT_EQ(canvas.size(), QSize(500, 360));
    for (const auto& [col, row] : ref.pixels) {
        if (canvas.rect().contains(col, row)) {
            EXPECT_TRUE(isGrey(canvas.pixel(col, row))) << col << "," << row;
        }
    }
    EXPECT_TRUE(greysOf(canvas).count(0)) << "the most counted pixel is black";
}
