#include "engine/graph_axes.h"

#include "engine/axis_drawing.h"
#include "engine/canvas_image.h"
#include "engine/lyapunov_curve.h"
#include "engine/tick_step.h"
#include "engine/value_format.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

QString textOf(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

GraphAxes axesOf(GraphKind kind, const GraphParams& p)
{
    if (kind == GraphKind::Nx)
        return {0.0, p.nxNMax, "N", p.nxDispXMin, p.nxDispXMax, "X"};
    return {p.axAMin, p.axAMax, "a", p.axDispXMin, p.axDispXMax, "X"};
}

PlotGeometry layOutPlot(const QFont& font, QSize canvas, const GraphAxes& axes)
{
    const QFontMetrics metrics(font);
    PlotGeometry g;
    // A text's height is the font's, whatever the text.
    g.marginY = 2 * metrics.height();
    std::string format;
    buildValueFormat(axes.vMax, axes.vMin, format, 0);
    g.marginX = 2 * metrics.horizontalAdvance(textOf(formatValue(format, axes.vMax)));
    setScales(g, canvas.width(), canvas.height(), axes.hMax, axes.hMin, axes.vMax, axes.vMin);
    return g;
}

void drawAxes(QImage& canvas, const QFont& font, const PlotGeometry& g, const GraphAxes& axes)
{
    if (canvas.isNull())
        return;
    AxisTextPainter painter(canvas, font);
    const int W = canvas.width();
    const int H = canvas.height();
    const bool flatH = std::isinf(g.scaleX);
    const bool flatV = std::isinf(g.scaleY);
    auto columnOf = [&](double t) {
        int px;
        int py;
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
    const int axisRow = H - (3 * g.marginY) / 4;
    drawHorizontalLine(canvas, px0, px1, axisRow);
    std::string format;
    buildValueFormat(axes.hMax, axes.hMin, format, 0);
    for (double t : tickValues(axes.hMin, axes.hMax)) {
        const int px = flatH ? g.marginX : columnOf(t);
        drawVerticalLine(canvas, px, axisRow, axisRow - 5);
        painter.text(px, axisRow + 5, TextAlign::Center, formatValue(format, t));
    }
    painter.text(px1 + g.marginX / 2, axisRow, TextAlign::Center, axes.hTitle);

    // Vertical axis.
    const int py0 = flatV ? H - g.marginY : rowOf(axes.vMin);
    const int py1 = flatV ? g.marginY : rowOf(axes.vMax);
    const int axisCol = (3 * g.marginX) / 4;
    drawVerticalLine(canvas, axisCol, py0, py1);
    const QSize zero = painter.extent("0");
    buildValueFormat(axes.vMax, axes.vMin, format, 0);
    for (double t : tickValues(axes.vMin, axes.vMax)) {
        const int py = flatV ? H - g.marginY : rowOf(t);
        drawHorizontalLine(canvas, axisCol, axisCol + 5, py);
        painter.text(axisCol - zero.width(), py - zero.height() / 2, TextAlign::Right, formatValue(format, t));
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
    request.geometry = layOutPlot(font, canvas.size(), axes);
    request.clientH = canvas.height();
    request.display = display;
    drawAxes(canvas, font, request.geometry, axes);
    if (display.lyapunov && kind == GraphKind::Ax)
        drawLyapunovScale(canvas, font, request.geometry);
    return request;
}

ReadoutFormats readoutFormatsOf(const GraphAxes& axes)
{
    ReadoutFormats formats;
    buildValueFormat(axes.hMax, axes.hMin, formats.horizontal, 2);
    buildValueFormat(axes.vMax, axes.vMin, formats.vertical, 2);
    return formats;
}
