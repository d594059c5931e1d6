// The live canvas a run grows in, driven as the plotting threads and the
// window drive it: chunks of points through open() and close(), shading
// passes while the counts grow, resizes between (and during) chunks; and the
// scoped hold on the canvas that both runs take.
//
// Expected greys come from the density formula written out here; expected
// sizes and pixels are worked out by hand.

#include "engine/canvas/live_canvas.h"
#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/run/ax_orbit_run.h"
#include "engine/run/nx_orbit_run.h"
#include "engine/threads/surface_session.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <future>
#include <stop_token>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kAxis = 0xFF000000u;

// 255 - round(255 * ln(1 + c) / ln(1 + cMax)) in red, green and blue.
QRgb formulaGrey(std::uint32_t c, std::uint32_t cMax)
{
    const double share = 255.0 * std::log(1.0 + static_cast<double>(c)) / std::log(1.0 + static_cast<double>(cMax));
    const int g = 255 - static_cast<int>(std::round(share));
    return qRgb(g, g, g);
}

// Counts laid out as the canvas is, row by row.
struct Counts {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> cells;
    std::uint32_t& at(int col, int row) { return cells[static_cast<std::size_t>(row * width + col)]; }
};

// The picture the counts should leave over a white canvas with the axis
// pixels: every counted pixel in its grey, the others as they were.
QImage expectedShading(const Counts& counts, const std::vector<QPoint>& axis)
{
    QImage expected(counts.width, counts.height, QImage::Format_RGB32);
    expected.fill(kWhite);
    for (const QPoint& p : axis)
        expected.setPixel(p, kAxis);
    const std::uint32_t cMax = *std::max_element(counts.cells.begin(), counts.cells.end());
    for (int row = 0; row < counts.height; ++row)
        for (int col = 0; col < counts.width; ++col)
            if (const std::uint32_t c = counts.cells[static_cast<std::size_t>(row * counts.width + col)])
                expected.setPixel(col, row, formulaGrey(c, cMax));
    return expected;
}

// One chunk as a plotting thread does it: the counts added to what the
// canvas's counts hold, the axis pixels painted.
void plotChunk(LiveCanvas& canvas, const Counts& added, const std::vector<QPoint>& axis = {})
{
    const PlotSurfaces open = canvas.open();
    ASSERT_EQ(open.counts.width, added.width);
    ASSERT_EQ(open.counts.height, added.height);
    for (int row = 0; row < added.height; ++row)
        for (int col = 0; col < added.width; ++col)
            open.counts.bits[row * open.counts.stride + col] +=
                added.cells[static_cast<std::size_t>(row * added.width + col)];
    for (const QPoint& p : axis)
        open.canvas.bits[p.y() * open.canvas.stride + p.x()] = kAxis;
    canvas.close();
}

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

}  // namespace

TEST(LiveCanvas, SizeIsHeldToTheLargestCanvas)
{
    const struct {
        QSize asked;
        QSize got;
    } cases[] = {
        {QSize(20000, 3), QSize(16384, 3)}, {QSize(3, 20000), QSize(3, 16384)}, {QSize(16384, 2), QSize(16384, 2)},
        {QSize(640, 480), QSize(640, 480)}, {QSize(0, 5), QSize(0, 0)},         {QSize(-1, 4), QSize(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.asked.width()) + " x " + std::to_string(c.asked.height()));
        LiveCanvas canvas(c.asked);
        EXPECT_EQ(canvas.size(), c.got);
        EXPECT_EQ(canvas.isNull(), c.got.isEmpty());
        const QImage picture = canvas.picture();
        EXPECT_EQ(picture.size(), c.got);
        if (!picture.isNull()) {
            EXPECT_EQ(picture.pixel(0, 0), kWhite);
            EXPECT_EQ(picture.pixel(picture.width() - 1, picture.height() - 1), kWhite);
        }
    }
}

