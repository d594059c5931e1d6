// A run's start on the live canvas: whatever the canvas held before -- an
// earlier run's points, an edit of its pixels, a density picture -- the
// prepared picture is white with the axes, the very one a new canvas gives
// (which starts white and is not whitened again).

#include "engine/canvas/live_canvas.h"
#include "engine/canvas/run_start.h"
#include "engine/frame/graph_axes.h"
#include "engine/frame/plot_surface.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdint>

namespace {

constexpr QSize kSize(480, 360);
constexpr std::uint32_t kInk = 0xFF000000u;

QImage preparedPicture(LiveCanvas& canvas, const DisplaySettings& display = {})
{
    canvas.prepareRun(QApplication::font(), GraphKind::Ax, kDefaultGraphParams, display);
    return canvas.picture();
}

// Blackens every pixel, as a run's points or an edit would, a few at a time.
void blackenThroughARun(LiveCanvas& canvas)
{
    const PlotSurfaces open = canvas.open();
    for (int row = 0; row < open.canvas.height; ++row)
        for (int col = 0; col < open.canvas.width; ++col)
            open.canvas.bits[row * open.canvas.stride + col] = kInk;
    canvas.close();
}

void blackenThroughAnEdit(LiveCanvas& canvas)
{
    canvas.edit([](const PlotSurface& pixels, const PlotSurface&) {
        for (int row = 0; row < pixels.height; ++row)
            for (int col = 0; col < pixels.width; ++col)
                pixels.bits[row * pixels.stride + col] = kInk;
    });
}

TEST(CanvasStart, EveryRunStartsFromTheWhitePictureWithTheAxes)
{
    LiveCanvas fresh(kSize);
    const QImage expected = preparedPicture(fresh);
    // A new canvas was white before its first run's axes: the same picture
    // as axes drawn over a canvas whitened at the start.
    QImage whitened(kSize, QImage::Format_RGB32);
    whitened.fill(Qt::black);
    prepareRun(whitened, QApplication::font(), GraphKind::Ax, kDefaultGraphParams);
    EXPECT_EQ(expected, whitened);

    {
        SCOPED_TRACE("after a run's points");
        LiveCanvas canvas(kSize);
        preparedPicture(canvas);
        blackenThroughARun(canvas);
        EXPECT_EQ(preparedPicture(canvas), expected);
    }
    {
        SCOPED_TRACE("after an edit, before any run");
        LiveCanvas canvas(kSize);
        blackenThroughAnEdit(canvas);
        EXPECT_EQ(preparedPicture(canvas), expected);
    }
    {
        SCOPED_TRACE("after a density picture's shading");
        LiveCanvas canvas(kSize);
        const DisplaySettings density{0, Shading::Density, false};
        preparedPicture(canvas, density);
        blackenThroughARun(canvas);
        canvas.shadeFinal();
        EXPECT_EQ(preparedPicture(canvas), expected);
    }
    {
        SCOPED_TRACE("after a resize of a drawn canvas");
        LiveCanvas canvas(kSize);
        preparedPicture(canvas);
        blackenThroughARun(canvas);
        canvas.resize(kSize);
        EXPECT_EQ(preparedPicture(canvas), expected);
    }
}

}  // namespace
