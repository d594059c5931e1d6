// Window tests of the display settings that make the plot behave as
// plotting tools do: points kept inside the plot area, round ticks, a run
// after a resize has settled, and back, forward and a rubber band that run
// the graph at once. Each is off by default; off, the pictures and the
// commands are the ones the other plot tests check.

#include "engine/frame/axis_drawing.h"
#include "engine/frame/graph_axes.h"
#include "engine/numbers/tick_step.h"
#include "plot_fixture.h"
#include "ui/display_settings_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

// The plot area of a run: columns marginX .. W - marginX, rows
// marginY .. H - marginY, both ends included.
QRect plotArea(const PlotGeometry& g, QSize canvas)
{
    return QRect(QPoint(g.marginX, g.marginY), QPoint(canvas.width() - g.marginX, canvas.height() - g.marginY));
}

// Pixels of a and b that differ inside (or outside) the area.
int differing(const QImage& a, const QImage& b, const QRect& area, bool inside)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (area.contains(x, y) == inside && a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

class PlotOptionsTest : public PlotFixture {
protected:
    DisplaySettings with(void (*change)(DisplaySettings&))
    {
        DisplaySettings d;
        change(d);
        return d;
    }
};

// A zoomed X range puts most points above and below the plot area: into
// the margins, over the labels, unless the points are kept inside.
TEST_F(PlotOptionsTest, ClipToPlotKeepsEveryPointInsideThePlotArea)
{
    const struct {
        GraphKind kind;
        GraphParams params;
    } cases[] = {
        {GraphKind::Ax, withDefaults([](GraphParams& p) {
             p.axDispXMin = 0.4;
             p.axDispXMax = 0.6;
         })},
        {GraphKind::Nx, withDefaults([](GraphParams& p) {
             p.nxA = 3.9;
             p.nxDispXMin = 0.45;
             p.nxDispXMax = 0.55;
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind == GraphKind::Ax ? "a-X" : "N-X");
        const QRect area =
            plotArea(layOutPlot(m_plot->font(), m_plot->size(), axesOf(c.kind, c.params)), m_plot->size());
        m_plot->setDisplaySettings(DisplaySettings{});
        ASSERT_TRUE(runToEnd(c.kind, c.params));
        const QImage free = m_plot->picture();
        m_plot->setDisplaySettings(with([](DisplaySettings& d) { d.clipToPlot = true; }));
        ASSERT_TRUE(runToEnd(c.kind, c.params));
        const QImage kept = m_plot->picture();
        const QImage axes = axesPicture(c.kind, c.params);  // still kept inside: draws only the axes

        // Off, points land in the margins (the fixture shows the difference).
        EXPECT_GT(differing(free, axes, area, false), 0);
        // On, the margins hold the axes and nothing else; the plot area
        // holds the same points as without the setting.
        EXPECT_EQ(differing(kept, axes, area, false), 0);
        EXPECT_EQ(differing(kept, free, area, true), 0);
        EXPECT_GT(differing(kept, axes, area, true), 0);
    }
}

// The tick marks of the horizontal axis: the columns with ink on the row
// just above the axis line, between its ends.
std::vector<int> tickColumns(const QImage& picture, const PlotGeometry& g)
{
    const int axisRow = picture.height() - (3 * g.marginY) / 4;
    std::vector<int> columns;
    for (int x = g.marginX; x <= picture.width() - g.marginX; ++x)
        if (isDark(picture.pixel(x, axisRow - 3)))
            columns.push_back(x);
    return columns;
}

std::vector<int> columnsOf(const PlotGeometry& g, int height, const std::vector<double>& values)
{
    std::vector<int> columns;
    for (double v : values) {
        int col;
        int row;
        worldToPixel(g, height, v, g.originY, &col, &row);
        columns.push_back(col);
    }
    return columns;
}

TEST_F(PlotOptionsTest, RoundTicksSitAtRoundValuesOfTheRange)
{
    const GraphParams params = withDefaults([](GraphParams& p) {
        p.axAMin = 2.8;
        p.axAMax = 4.0;
        p.axNMax = 2.0;  // a few points: the ticks are what counts
    });
    const PlotGeometry g = layOutPlot(m_plot->font(), m_plot->size(), axesOf(GraphKind::Ax, params));
    const struct {
        bool round;
        std::vector<double> ticks;
    } cases[] = {
        {false, {2.8, 3.8}},  // the default: a power of ten from the lower end
        {true, {2.8, 3.0, 3.2, 3.4, 3.6, 3.8, 4.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.round ? "round" : "default");
        DisplaySettings display;
        display.roundTicks = c.round;
        m_plot->setDisplaySettings(display);
        const QImage axes = axesPicture(GraphKind::Ax, params);
        // The vertical labels 0.0 .. 1.0 are as wide either way: same margins.
        EXPECT_EQ(tickColumns(axes, g), columnsOf(g, axes.height(), c.ticks));
    }
}

// The last label of n, 10000, would run into the axis title N: with round
// ticks it is left out, and every label shown lies inside the picture.
TEST(RoundTickLabels, NoLabelOverTheAxisTitleOrOutsideThePicture)
{
    const QFont font = QApplication::font();
    const GraphAxes axes{0.0, 10000.0, "N", 0.0, 1.0, "X"};
    const GraphAxes untitled{0.0, 10000.0, "", 0.0, 1.0, ""};
    const QSize size(500, 300);
    const TickStyle round{true, true};
    const PlotGeometry g = layOutPlot(font, size, axes, round);
    QImage titled(size, QImage::Format_RGB32);
    titled.fill(Qt::white);
    drawAxes(titled, font, g, axes, round);
    QImage bare(size, QImage::Format_RGB32);
    bare.fill(Qt::white);
    drawAxes(bare, font, g, untitled, round);

    // Where the title N stands, the titled picture shows the title alone.
    const QFontMetrics metrics(font);
    const int axisRow = size.height() - (3 * g.marginY) / 4;
    const int lastColumn = size.width() - g.marginX;
    const QRect title(lastColumn + g.marginX / 2 - metrics.horizontalAdvance("N") / 2, axisRow,
                      metrics.horizontalAdvance("N"), metrics.height());
    QImage alone(size, QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        AxisTextPainter painter(alone, font);
        painter.text(lastColumn + g.marginX / 2, axisRow, TextAlign::Center, "N");
    }
    const QRect labels(title.left() - 1, axisRow + 5, size.width() - title.left() + 1, metrics.height());
    for (int y = labels.top(); y <= labels.bottom(); ++y)
        for (int x = labels.left(); x <= labels.right(); ++x)
            EXPECT_EQ(titled.pixel(x, y), alone.pixel(x, y)) << x << "," << y;
    // Without a title the label 10000 would stand there.
    EXPECT_TRUE(anyDark(bare, labels));
}

// Pointer and resize helpers for the redraw settings.
class RedrawSettingsTest : public PlotFixture {
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        ASSERT_TRUE(runToEnd(GraphKind::Nx, withDefaults([](GraphParams& p) { p.nxNMax = 2000.0; })));
    }
    void turn(bool resize, bool atOnce)
    {
        WindowDisplaySettings w;
        w.redrawAfterResize = resize;
        w.redrawAtOnce = atOnce;
        m_plot->setWindowDisplaySettings(w);
    }
};

TEST_F(RedrawSettingsTest, AResizeRunsTheGraphOnceAfterItHasSettled)
{
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        turn(on, false);
        QSignalSpy started(m_plot.get(), &PlotWidget::runningChanged);
        // A drag through several sizes, each well within the settling time.
        for (int step = 1; step <= 5; ++step) {
            m_plot->resize(600 + 10 * step, 440 + 8 * step);
            QTest::qWait(PlotWidget::kResizeSettleMs / 5);
            EXPECT_EQ(started.count(), 0) << "a run during the resize, step " << step;
        }
        QTest::qWait(PlotWidget::kResizeSettleMs * 3);
        ASSERT_TRUE(waitForRunEnd());
        QCoreApplication::processEvents();
        int runs = 0;
        for (const QList<QVariant>& signal : started)
            runs += signal.at(0).toBool() ? 1 : 0;
        EXPECT_EQ(runs, on ? 1 : 0);
        if (on) {
            // The run drew the graph at the last size.
            EXPECT_EQ(m_plot->size(), QSize(650, 480));
            EXPECT_EQ(m_plot->picture().size(), m_plot->size());
            EXPECT_EQ(m_plot->graphKind(), GraphKind::Nx);
        }
    }
}

TEST_F(RedrawSettingsTest, BackForwardAndABandRunTheGraphAtOnce)
{
    // A second run, so that there is somewhere to go back to.
    ASSERT_TRUE(runToEnd(GraphKind::Nx, withDefaults([](GraphParams& p) {
                             p.nxNMax = 2000.0;
                             p.nxA = 3.5;
                         })));
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        turn(false, on);
        QSignalSpy started(m_plot.get(), &PlotWidget::runningChanged);
        ASSERT_TRUE(m_state.canBack());
        m_state.back();
        m_plot->historyStepped();
        EXPECT_EQ(m_plot->isRunning() || started.count() > 0, on);
        ASSERT_TRUE(waitForRunEnd());
        if (on) {
            EXPECT_TRUE(sameBits(m_plot->runParams(), m_state.params()));
        }

        // A band over the middle of the plot area.
        started.clear();
        const GraphParams before = m_state.params();
        QTest::mousePress(m_plot.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
        QTest::mouseMove(m_plot.get(), QPoint(400, 300));
        QTest::mouseRelease(m_plot.get(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
        EXPECT_FALSE(sameBits(m_state.params(), before));
        EXPECT_EQ(m_plot->isRunning() || started.count() > 0, on);
        ASSERT_TRUE(waitForRunEnd());
        if (on) {
            EXPECT_TRUE(sameBits(m_plot->runParams(), m_state.params()));
        } else
            EXPECT_FALSE(m_plot->rubberBand().isEmpty());  // the band stays until the next run

        // Forward again after the run the band started (or back to where
        // the history is when it did not run).
        started.clear();
        if (m_state.canForward()) {
            m_state.forward();
            m_plot->historyStepped();
            EXPECT_EQ(m_plot->isRunning() || started.count() > 0, on);
            ASSERT_TRUE(waitForRunEnd());
        }
    }
}

// The dialog's four check boxes show the settings it opens with and give
// back what the user leaves checked, each on its own.
TEST(PlotOptionsDialog, EachCheckBoxShowsAndSetsItsOwnSetting)
{
    // Each box sets a switch of the runs' settings or one of the window's.
    const struct {
        const char* box;
        bool DisplaySettings::*display;
        bool WindowDisplaySettings::*window;
    } boxes[] = {
        {"clipToPlot", &DisplaySettings::clipToPlot, nullptr},
        {"roundTicks", &DisplaySettings::roundTicks, nullptr},
        {"redrawAfterResize", nullptr, &WindowDisplaySettings::redrawAfterResize},
        {"redrawAtOnce", nullptr, &WindowDisplaySettings::redrawAtOnce},
    };
    auto turnOn = [](const auto& b, DisplaySettings* display, WindowDisplaySettings* window) {
        if (b.display)
            display->*b.display = true;
        else
            window->*b.window = true;
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        DisplaySettings opened;
        WindowDisplaySettings openedWindow;
        turnOn(b, &opened, &openedWindow);
        DisplaySettingsDialog dialog(opened, openedWindow);
        for (const auto& other : boxes) {
            auto* check = dialog.findChild<QCheckBox*>(QString::fromLatin1(other.box));
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->isChecked(), &other == &b) << other.box;
        }
        dialog.findChild<QCheckBox*>(QString::fromLatin1(b.box))->setChecked(false);
        dialog.accept();
        EXPECT_EQ(dialog.settings(), DisplaySettings{});
        EXPECT_EQ(dialog.windowDisplaySettings(), WindowDisplaySettings{});
    }
    DisplaySettingsDialog dialog{DisplaySettings{}};
    for (const auto& b : boxes)
        dialog.findChild<QCheckBox*>(QString::fromLatin1(b.box))->setChecked(true);
    dialog.accept();
    DisplaySettings all;
    WindowDisplaySettings allWindow;
    for (const auto& b : boxes)
        turnOn(b, &all, &allWindow);
    EXPECT_EQ(dialog.settings(), all);
    EXPECT_EQ(dialog.windowDisplaySettings(), allWindow);
}

}  // namespace