// While a density run grows, each pass shades with the greys of a largest
// count found before; once the passes have caught up with the counts (a new
// largest count a level darker is taken up by the next pass), the picture is
// the one the final shading gives for the counts at that point, and the
// pixels nothing was counted on keep the axes.
TEST(LiveCanvas, ShadingWhileGrowingCatchesUpWithTheFinalShading)
{
    // Tall enough for several bands of rows.
    constexpr int kW = 90;
    constexpr int kH = 700;
    const std::vector<QPoint> axis = {{0, 0}, {1, 1}, {89, 699}, {40, 350}};
    Counts first{kW, kH, std::vector<std::uint32_t>(kW * kH, 0)};
    Counts second = first;
    for (int row = 0; row < kH; row += 3)
        for (int col = 2; col < kW; col += 5)
            first.at(col, row) = 1 + static_cast<std::uint32_t>((row * 7 + col) % 5);  // 1 .. 5
    for (int row = 1; row < kH; row += 4)
        for (int col = 2; col < kW; col += 3)
            second.at(col, row) = 1 + static_cast<std::uint32_t>((row + col) % 900);  // up to 900
    Counts total = first;
    for (std::size_t i = 0; i < total.cells.size(); ++i)
        total.cells[i] += second.cells[i];

    LiveCanvas canvas(QSize(kW, kH));
    canvas.prepareCounts();
    for (const auto& [stage, added, counted] :
         {std::tuple{"first counts", &first, &first}, std::tuple{"more counts, a larger largest", &second, &total}}) {
        SCOPED_TRACE(stage);
        plotChunk(canvas, *added, axis);
        // A pass takes every row, or every other (fourth, ...) in turn when
        // it runs long: sixteen passes cover every row twice over.
        for (int pass = 0; pass < 16; ++pass)
            canvas.shadeWhileGrowing();
        EXPECT_EQ(differences(canvas.picture(), expectedShading(*counted, axis)), "");
    }

    // The final shading of the same counts on a canvas of its own agrees.
    LiveCanvas finalOnly(QSize(kW, kH));
    finalOnly.prepareCounts();
    plotChunk(finalOnly, total, axis);
    EXPECT_EQ(finalOnly.shadeFinal(), *std::max_element(total.cells.begin(), total.cells.end()));
    EXPECT_EQ(differences(finalOnly.picture(), canvas.picture()), "");
}

TEST(LiveCanvas, PicturesBeforeAnyCountAreLeftAlone)
{
    LiveCanvas canvas(QSize(30, 20));
    canvas.shadeWhileGrowing();  // no counts at all
    EXPECT_EQ(canvas.shadeFinal(), 0u);
    canvas.prepareCounts();
    canvas.shadeWhileGrowing();  // counts, all zero
    EXPECT_EQ(canvas.shadeFinal(), 0u);
    QImage white(30, 20, QImage::Format_RGB32);
    white.fill(kWhite);
    EXPECT_EQ(canvas.picture(), white);
}

// A resize between two chunks: the next chunk gets the new canvas, white,
// with its own height to count rows from, and counts of the new size, all
// zero; a point it plots lands on the new canvas and the final shading
// shades it alone.
TEST(LiveCanvas, ResizeDuringARunRebuildsCountsZeroedForTheNextChunk)
{
    LiveCanvas canvas(QSize(40, 30));
    canvas.prepareCounts();
    Counts before{40, 30, std::vector<std::uint32_t>(40 * 30, 0)};
    before.at(3, 30 - 4) = 7;
    plotChunk(canvas, before, {{5, 5}});

    canvas.resize(QSize(60, 20));
    {
        const PlotSurfaces open = canvas.open();
        EXPECT_EQ(open.clientH, 20);
        EXPECT_EQ(open.canvas.width, 60);
        EXPECT_EQ(open.canvas.height, 20);
        ASSERT_EQ(open.counts.width, 60);
        ASSERT_EQ(open.counts.height, 20);
        std::uint32_t counted = 0;
        for (int row = 0; row < 20; ++row)
            for (int col = 0; col < 60; ++col)
                counted |= open.counts.bits[row * open.counts.stride + col];
        EXPECT_EQ(counted, 0u) << "the counts start again from zero";
        // The same point as before, its row counted from the new height.
        open.counts.bits[(open.clientH - 4) * open.counts.stride + 3] += 2;
        canvas.close();
    }
    EXPECT_EQ(canvas.shadeFinal(), 2u);
    QImage expected(60, 20, QImage::Format_RGB32);
    expected.fill(kWhite);
    expected.setPixel(3, 16, qRgb(0, 0, 0));  // the only count, the largest: black
    EXPECT_EQ(differences(canvas.picture(), expected), "");
}

