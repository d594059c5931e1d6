// The plot widget's canvas: when it exists, what a resize does to it, that
// the window shows it unstretched and that a run start whitens it.

#include "plot_fixture.h"

#include <QWidget>

#include <cmath>

namespace {

using PlotCanvas = PlotFixture;

constexpr QRgb kGrey = 0xFF808080u;

// Black pixels strictly inside the plot area of a canvas with margins mX, mY:
// where the axes draw nothing and only plotted points are black.
int blackInside(const QImage& canvas, int mX, int mY)
{
    int black = 0;
    for (int row = mY + 1; row < canvas.height() - mY; ++row)
        for (int col = mX + 1; col < canvas.width() - mX; ++col)
            black += canvas.pixel(col, row) == kBlack;
    return black;
}

}  // namespace

TEST(PlotCanvasBeforeFirstSize, HasNoPictureNoGraphAndNoBand)
{
    ExplorerState state;
    PlotWidget plot(state);  // never shown: no size has reached it
    EXPECT_TRUE(plot.picture().isNull());
    EXPECT_EQ(plot.graphKind(), GraphKind::None);
    EXPECT_FALSE(plot.isRunning());
    EXPECT_EQ(plot.pointsPlotted(), 0);
    EXPECT_TRUE(plot.rubberBand().isEmpty());
}

TEST_F(PlotCanvas, FirstSizeGivesAWhiteCanvasOfTheWidgetsSize)
{
    const QImage canvas = m_plot->picture();
    ASSERT_EQ(canvas.size(), QSize(640, 480));
    EXPECT_TRUE(allPixels(canvas, kWhite));
    // The screen's colour format: the inverting band relies on opaque pixels.
    EXPECT_EQ(canvas.format(), QImage::Format_RGB32);
    const QImage window = shown();
    ASSERT_EQ(window.size(), QSize(640, 480));
    EXPECT_TRUE(allPixels(window, kWhite));
}

TEST_F(PlotCanvas, ResizeReplacesThePictureWithAWhiteCanvasOfTheNewSize)
{
    const struct {
        int w, h;
    } sizes[] = {{500, 300}, {700, 520}, {640, 480}};
    for (auto size : sizes) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        ASSERT_TRUE(runToEnd(GraphKind::Nx, kDefaultGraphParams));
        ASSERT_FALSE(allPixels(m_plot->picture(), kWhite)) << "the run left a picture";
        showAtSize(size.w, size.h);
        ASSERT_EQ(m_plot->size(), QSize(size.w, size.h));
        const QImage canvas = m_plot->picture();
        ASSERT_EQ(canvas.size(), QSize(size.w, size.h));
        EXPECT_TRUE(allPixels(canvas, kWhite));
        const QImage window = shown();
        ASSERT_EQ(window.size(), QSize(size.w, size.h));
        EXPECT_TRUE(allPixels(window, kWhite));
    }
}

// A window minimised to nothing along one side keeps its picture: there is
// no canvas of that size to build.
TEST(PlotCanvasZeroSide, KeepsThePictureARunLeft)
{
    ExplorerState state;
    QWidget host;
    host.resize(700, 520);
    auto* plot = new PlotWidget(state, &host);
    plot->setGeometry(0, 0, 640, 480);
    host.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(plot->size(), QSize(640, 480));
    plot->startRun(GraphKind::Nx);
    ASSERT_TRUE(QTest::qWaitFor([plot] { return !plot->isRunning(); }, 20000));
    const QImage before = plot->picture();
    ASSERT_FALSE(allPixels(before, kWhite));

    for (QSize zero : {QSize(0, 480), QSize(640, 0), QSize(0, 0)}) {
        plot->resize(zero);
        QCoreApplication::processEvents();
        ASSERT_EQ(plot->size(), zero);
        EXPECT_EQ(plot->picture(), before) << zero.width() << "x" << zero.height();
    }
}

// The window shows the canvas pixel for pixel at its top left, unstretched,
// and paints nothing beyond the widget.
TEST_F(PlotCanvas, WindowShowsTheCanvasUnstretched)
{
    ASSERT_TRUE(runToEnd(GraphKind::Nx, kDefaultGraphParams));
    const QImage canvas = m_plot->picture();
    EXPECT_EQ(shown(), canvas);

    QImage target(700, 520, QImage::Format_RGB32);
    target.fill(kGrey);
    m_plot->render(&target);
    EXPECT_EQ(target.copy(0, 0, 640, 480), canvas);
    EXPECT_TRUE(allPixels(target, QRect(640, 0, 60, 520), kGrey));
    EXPECT_TRUE(allPixels(target, QRect(0, 480, 640, 40), kGrey));
}

// The picture grows on screen while the run plots: the window shows points
// before the run ends. This run plots the orbit of a min into the plot
// area's left column again and again; the axes draw nothing in that column
// between the area's top and bottom rows.
TEST_F(PlotCanvas, WindowShowsThePictureGrowingDuringARun)
{
    // An a step that no longer moves a: the run goes until it is stopped.
    m_state.setParams(withDefaults([](GraphParams& p) { p.axAStep = 0.0; }));
    m_plot->startRun(GraphKind::Ax);
    ASSERT_TRUE(m_plot->isRunning());
    const PlotGeometry g = expectedGeometry(GraphKind::Ax, m_state.params(), "1.0");
    auto pointsShown = [&] {
        const QImage window = shown();
        for (int row = g.marginY + 1; row < window.height() - g.marginY; ++row)
            if (window.pixel(g.marginX, row) == kBlack)
                return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(pointsShown, 20000));
    EXPECT_TRUE(m_plot->isRunning());
    ASSERT_TRUE(stopAndWait());
}

// A run start whitens window and canvas: nothing of the last picture stays
// under the new axes.
TEST_F(PlotCanvas, RunStartWhitensWindowAndCanvas)
{
    ASSERT_TRUE(runToEnd(GraphKind::Nx, kDefaultGraphParams));
    const PlotGeometry g = expectedGeometry(GraphKind::Nx, kDefaultGraphParams, "1.0");
    ASSERT_GT(blackInside(m_plot->picture(), g.marginX, g.marginY), 0);

    // The same graph again, from a start value no pixel can show.
    ASSERT_TRUE(runToEnd(GraphKind::Nx, withDefaults([](GraphParams& p) { p.nxX0 = std::nan(""); })));
    const QImage canvas = m_plot->picture();
    EXPECT_EQ(blackInside(canvas, g.marginX, g.marginY), 0);
    EXPECT_FALSE(allPixels(canvas, kWhite)) << "the axes are drawn";
    EXPECT_EQ(shown(), canvas);
}
