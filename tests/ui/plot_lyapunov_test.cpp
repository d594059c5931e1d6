// The Lyapunov exponent over the a-X graph: its scale on the right edge and
// the dotted zero line, drawn with the axes; the red curve the window shows
// over the canvas and puts into the picture it saves and prints; the
// exponent under the pointer for the fourth pane.
//
// The scale's cases use a geometry chosen by hand: margins 40 and 32 on a
// 1000 x 600 canvas, a plot area 536 rows high, so that lambda = -3, -2, ...,
// +1 sit 134 rows apart at rows 568, 434, 300, 166 and 32, and the scale's
// line at column 1000 - 3 * 40 / 4 = 970.
//
// The runs' exponents come from a straightforward loop written out here:
// the mean of ln |a (1 - 2 x[n])| over the iterates n = 1 .. n max - 1.
//
// Names of tests that start runs hold "Run": the ThreadSanitizer pass picks
// them by that.

#include "engine/canvas/lyapunov_curve.h"
#include "engine/canvas/run_start.h"
#include "engine/frame/graph_axes.h"
#include "plot_fixture.h"
#include "plot_reference.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalSpy>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kDot = 0xFF808080u;
constexpr DisplaySettings kExponent{0, Shading::Points, true};

constexpr int kW = 1000;
constexpr int kH = 600;
constexpr int kMarginX = 40;
constexpr int kMarginY = 32;
constexpr int kScaleCol = 970;
constexpr int kZeroRow = 166;

struct ScaleTick {
    int row;
    const char* label;
};
const ScaleTick kScaleTicks[] = {{568, "-3"}, {434, "-2"}, {300, "-1"}, {166, "0"}, {32, "1"}};

PlotGeometry handGeometry()
{
    PlotGeometry g;
    g.marginX = kMarginX;
    g.marginY = kMarginY;
    return g;
}

int redPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == kRed;
    return n;
}

// The exponent of the orbit of a from x0 with n max points, as the mean of
// ln |a (1 - 2 x[n])| over n = 1 .. points - 1 (x[0] never counts).
double referenceExponent(double a, double x0, double nMax)
{
    double x = x0;
    double sum = 0.0;
    long long terms = 0;
    for (double n = 0.0; n < nMax; n = n + 1.0) {
        if (n >= 1.0) {
            sum += std::log(std::fabs(a * (1.0 - 2.0 * x)));
            ++terms;
        }
        x = ((1.0 - x) * x) * a;
    }
    return terms == 0 ? std::nan("") : sum / static_cast<double>(terms);
}

// The exponent of the first orbit of each pixel column, by column.
std::map<int, double> referenceColumns(const GraphParams& p, const PlotGeometry& g)
{
    std::map<int, double> columns;
    for (double a = p.axAMin; a < p.axAMax; a = a + p.axAStep) {
        const int col = static_cast<int>((a - g.originX) * g.scaleX) + g.marginX;
        if (!columns.count(col))
            columns[col] = referenceExponent(a, p.axX0, p.axNMax);
    }
    return columns;
}

// The row of lambda on the scale of a canvas canvasH high: bottom row for -3
// and below, top row for +1 and above.
int rowOnScale(const PlotGeometry& g, int canvasH, double lambda)
{
    const int plotH = canvasH - 2 * g.marginY;
    const double clamped = std::clamp(lambda, -3.0, 1.0);
    return canvasH - g.marginY - static_cast<int>((clamped + 3.0) * (plotH / 4.0));
}

std::string readoutText(double lambda)
{
    char text[64];
    std::snprintf(text, sizeof text, "λ %.4f", lambda);
    return text;
}

class PlotLyapunovRuns : public PlotFixture {
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        m_lyapunovSpy = std::make_unique<QSignalSpy>(m_plot.get(), &PlotWidget::lyapunovReadoutChanged);
    }
    void TearDown() override
    {
        m_lyapunovSpy.reset();
        PlotFixture::TearDown();
    }

    void movePointer(QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(m_plot->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(m_plot.get(), &move);
    }

    // The fourth pane's text as last sent; "(none sent)" before any.
    std::string lastLyapunovText() const
    {
        return m_lyapunovSpy->isEmpty() ? "(none sent)" : m_lyapunovSpy->last().at(0).toString().toStdString();
    }

    std::unique_ptr<QSignalSpy> m_lyapunovSpy;
};

}  // namespace

