/*
 * Works out a plot's margins from the widths of its labels, then draws both axes onto a canvas,
 * with ticks, labels and titles, using the geometry that layout produced. prepareRun fixes the
 * order: it whitens the canvas, derives the axes from the set, lays out the plot, then draws the
 * axes and, in an a-X graph with the Lyapunov display on, the Lyapunov scale. The geometry it
 * returns in the request is the one used for drawing, so the run and the axes map world points to
 * the same pixels. readoutFormatsOf builds the status bar formats from the same ranges.
 */
#include "engine/graph_axes.h"

#include "engine/axis_drawing.h"
#include "engine/canvas_image.h"
#include "engine/lyapunov_curve.h"
#include "engine/tick_step.h"
#include "engine/value_format.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

QString textOf(const std::string& text)
{
    // The explicit length means the whole string is converted, including any embedded zero bytes.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An axis's ticks and the printf format of their labels: round ticks with
// their own decimals, or the default ticks in the range's own format.
struct AxisTicks {
    std::vector<double> values;
    std::string format;
};

// whole asks the round ticks to fall on whole numbers. A negative decimals count, which the
// default ticks always leave, selects the range's own format instead of a fixed "%.Nlf".
AxisTicks axisTicks(double lo, double hi, bool round, bool whole)
{
    AxisTicks ticks;
    int decimals = -1;
    if (round) {
        RoundTicks r = roundTickValues(lo, hi, whole);
        ticks.values = std::move(r.values);
        decimals = r.decimals;
    } else {
        ticks.values = tickValues(lo, hi);
    }
    if (decimals >= 0)
        ticks.format = "%." + std::to_string(decimals) + "lf";
    else
        buildValueFormat(hi, lo, ticks.format, 0);
    return ticks;
}

// Whether a label's box may be drawn with round ticks: inside the canvas and
// clear of the axis title's box.
bool labelFits(const QRect& label, const QSize& canvas, const QRect& title)
{
    // The label must lie wholly inside the canvas and must not touch the title's box.
    return QRect(QPoint(0, 0), canvas).contains(label) && !label.intersects(title);
}

}  // namespace

TickStyle tickStyleOf(GraphKind kind, const DisplaySettings& display)
{
    // Whole horizontal ticks are used only in the N-X graph with round ticks, where the horizontal
    // axis counts n.
    return {display.roundTicks, display.roundTicks && kind == GraphKind::Nx};
}

GraphAxes axesOf(GraphKind kind, const GraphParams& p)
{
    if (kind == GraphKind::Nx)
        return {0.0, p.nxNMax, "N", p.nxDispXMin, p.nxDispXMax, "X"};
    return {p.axAMin, p.axAMax, "a", p.axDispXMin, p.axDispXMax, "X"};
}

PlotGeometry layOutPlot(const QFont& font, QSize canvas, const GraphAxes& axes, TickStyle ticks)
{
    const QFontMetrics metrics(font);
    PlotGeometry g;
    // A text's height is the font's, whatever the text.
    g.marginY = 2 * metrics.height();
    std::string format;
    buildValueFormat(axes.vMax, axes.vMin, format, 0);
    // The left margin is twice the width of the top X value in the range's format, widened below
    // to fit the widest round-tick label.
    g.marginX = 2 * metrics.horizontalAdvance(textOf(formatValue(format, axes.vMax)));
    if (ticks.round) {
        const AxisTicks vertical = axisTicks(axes.vMin, axes.vMax, true, false);
        for (double t : vertical.values)
            g.marginX = std::max(g.marginX, 2 * metrics.horizontalAdvance(textOf(formatValue(vertical.format, t))));
    }
    setScales(g, canvas.width(), canvas.height(), axes.hMax, axes.hMin, axes.vMax, axes.vMin);
    return g;
}