// A resize asked for while a plotting thread holds the canvas waits for the
// chunk to end, and the thread's next chunk gets the new canvas.
TEST(LiveCanvas, ResizeWaitsForTheChunkInHand)
{
    LiveCanvas canvas(QSize(50, 40));
    std::atomic<bool> holding{false};
    std::atomic<bool> letGo{false};
    PlotSurfaces later;
    std::thread plotter([&] {
        const PlotSurfaces open = canvas.open();
        open.canvas.bits[0] = kAxis;
        holding = true;
        while (!letGo)
            std::this_thread::yield();
        canvas.close();
        later = canvas.open();
        canvas.close();
    });
    while (!holding)
        std::this_thread::yield();
    auto resized = std::async(std::launch::async, [&] { canvas.resize(QSize(70, 30)); });
    EXPECT_EQ(resized.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
        << "the resize went ahead under a chunk in hand";
    letGo = true;
    resized.wait();
    plotter.join();
    EXPECT_EQ(later.canvas.width, 70);
    EXPECT_EQ(later.canvas.height, 30);
    EXPECT_EQ(later.clientH, 30);
    EXPECT_EQ(canvas.picture().pixel(0, 0), kWhite) << "the new canvas starts white";
}

TEST(LiveCanvas, TakingThePictureAndCountsLeavesNone)
{
    LiveCanvas canvas(QSize(20, 10));
    canvas.prepareCounts();
    Counts counts{20, 10, std::vector<std::uint32_t>(200, 0)};
    counts.at(4, 6) = 3;
    plotChunk(canvas, counts);
    const DensityCounts taken = canvas.takeCounts();
    ASSERT_FALSE(taken.isNull());
    EXPECT_EQ(taken.size(), QSize(20, 10));
    EXPECT_EQ(taken.row(6)[4], 3u);
    EXPECT_FALSE(canvas.hasCounts());
    const QImage picture = canvas.takePicture();
    EXPECT_EQ(picture.size(), QSize(20, 10));
    EXPECT_TRUE(canvas.isNull());
    EXPECT_TRUE(canvas.picture().isNull());
}

// ---------------------------------------------------- the scoped hold

namespace {

// Counts what a plotting thread does with the canvas, and asks for a stop
// at a given opening.
class CountingAccess final : public PlotSurfaceAccess {
public:
    explicit CountingAccess(PlotSurfaces surfaces, std::stop_source* stop = nullptr, int stopAt = 0)
        : m_surfaces(surfaces), m_stop(stop), m_stopAt(stopAt)
    {
    }
    PlotSurfaces open() override
    {
        const int opened = ++opens;
        held = opened - closes;
        if (m_stop && opened == m_stopAt)
            m_stop->request_stop();
        return m_surfaces;
    }
    void close() override
    {
        ++closes;
        held = opens - closes;
    }

    std::atomic<int> opens{0};
    std::atomic<int> closes{0};
    std::atomic<int> held{0};

private:
    PlotSurfaces m_surfaces;
    std::stop_source* m_stop;
    int m_stopAt;
};

}  // namespace

TEST(SurfaceSession, HoldsTheCanvasForItsShareAndLetsGoWhenLeft)
{
    CountingAccess access{PlotSurfaces{}};
    {
        SurfaceSession session(access, 100);
        session.open();
        session.open();  // held already: not opened again
        EXPECT_EQ(access.opens, 1);
        session.count(60);
        EXPECT_EQ(access.held, 1);
        session.count(40);  // its share: let go
        EXPECT_EQ(access.held, 0);
        session.open();
        EXPECT_EQ(access.opens, 2);
        session.count(99);
        EXPECT_EQ(access.held, 1);
    }  // left while holding it
    EXPECT_EQ(access.opens, 2);
    EXPECT_EQ(access.closes, 2);
}

// Both runs leave the canvas let go whichever way they end: to the end, or
// stopped in the middle of their work.
TEST(SurfaceSession, RunsLetTheCanvasGoWhenStopped)
{
    std::vector<std::uint32_t> pixels(200 * 100, kWhite);
    const PlotSurfaces surfaces{PlotSurface{pixels.data(), 200, 200, 100}, {}, -1};
    PlotGeometry g;
    g.marginX = 10;
    g.marginY = 10;
    g.originX = 0.0;
    g.originY = 0.0;
    g.scaleY = 80.0;
    const std::vector<double> as(4000, 3.7);
    for (const int stopAt : {0, 1, 3}) {
        for (const bool nx : {true, false}) {
            SCOPED_TRACE(std::string(nx ? "N-X" : "a-X") + ", stop at opening " + std::to_string(stopAt));
            std::stop_source stop;
            CountingAccess access(surfaces, &stop, stopAt);
            OrbitRunControl control;
            control.stop = stop.get_token();
            PlotGeometry geometry = g;
            geometry.scaleX = nx ? 180.0 / 1e6 : 180.0 / 4.0;
            const OrbitMapping mapping{geometry, 100};
            const bool finished =
                nx ? plotNxOrbit(3.7, 0.3, 1e6, mapping, access, kAxis, control)
                   : plotAxOrbitsParallel(as.data(), as.size(), 0.3, 2000, mapping, access, kAxis, control, 1);
            EXPECT_EQ(finished, stopAt == 0);
            EXPECT_GT(access.opens, 0);
            EXPECT_EQ(access.opens, access.closes);
        }
    }
}