TEST(PlotLyapunovScale, MirrorsTheVerticalAxisOnTheRightEdge)
{
    QImage canvas(kW, kH, QImage::Format_RGB32);
    canvas.fill(kWhite);
    drawLyapunovScale(canvas, QApplication::font(), handGeometry());
    const QFontMetrics metrics(QApplication::font());
    const int zeroW = metrics.horizontalAdvance(QLatin1Char('0'));
    const int textH = metrics.height();

    for (int row = kScaleTicks[4].row + 1; row <= kScaleTicks[0].row; ++row)
        EXPECT_EQ(canvas.pixel(kScaleCol, row), kBlack) << "the scale's line, row " << row;
    for (const ScaleTick& tick : kScaleTicks) {
        SCOPED_TRACE(tick.label);
        for (int col = kScaleCol - 4; col <= kScaleCol; ++col)
            EXPECT_EQ(canvas.pixel(col, tick.row), kBlack) << "tick, column " << col;
        EXPECT_NE(canvas.pixel(kScaleCol - 5, tick.row), kBlack) << "a tick is 5 pixels long";
        // The label starts one "0" right of the line, its box centred on the
        // tick's row.
        const int top = tick.row - textH / 2;
        EXPECT_FALSE(anyDark(canvas, QRect(kScaleCol + 1, top, zeroW - 1, textH)));
        EXPECT_TRUE(anyDark(canvas, QRect(kScaleCol + zeroW, top, metrics.horizontalAdvance(tick.label), textH)));
    }
    EXPECT_TRUE(anyDark(canvas, QRect(kW - kMarginX, kScaleTicks[4].row - 2 * textH, kMarginX, textH)))
        << "the title above the scale";

    // The zero line: grey dots on every other pixel across the plot area.
    for (int col = kMarginX; col <= kW - kMarginX; ++col)
        EXPECT_EQ(canvas.pixel(col, kZeroRow), (col - kMarginX) % 2 == 0 ? kDot : kWhite) << "column " << col;
    // Nothing else: the plot area and the left margin stay white.
    EXPECT_TRUE(allPixels(canvas, QRect(0, 0, kScaleCol - 4, kZeroRow), kWhite));
    EXPECT_TRUE(allPixels(canvas, QRect(0, kZeroRow + 1, kScaleCol - 4, kH - kZeroRow - 1), kWhite));
}

// The run's preparation draws the scale only for an a-X run that shows the
// exponent, and only in the right margin and on the zero row; every other
// setting leaves the frame as it was.
TEST(PlotLyapunovScale, PreparationDrawsItOnlyForTheAxGraphWithTheExponent)
{
    const QFont font = QApplication::font();
    auto prepared = [&](GraphKind kind, const DisplaySettings* display) {
        QImage canvas(640, 480, QImage::Format_RGB32);
        const RunRequest request = display ? prepareRun(canvas, font, kind, kDefaultGraphParams, *display)
                                           : prepareRun(canvas, font, kind, kDefaultGraphParams);
        EXPECT_EQ(request.display, display ? *display : DisplaySettings{});
        return std::make_pair(canvas, request.geometry);
    };
    const DisplaySettings density{7, Shading::Density, false};
    for (GraphKind kind : {GraphKind::Nx, GraphKind::Ax}) {
        const QImage plain = prepared(kind, nullptr).first;
        EXPECT_EQ(prepared(kind, &density).first, plain);
        if (kind == GraphKind::Nx) {
            EXPECT_EQ(prepared(kind, &kExponent).first, plain) << "no exponent in the N-X graph";
        }
    }
    const QImage plain = prepared(GraphKind::Ax, nullptr).first;
    const auto [withScale, g] = prepared(GraphKind::Ax, &kExponent);
    const int zeroRow = rowOnScale(g, 480, 0.0);
    int changed = 0;
    for (int row = 0; row < 480; ++row)
        for (int col = 0; col < 640; ++col)
            if (withScale.pixel(col, row) != plain.pixel(col, row)) {
                ++changed;
                EXPECT_TRUE(row == zeroRow || col >= 640 - g.marginX - 5) << col << "," << row;
            }
    EXPECT_GT(changed, 0);
}

