// The wheel and the keys over the plot widget after a run: each notch or key
// moves the shown graph's ranges, makes the result the current set and runs
// the same graph again at once; a zoom in refused at the limit of double
// precision says so in a message instead.
//
// The ranges here are sums of powers of two and the wheel turns at the plot
// area's lower left corner, whose world point is exactly the lower ends of
// the ranges, so every expected range below is worked out by hand. The a step
// is one pixel column of the new a range: its width over the plot area's
// columns, from the fixture's geometry for an X range up to 1 ("1.0").
//
// Every name here holds "Run", as every test that starts runs does.

#include "params_testing.h"
#include "plot_fixture.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

using Field = ParamField;

const QString kPrecisionMessage = QString::fromUtf8("これ以上拡大できません (倍精度の限界)");

class PlotNavigation : public PlotFixture {
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        m_started = std::make_unique<QSignalSpy>(m_plot.get(), &PlotWidget::runningChanged);
        m_messages = std::make_unique<QSignalSpy>(m_plot.get(), &PlotWidget::message);
    }

    void TearDown() override
    {
        if (m_plot->isRunning())
            stopAndWait();
        PlotFixture::TearDown();
    }

    // Runs kind from params to its end and starts counting from there.
    void runFrom(GraphKind kind, const GraphParams& params)
    {
        m_geom = expectedGeometry(kind, params, "1.0");
        ASSERT_TRUE(runToEnd(kind, params));
        m_started->clear();
        m_messages->clear();
        m_historyBefore = m_state.history().size();
    }

    // Runs started since runFrom.
    int runsStarted() const
    {
        int count = 0;
        for (const QList<QVariant>& args : *m_started)
            count += args.at(0).toBool() ? 1 : 0;
        return count;
    }

    void wheel(QPoint at, int delta)
    {
        QWheelEvent event(QPointF(at), QPointF(m_plot->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_plot.get(), &event);
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_plot.get(), static_cast<Qt::Key>(key), modifiers);
    }

    QPoint lowerLeft() const { return QPoint(m_geom.marginX, m_plot->height() - m_geom.marginY); }
    int columns() const { return m_plot->width() - 2 * m_geom.marginX; }

    std::unique_ptr<QSignalSpy> m_started;
    std::unique_ptr<QSignalSpy> m_messages;
    PlotGeometry m_geom;
    int m_historyBefore = 0;
};

