// The orbit panel's pictures: the staircase's corners, the time series'
// points and the histogram's bars land on the pixels the plot geometry gives
// their values, nothing is drawn outside the plot area however far an orbit
// runs off, and the readout reads the picture's own axes.

#include "engine/orbit/orbit_views.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr QRgb kStaircase = 0xFFD21E1Eu;  // (210, 30, 30)
constexpr QRgb kSeries = 0xFF0046A0u;     // (0, 70, 160)
constexpr QRgb kBar = 0xFF466EAAu;        // (70, 110, 170)

QGuiApplication& app()
{
    static int argc = 1;
    static char name[] = "orbit_views_test";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(argc, argv);
    return application;
}

OrbitData orbit(double a, double x0, int steps, double nMax = 1000.0, int bins = 200)
{
    app();
    OrbitRequest r;
    r.a = a;
    r.x0 = x0;
    r.nMax = nMax;
    r.options.steps = steps;
    r.options.bins = bins;
    return computeOrbit(r, true);
}

QPoint pixelOf(const OrbitPicture& p, double x, double y)
{
    int px;
    int py;
    worldToPixel(p.geometry, p.image.height(), x, y, &px, &py);
    return {px, py};
}

QRect plotArea(const OrbitPicture& p)
{
    const PlotGeometry& g = p.geometry;
    return QRect(QPoint(g.marginX, g.marginY), QPoint(p.image.width() - g.marginX, p.image.height() - g.marginY));
}

int countOutside(const OrbitPicture& p, QRgb color)
{
    const QRect area = plotArea(p);
    int n = 0;
    for (int y = 0; y < p.image.height(); ++y)
        for (int x = 0; x < p.image.width(); ++x)
            n += !area.contains(x, y) && p.image.pixel(x, y) == color;
    return n;
}

}  // namespace

TEST(OrbitViews, TheStaircaseTurnsAtItsCornersPixels)
{
    const OrbitData data = orbit(3.83, 0.2, 30);
    const OrbitPicture p = drawOrbitView(OrbitView::Cobweb, data, QSize(420, 320), QGuiApplication::font());
    ASSERT_FALSE(p.image.isNull());
    for (const CobwebVertex& v : cobwebStaircase(data.values)) {
        const QPoint at = pixelOf(p, v.x, v.y);
        EXPECT_EQ(p.image.pixel(at), kStaircase) << v.x << ", " << v.y;
    }
    EXPECT_EQ(countOutside(p, kStaircase), 0);
}

TEST(OrbitViews, AnOrbitRunningOffStaysInsideThePlotArea)
{
    // From -0.5 the orbit falls to minus infinity within a few steps.
    for (OrbitView view : {OrbitView::Cobweb, OrbitView::Series}) {
        const OrbitPicture p = drawOrbitView(view, orbit(3.9, -0.5, 50), QSize(300, 200), QGuiApplication::font());
        ASSERT_FALSE(p.image.isNull());
        EXPECT_EQ(countOutside(p, view == OrbitView::Cobweb ? kStaircase : kSeries), 0);
    }
}

TEST(OrbitViews, TheSeriesJoinsItsPointsAtTheirPixels)
{
    const OrbitData data = orbit(3.5, 0.5, 40);
    const OrbitPicture p = drawOrbitView(OrbitView::Series, data, QSize(500, 300), QGuiApplication::font());
    for (std::size_t n = 0; n < data.values.size(); ++n) {
        const QPoint at = pixelOf(p, static_cast<double>(n), data.values[n]);
        EXPECT_EQ(p.image.pixel(at), kSeries) << n;
    }
}

TEST(OrbitViews, HistogramBarsStandOnTheVisitedBinsOnly)
{
    // a = 3.2 settles on a two-cycle near 0.513 and 0.799: with ten bins,
    // bins 5 and 7 hold nearly every point, bin 0..4 only the start.
    const OrbitData data = orbit(3.2, 0.5, 10, 1000.0, 10);
    for (HistogramScale scale : {HistogramScale::Linear, HistogramScale::Log}) {
        OrbitData scaled = data;
        scaled.request.options.histogramScale = scale;
        const OrbitPicture p = drawOrbitView(OrbitView::Histogram, scaled, QSize(400, 300), QGuiApplication::font());
        for (int bin = 0; bin < 10; ++bin) {
            const QPoint foot = pixelOf(p, (bin + 0.5) / 10.0, 0.0) - QPoint(0, 1);
            const bool visited = data.histogram.counts[static_cast<std::size_t>(bin)] > 0;
            EXPECT_EQ(p.image.pixel(foot) == kBar, visited) << "bin " << bin;
        }
        EXPECT_EQ(countOutside(p, kBar), 0);
    }
}

TEST(OrbitViews, ReadoutReadsThePicturesAxes)
{
    const OrbitPicture cobweb =
        drawOrbitView(OrbitView::Cobweb, orbit(3.7, 0.3, 20), QSize(400, 300), QGuiApplication::font());
    const QPoint quarter = pixelOf(cobweb, 0.25, 0.75);
    const std::optional<std::string> text = orbitViewReadout(cobweb, quarter.x(), quarter.y());
    ASSERT_TRUE(text.has_value());
    // "X 0.250  f(X) 0.750": the axes' formats for [0, 1] with two more
    // decimals, three places, and the values within a pixel of the point.
    double x = 0.0;
    double y = 0.0;
    ASSERT_EQ(std::sscanf(text->c_str(), "X %lf  f(X) %lf", &x, &y), 2) << *text;
    EXPECT_NEAR(x, 0.25, 0.005);
    EXPECT_NEAR(y, 0.75, 0.005);
    EXPECT_EQ(text->size(), std::string("X 0.250  f(X) 0.750").size()) << *text;
    EXPECT_FALSE(orbitViewReadout(cobweb, 0, 0).has_value());

    const OrbitData data = orbit(3.2, 0.5, 10, 1000.0, 10);
    const OrbitPicture histogram = drawOrbitView(OrbitView::Histogram, data, QSize(400, 300), QGuiApplication::font());
    const QPoint inBin7 = pixelOf(histogram, 0.75, 0.0) - QPoint(0, 1);
    const std::optional<std::string> count = orbitViewReadout(histogram, inBin7.x(), inBin7.y());
    ASSERT_TRUE(count.has_value());
    EXPECT_NE(count->find("度数 " + std::to_string(data.histogram.counts[7])), std::string::npos) << *count;
}