// The window shows the red curve over the canvas; the picture saving and
// printing take has it too, and differs from the same run without the
// exponent only by the curve, the scale and the zero line. The curve
// passes through the row of each column's first orbit's exponent.
TEST_F(PlotLyapunovRuns, RunShowsTheCurveInTheWindowAndThePicture)
{
    const GraphParams p = kDefaultGraphParams;
    ASSERT_TRUE(runToEnd(GraphKind::Ax, p));
    const QImage without = m_plot->picture();
    EXPECT_EQ(redPixels(without), 0);

    m_plot->setDisplaySettings(kExponent);
    ASSERT_TRUE(runToEnd(GraphKind::Ax, p));
    const QImage picture = m_plot->picture();
    const PlotGeometry g = expectedGeometry(GraphKind::Ax, p, "1.0");
    const std::map<int, double> columns = referenceColumns(p, g);
    ASSERT_GT(columns.size(), 300u) << "the reference itself";
    for (const auto& [col, lambda] : columns)
        EXPECT_EQ(picture.pixel(col, rowOnScale(g, 480, lambda)), kRed) << "column " << col << ", lambda " << lambda;

    const int zeroRow = rowOnScale(g, 480, 0.0);
    for (int row = 0; row < 480; ++row)
        for (int col = 0; col < 640; ++col)
            if (picture.pixel(col, row) != without.pixel(col, row) && picture.pixel(col, row) != kRed) {
                EXPECT_TRUE(row == zeroRow || col >= 640 - g.marginX - 5) << col << "," << row;
            }

    EXPECT_EQ(shown(), picture);
    // The canvas does not hold the curve: a repaint from it draws the curve
    // anew.
    m_plot->redraw();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), picture);

    // A resize takes the curve away with the picture.
    showAtSize(600, 440);
    ASSERT_EQ(m_plot->size(), QSize(600, 440));
    EXPECT_EQ(redPixels(m_plot->picture()), 0);
    EXPECT_EQ(redPixels(shown()), 0);
}

// The fourth pane follows the column under the pointer while the graph shown
// is an a-X run with the exponent -- where no orbit falls in the column, the
// exponent the curve shows there, that of the nearest column with an orbit
// (the left of two as near) -- and is emptied by a graph without it.
TEST_F(PlotLyapunovRuns, ReadoutFollowsThePointerInARunWithTheExponent)
{
    const GraphParams p = kDefaultGraphParams;
    m_plot->setDisplaySettings(kExponent);
    ASSERT_TRUE(runToEnd(GraphKind::Ax, p));
    const PlotGeometry g = expectedGeometry(GraphKind::Ax, p, "1.0");
    const std::map<int, double> columns = referenceColumns(p, g);
    ASSERT_FALSE(columns.empty()) << "the reference itself";
    auto shownAt = [&columns](int col) {
        for (int step = 0;; ++step)
            for (int candidate : {col - step, col + step})
                if (const auto found = columns.find(candidate); found != columns.end())
                    return found->second;
    };
    const int row = 480 / 2;
    int own = 0;
    int nearest = 0;
    for (int col = g.marginX; col <= 640 - g.marginX; col += 7) {
        movePointer(QPoint(col, row));
        EXPECT_EQ(lastLyapunovText(), readoutText(shownAt(col))) << "column " << col;
        ++(columns.count(col) ? own : nearest);
    }
    EXPECT_GT(own, 10);
    EXPECT_GT(nearest, 0) << "the reference has columns without an orbit";

    ASSERT_TRUE(runToEnd(GraphKind::Nx, p));
    EXPECT_EQ(lastLyapunovText(), "") << "the N-X graph has no exponent";
    movePointer(QPoint(200, row));
    EXPECT_EQ(lastLyapunovText(), "");

    ASSERT_TRUE(runToEnd(GraphKind::Ax, p));
    movePointer(QPoint(200, row));
    EXPECT_NE(lastLyapunovText(), "");
    m_plot->setDisplaySettings(DisplaySettings{});
    ASSERT_TRUE(runToEnd(GraphKind::Ax, p));
    movePointer(QPoint(200, row));
    EXPECT_EQ(lastLyapunovText(), "") << "an a-X run without the exponent";
}