void drawAxes(QImage& canvas, const QFont& font, const PlotGeometry& g, const GraphAxes& axes, TickStyle style)
{
    if (canvas.isNull())
        return;
    AxisTextPainter painter(canvas, font);
    const int W = canvas.width();
    const int H = canvas.height();
    // An infinite scale marks a flat axis: it then spans the margins, and every tick is drawn at
    // its start.
    const bool flatH = std::isinf(g.scaleX);
    const bool flatV = std::isinf(g.scaleY);
    auto columnOf = [&](double t) {
        int px;
        int py;
        // Only the column is used; the world Y of 0.0 is arbitrary.
        worldToPixel(g, H, t, 0.0, &px, &py);
        return px;
    };
    auto rowOf = [&](double t) {
        int px;
        int py;
        worldToPixel(g, H, 0.0, t, &px, &py);
        return py;
    };

    // Horizontal axis.
    const int px0 = flatH ? g.marginX : columnOf(axes.hMin);
    const int px1 = flatH ? W - g.marginX : columnOf(axes.hMax);
    // The horizontal axis sits three quarters of the bottom margin above the canvas bottom.
    const int axisRow = H - (3 * g.marginY) / 4;
    drawHorizontalLine(canvas, px0, px1, axisRow);
    const QSize hTitle = painter.extent(axes.hTitle);
    // The title box is centred half a margin to the right of the axis end, where the title is
    // drawn at the end.
    const QRect hTitleBox(px1 + g.marginX / 2 - hTitle.width() / 2, axisRow, hTitle.width(), hTitle.height());
    const AxisTicks hTicks = axisTicks(axes.hMin, axes.hMax, style.round, style.wholeHorizontal);
    for (double t : hTicks.values) {
        const int px = flatH ? g.marginX : columnOf(t);
        drawVerticalLine(canvas, px, axisRow, axisRow - 5);
        const std::string label = formatValue(hTicks.format, t);
        const QSize size = painter.extent(label);
        // With round ticks, a label that would leave the canvas or cover the title is skipped
        // while its tick mark is kept; default ticks always draw their labels.
        if (style.round && !labelFits(QRect(px - size.width() / 2, axisRow + 5, size.width(), size.height()),
                                      canvas.size(), hTitleBox))
            continue;
        painter.text(px, axisRow + 5, TextAlign::Center, label);
    }
    painter.text(px1 + g.marginX / 2, axisRow, TextAlign::Center, axes.hTitle);

    // Vertical axis.
    const int py0 = flatV ? H - g.marginY : rowOf(axes.vMin);
    const int py1 = flatV ? g.marginY : rowOf(axes.vMax);
    const int axisCol = (3 * g.marginX) / 4;
    drawVerticalLine(canvas, axisCol, py0, py1);
    const QSize zero = painter.extent("0");
    const QSize vTitle = painter.extent(axes.vTitle);
    // The vertical title sits two digit heights above the top of the axis, centred in the left
    // half of the margin.
    const QRect vTitleBox(g.marginX / 2 - vTitle.width() / 2, py1 - 2 * zero.height(), vTitle.width(), vTitle.height());
    const AxisTicks vTicks = axisTicks(axes.vMin, axes.vMax, style.round, false);
    for (double t : vTicks.values) {
        const int py = flatV ? H - g.marginY : rowOf(t);
        drawHorizontalLine(canvas, axisCol, axisCol + 5, py);
        const std::string label = formatValue(vTicks.format, t);
        const QSize size = painter.extent(label);
        // Labels end one digit's width left of the axis and are vertically centred on their tick.
        const int right = axisCol - zero.width();
        const int top = py - zero.height() / 2;
        if (style.round &&
            !labelFits(QRect(right - size.width(), top, size.width(), size.height()), canvas.size(), vTitleBox))
            continue;
        painter.text(right, top, TextAlign::Right, label);
    }
    painter.text(g.marginX / 2, py1 - 2 * zero.height(), TextAlign::Center, axes.vTitle);
}

RunRequest prepareRun(QImage& canvas, const QFont& font, GraphKind kind, const GraphParams& params,
                      const DisplaySettings& display)
{
    whitenCanvas(canvas);
    const GraphAxes axes = axesOf(kind, params);
    RunRequest request;
    request.kind = kind;
    request.params = params;
    const TickStyle ticks = tickStyleOf(kind, display);
    request.geometry = layOutPlot(font, canvas.size(), axes, ticks);
    request.clientH = canvas.height();
    request.clientW = canvas.width();
    request.display = display;
    drawAxes(canvas, font, request.geometry, axes, ticks);
    // The Lyapunov scale is drawn only for the a-X graph.
    if (display.lyapunov && kind == GraphKind::Ax)
        drawLyapunovScale(canvas, font, request.geometry);
    return request;
}

ReadoutFormats readoutFormatsOf(const GraphAxes& axes)
{
    ReadoutFormats formats;
    // Built from the axes' ranges like the labels' formats, but with 2 as the last argument where
    // layout passes 0.
    buildValueFormat(axes.hMax, axes.hMin, formats.horizontal, 2);
    buildValueFormat(axes.vMax, axes.vMin, formats.vertical, 2);
    return formats;
}
