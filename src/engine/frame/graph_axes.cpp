#include "engine/frame/graph_axes.h"

#include "engine/frame/axis_drawing.h"
#include "engine/numbers/tick_step.h"
#include "engine/numbers/value_format.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

QString textOf(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An axis's ticks and the printf format of their labels: round ticks with
// their own decimals, or the default ticks in the range's own format. A deep
// range has the default ticks in double-double whatever the style: its round
// values would be multiples too large for a double to count.
struct AxisTicks {
    std::vector<DeepNumber> values;
    std::string format;
};

AxisTicks axisTicks(DeepNumber lo, DeepNumber hi, bool round, bool whole)
{
    AxisTicks ticks;
    int decimals = -1;
    if (isDeepRange(lo, hi)) {
        ticks.values = deepTickValues(lo, hi);
    } else if (round) {
        const RoundTicks r = roundTickValues(lo, hi, whole);
        ticks.values.assign(r.values.begin(), r.values.end());
        decimals = r.decimals;
    } else {
        const std::vector<double> values = tickValues(lo, hi);
        ticks.values.assign(values.begin(), values.end());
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
    return QRect(QPoint(0, 0), canvas).contains(label) && !label.intersects(title);
}

}  // namespace

TickStyle tickStyleOf(GraphKind kind, const DisplaySettings& display)
{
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
    g.marginX = 2 * metrics.horizontalAdvance(textOf(formatValue(format, axes.vMax)));
    if (isDeepRange(axes.vMin, axes.vMax)) {
        // Room for the widest label left of the axis at 3/4 of the margin
        // and a "0" apart from it, and no more: twice a label of thirty
        // digits would leave the plot area little of the canvas.
        int widest = 0;
        for (DeepNumber t : axisTicks(axes.vMin, axes.vMax, false, false).values)
            widest = std::max(widest, metrics.horizontalAdvance(textOf(formatValue(format, t))));
        widest = std::max(widest, g.marginX / 2);
        g.marginX = (4 * (widest + metrics.horizontalAdvance(QStringLiteral("0"))) + 2) / 3 + 1;
        // A narrow canvas keeps a third of its width for the plot area, and the
        // labels' first digits are cut off at its edge.
        g.marginX = std::min(g.marginX, canvas.width() / 3);
    } else if (ticks.round) {
        const AxisTicks vertical = axisTicks(axes.vMin, axes.vMax, true, false);
        for (DeepNumber t : vertical.values)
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
    const bool flatH = std::isinf(g.scaleX);
    const bool flatV = std::isinf(g.scaleY);
    auto columnOf = [&](DeepNumber t) {
        int px;
        int py;
        deepWorldToPixel(g, H, t, g.originY, &px, &py);
        return px;
    };
    auto rowOf = [&](DeepNumber t) {
        int px;
        int py;
        deepWorldToPixel(g, H, g.originX, t, &px, &py);
        return py;
    };

    // Horizontal axis.
    const int px0 = flatH ? g.marginX : columnOf(axes.hMin);
    const int px1 = flatH ? W - g.marginX : columnOf(axes.hMax);
    const int axisRow = H - (3 * g.marginY) / 4;
    drawHorizontalLine(canvas, px0, px1, axisRow);
    const QSize hTitle = painter.extent(axes.hTitle);
    const QRect hTitleBox(px1 + g.marginX / 2 - hTitle.width() / 2, axisRow, hTitle.width(), hTitle.height());
    const AxisTicks hTicks = axisTicks(axes.hMin, axes.hMax, style.round, style.wholeHorizontal);
    // A deep range's labels are long: one that would reach past the
    // canvas's edges or into the axis title is moved in beside them, and one
    // that would then reach over the label drawn before it is left out, its
    // tick kept.
    const bool deepH = isDeepRange(axes.hMin, axes.hMax);
    int labelsEnd = std::numeric_limits<int>::min();
    for (DeepNumber t : hTicks.values) {
        const int px = flatH ? g.marginX : columnOf(t);
        drawVerticalLine(canvas, px, axisRow, axisRow - 5);
        const std::string label = formatValue(hTicks.format, t);
        const QSize size = painter.extent(label);
        int left = px - size.width() / 2;
        if (style.round && !labelFits(QRect(left, axisRow + 5, size.width(), size.height()), canvas.size(), hTitleBox))
            continue;
        if (deepH) {
            left = std::max(0, std::min(left, std::min(W, hTitleBox.left()) - size.width()));
            if (left <= labelsEnd)
                continue;
        }
        painter.text(left, axisRow + 5, TextAlign::Left, label);
        labelsEnd = left + size.width() + painter.extent("0").width();
    }
    painter.text(px1 + g.marginX / 2, axisRow, TextAlign::Center, axes.hTitle);

    // Vertical axis.
    const int py0 = flatV ? H - g.marginY : rowOf(axes.vMin);
    const int py1 = flatV ? g.marginY : rowOf(axes.vMax);
    const int axisCol = (3 * g.marginX) / 4;
    drawVerticalLine(canvas, axisCol, py0, py1);
    const QSize zero = painter.extent("0");
    const QSize vTitle = painter.extent(axes.vTitle);
    const QRect vTitleBox(g.marginX / 2 - vTitle.width() / 2, py1 - 2 * zero.height(), vTitle.width(), vTitle.height());
    const AxisTicks vTicks = axisTicks(axes.vMin, axes.vMax, style.round, false);
    for (DeepNumber t : vTicks.values) {
        const int py = flatV ? H - g.marginY : rowOf(t);
        drawHorizontalLine(canvas, axisCol, axisCol + 5, py);
        const std::string label = formatValue(vTicks.format, t);
        const QSize size = painter.extent(label);
        const int right = axisCol - zero.width();
        const int top = py - zero.height() / 2;
        if (style.round &&
            !labelFits(QRect(right - size.width(), top, size.width(), size.height()), canvas.size(), vTitleBox))
            continue;
        painter.text(right, top, TextAlign::Right, label);
    }
    painter.text(g.marginX / 2, py1 - 2 * zero.height(), TextAlign::Center, axes.vTitle);
}

ReadoutFormats readoutFormatsOf(const GraphAxes& axes)
{
    ReadoutFormats formats;
    buildValueFormat(axes.hMax, axes.hMin, formats.horizontal, 2);
    buildValueFormat(axes.vMax, axes.vMin, formats.vertical, 2);
    return formats;
}