TEST_F(PlotNavigation, WheelNotchAtTheLowerLeftCornerZoomsAndRunsAgain)
{
    const Field axXMin = &GraphParams::axDispXMin;
    const Field axXMax = &GraphParams::axDispXMax;
    const Field aMin = &GraphParams::axAMin;
    const Field aMax = &GraphParams::axAMax;
    const Field nxXMin = &GraphParams::nxDispXMin;
    const Field nxXMax = &GraphParams::nxDispXMax;
    const GraphParams axStart = with({{axXMin, 0.0}, {axXMax, 1.0}, {aMin, 3.5}, {aMax, 3.75}});
    const GraphParams nxStart = with({{nxXMin, 0.0}, {nxXMax, 1.0}});
    struct Case {
        const char* name;
        GraphKind kind;
        GraphParams start;
        int delta;
        bool runs;
        GraphParams expected;
        double aWidth;  // a-X: the new a range's width, for the step
    };
    const Case cases[] = {
        // About (3.5, 0): everything from there halves.
        {"a-X forward", GraphKind::Ax, axStart, 120, true,
         with({{axXMin, 0.0}, {axXMax, 0.5}, {aMin, 3.5}, {aMax, 3.625}}), 0.125},
        // X 0 .. 2 held at 1; a 3.5 .. 4.
        {"a-X backward", GraphKind::Ax, axStart, -120, true,
         with({{axXMin, 0.0}, {axXMax, 1.0}, {aMin, 3.5}, {aMax, 4.0}}), 0.5},
        // Two notches in one event: a quarter.
        {"a-X two notches forward", GraphKind::Ax, axStart, 240, true,
         with({{axXMin, 0.0}, {axXMax, 0.25}, {aMin, 3.5}, {aMax, 3.5625}}), 0.0625},
        {"N-X forward", GraphKind::Nx, nxStart, 120, true, with({{nxXMin, 0.0}, {nxXMax, 0.5}}), 0.0},
        // Already the whole X range: nothing to run.
        {"N-X backward", GraphKind::Nx, nxStart, -120, false, nxStart, 0.0},
        // Less than a notch is kept for later.
        {"a-X half a notch", GraphKind::Ax, axStart, 60, false, axStart, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runFrom(c.kind, c.start);
        wheel(lowerLeft(), c.delta);
        GraphParams expected = c.expected;
        if (c.kind == GraphKind::Ax && c.runs)
            expected.axAStep = c.aWidth / columns();
        expectSameSet(m_state.params(), expected);
        EXPECT_EQ(runsStarted(), c.runs ? 1 : 0);
        EXPECT_EQ(m_plot->isRunning(), c.runs);
        EXPECT_EQ(m_plot->graphKind(), c.kind);
        // The run recorded its set, once.
        EXPECT_EQ(m_state.history().size(), m_historyBefore + (c.runs ? 1 : 0));
        if (c.runs)
            expectSameSet(m_state.history().snapshot(m_state.history().size() - 1), expected);
        EXPECT_EQ(m_messages->count(), 0);
        ASSERT_TRUE(waitForRunEnd());
    }
}

TEST_F(PlotNavigation, HalfNotchesAddUpToARun)
{
    runFrom(GraphKind::Nx, with({{&GraphParams::nxDispXMin, 0.0}, {&GraphParams::nxDispXMax, 1.0}}));
    wheel(lowerLeft(), 60);
    EXPECT_EQ(runsStarted(), 0);
    wheel(lowerLeft(), 60);
    EXPECT_EQ(runsStarted(), 1);
    EXPECT_EQ(m_state.params().nxDispXMax, 0.5);
}

// Inside the plot area the world point under the pointer keeps its share of
// each range: the same pixel shows the same point after the zoom.
TEST_F(PlotNavigation, WheelKeepsThePointUnderThePointerAndRuns)
{
    const GraphParams start = with({{&GraphParams::axDispXMin, 0.0},
                                    {&GraphParams::axDispXMax, 1.0},
                                    {&GraphParams::axAMin, 3.5},
                                    {&GraphParams::axAMax, 3.75}});
    runFrom(GraphKind::Ax, start);
    const QPoint at(m_geom.marginX + 137, m_plot->height() - m_geom.marginY - 91);
    const double a = double(at.x() - m_geom.marginX) / m_geom.scaleX + m_geom.originX;
    const double x = double(m_plot->height() - at.y() - m_geom.marginY) / m_geom.scaleY + m_geom.originY;
    wheel(at, 120);
    ASSERT_EQ(runsStarted(), 1);
    const GraphParams& p = m_state.params();
    EXPECT_NEAR(p.axAMax - p.axAMin, 0.125, 1e-12);
    EXPECT_NEAR(p.axDispXMax - p.axDispXMin, 0.5, 1e-12);
    EXPECT_NEAR((a - p.axAMin) / (p.axAMax - p.axAMin), (a - 3.5) / 0.25, 1e-12);
    EXPECT_NEAR((x - p.axDispXMin) / (p.axDispXMax - p.axDispXMin), x, 1e-12);
}

TEST_F(PlotNavigation, WheelDuringARunStopsItAndRunsTheZoom)
{
    // Hours to finish: only a stop ends the first run.
    GraphParams start = with({{&GraphParams::axDispXMin, 0.0},
                              {&GraphParams::axDispXMax, 1.0},
                              {&GraphParams::axAMin, 3.5},
                              {&GraphParams::axAMax, 3.75}});
    start.axNMax = 1e15;
    m_geom = expectedGeometry(GraphKind::Ax, start, "1.0");
    m_state.setParams(start);
    m_plot->startRun(GraphKind::Ax);
    const int historyBefore = m_state.history().size();
    wheel(lowerLeft(), 120);
    EXPECT_TRUE(m_plot->isRunning());
    EXPECT_EQ(m_state.params().axAMax, 3.625);
    EXPECT_EQ(m_state.history().size(), historyBefore + 1);
    EXPECT_EQ(m_state.history().snapshot(historyBefore).axAMax, 3.625);
}

TEST_F(PlotNavigation, KeysPanAndZoomAndRunAgain)
{
    const Field axXMin = &GraphParams::axDispXMin;
    const Field axXMax = &GraphParams::axDispXMax;
    const Field aMin = &GraphParams::axAMin;
    const Field aMax = &GraphParams::axAMax;
    const Field nxXMin = &GraphParams::nxDispXMin;
    const Field nxXMax = &GraphParams::nxDispXMax;
    // a 3.5 .. 3.75 (quarter 0.0625, centre 3.625), X 0.25 .. 0.75 (quarter
    // 0.125, centre 0.5).
    const GraphParams ax = with({{axXMin, 0.25}, {axXMax, 0.75}, {aMin, 3.5}, {aMax, 3.75}});
    const GraphParams nx = with({{nxXMin, 0.25}, {nxXMax, 0.75}});
    const auto axSet = [&](double x0, double x1, double a0, double a1) {
        return with({{axXMin, x0}, {axXMax, x1}, {aMin, a0}, {aMax, a1}});
    };
    struct Case {
        const char* name;
        GraphKind kind;
        GraphParams start;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool runs;
        GraphParams expected;  // a step: as expected, or one pixel column
        bool stepIsOneColumn;
    };
    const Case cases[] = {
        {"a-X Right", GraphKind::Ax, ax, Qt::Key_Right, Qt::NoModifier, true, axSet(0.25, 0.75, 3.5625, 3.8125), false},
        {"a-X Left", GraphKind::Ax, ax, Qt::Key_Left, Qt::NoModifier, true, axSet(0.25, 0.75, 3.4375, 3.6875), false},
        {"a-X Up", GraphKind::Ax, ax, Qt::Key_Up, Qt::NoModifier, true, axSet(0.375, 0.875, 3.5, 3.75), false},
        {"a-X Down", GraphKind::Ax, ax, Qt::Key_Down, Qt::NoModifier, true, axSet(0.125, 0.625, 3.5, 3.75), false},
        // Down from 0.0625 .. 0.5625 passes 0: back to 0 .. 0.5.
        {"a-X Down held at 0", GraphKind::Ax, axSet(0.0625, 0.5625, 3.5, 3.75), Qt::Key_Down, Qt::NoModifier, true,
         axSet(0.0, 0.5, 3.5, 3.75), false},
        {"a-X Up at 1", GraphKind::Ax, axSet(0.5, 1.0, 3.5, 3.75), Qt::Key_Up, Qt::NoModifier, false,
         axSet(0.5, 1.0, 3.5, 3.75), false},
        {"a-X +", GraphKind::Ax, ax, Qt::Key_Plus, Qt::NoModifier, true, axSet(0.375, 0.625, 3.5625, 3.6875), true},
        {"a-X =", GraphKind::Ax, ax, Qt::Key_Equal, Qt::NoModifier, true, axSet(0.375, 0.625, 3.5625, 3.6875), true},
        {"a-X keypad +", GraphKind::Ax, ax, Qt::Key_Plus, Qt::KeypadModifier, true, axSet(0.375, 0.625, 3.5625, 3.6875),
         true},
        {"a-X -", GraphKind::Ax, ax, Qt::Key_Minus, Qt::NoModifier, true, axSet(0.0, 1.0, 3.375, 3.875), true},
        {"a-X keypad -", GraphKind::Ax, ax, Qt::Key_Minus, Qt::KeypadModifier, true, axSet(0.0, 1.0, 3.375, 3.875),
         true},
        // Back and forward belong to the window.
        {"a-X Alt+Left", GraphKind::Ax, ax, Qt::Key_Left, Qt::AltModifier, false, ax, false},
        {"a-X Alt+Right", GraphKind::Ax, ax, Qt::Key_Right, Qt::AltModifier, false, ax, false},
        {"N-X Up", GraphKind::Nx, nx, Qt::Key_Up, Qt::NoModifier, true, with({{nxXMin, 0.375}, {nxXMax, 0.875}}),
         false},
        {"N-X -", GraphKind::Nx, nx, Qt::Key_Minus, Qt::NoModifier, true, with({{nxXMin, 0.0}, {nxXMax, 1.0}}), false},
        // n's range is the run's own count of points.
        {"N-X Right", GraphKind::Nx, nx, Qt::Key_Right, Qt::NoModifier, false, nx, false},
        {"N-X Left", GraphKind::Nx, nx, Qt::Key_Left, Qt::NoModifier, false, nx, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(runToEnd(c.kind, c.start));
        const int historyBefore = m_state.history().size();
        m_started->clear();
        key(c.key, c.modifiers);
        GraphParams expected = c.expected;
        if (c.stepIsOneColumn) {
            // Whatever the plot area's width w, the step is (aMax - aMin) / w
            // for a whole w: the a range's width over the step is that w.
            const double w = (m_state.params().axAMax - m_state.params().axAMin) / m_state.params().axAStep;
            EXPECT_NEAR(w, std::round(w), 1e-6);
            EXPECT_GT(w, 400.0);
            expected.axAStep = m_state.params().axAStep;
        }
        expectSameSet(m_state.params(), expected);
        EXPECT_EQ(runsStarted(), c.runs ? 1 : 0);
        EXPECT_EQ(m_state.history().size(), historyBefore + (c.runs ? 1 : 0));
        ASSERT_TRUE(waitForRunEnd());
    }
}

TEST_F(PlotNavigation, EscapeStopsARun)
{
    m_state.setParams(withDefaults([](GraphParams& p) { p.axNMax = 1e15; }));  // hours to finish
    m_plot->startRun(GraphKind::Ax);
    ASSERT_TRUE(m_plot->isRunning());
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitForRunEnd());
    EXPECT_TRUE(sameBits(m_state.params(), withDefaults([](GraphParams& p) { p.axNMax = 1e15; })));
}

// X 0.5 .. 0.5 + 2^-94 (5.0e-29, digits beyond the double 0.5) halved would
// be narrower than 1e-28 of 0.5.
TEST_F(PlotNavigation, ZoomInAtThePrecisionLimitSaysSoAndDoesNotRun)
{
    GraphParams start = with({{&GraphParams::nxDispXMin, 0.5}});
    start.nxDispXMax = DeepNumber(0.5, std::ldexp(1.0, -94));
    ASSERT_TRUE(runToEnd(GraphKind::Nx, start));
    m_started->clear();
    const int historyBefore = m_state.history().size();
    const QPoint middle(m_plot->width() / 2, m_plot->height() / 2);
    const struct {
        const char* name;
        std::function<void()> act;
    } zooms[] = {
        {"wheel", [&] { wheel(middle, 120); }},
        {"+", [&] { key(Qt::Key_Plus); }},
    };
    for (const auto& z : zooms) {
        SCOPED_TRACE(z.name);
        m_messages->clear();
        z.act();
        ASSERT_EQ(m_messages->count(), 1);
        EXPECT_EQ(m_messages->at(0).at(0).toString(), kPrecisionMessage);
        EXPECT_TRUE(sameBits(m_state.params(), start));
        EXPECT_EQ(runsStarted(), 0);
        EXPECT_EQ(m_state.history().size(), historyBefore);
    }
    // Out is still allowed: about the centre 0.5 + 2^-95, each end twice as
    // far from it, the digits kept beside the double 0.5.
    key(Qt::Key_Minus);
    EXPECT_EQ(runsStarted(), 1);
    EXPECT_TRUE(sameDeepValue(m_state.params().nxDispXMin, DeepNumber(0.5, -std::ldexp(1.0, -95))));
    EXPECT_TRUE(sameDeepValue(m_state.params().nxDispXMax, DeepNumber(0.5, 3 * std::ldexp(1.0, -95))));
}

}  // namespace
