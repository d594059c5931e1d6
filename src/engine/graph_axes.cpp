#include "engine/graph_axes.h"

#include "engine/tick_step.h"
#include "engine/value_format.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr QRgb kInk = 0xFF000000u;

QString textOf(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

enum class Align { Center, Right };

// Axis and tick lines are only ever horizontal or vertical, from one pixel
// up to (not including) another; anything off the canvas is cut away first,
// since an extreme range can put an end millions of pixels away. The pixels
// of such a line along its axis, within 0 .. size - 1: [first, last].
struct Span {
    int first;
    int last;
};

Span lineSpan(int from, int to, int size)
{
    from = std::clamp(from, -1, size);
    to = std::clamp(to, -1, size);
    return {std::max(from < to ? from : to + 1, 0), std::min(from < to ? to - 1 : from, size - 1)};
}

void horizontalLine(QImage& canvas, int x0, int x1, int row)
{
    if (row < 0 || row >= canvas.height())
        return;
    const Span span = lineSpan(x0, x1, canvas.width());
    auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(row));
    for (int x = span.first; x <= span.last; ++x)
        line[x] = kInk;
}

void verticalLine(QImage& canvas, int column, int y0, int y1)
{
    if (column < 0 || column >= canvas.width())
        return;
    const Span span = lineSpan(y0, y1, canvas.height());
    for (int y = span.first; y <= span.last; ++y)
        reinterpret_cast<QRgb*>(canvas.scanLine(y))[column] = kInk;
}

class AxisPainter {
public:
    AxisPainter(QImage& canvas, const QFont& font) : m_canvas(canvas), m_font(font), m_metrics(font) {}

    // Text on its own white box, the box's top at row y.
    void text(int x, int y, Align align, const std::string& utf8)
    {
        const QString s = textOf(utf8);
        const int w = m_metrics.horizontalAdvance(s);
        const int left = align == Align::Center ? x - w / 2 : x - w;
        QPainter p(&m_canvas);
        p.setFont(m_font);
        p.fillRect(QRect(left, y, w, m_metrics.height()), Qt::white);
        p.setPen(Qt::black);
        p.drawText(left, y + m_metrics.ascent(), s);
    }
    QSize extent(const std::string& utf8) const
    {
        return {m_metrics.horizontalAdvance(textOf(utf8)), m_metrics.height()};
    }

private:
    QImage& m_canvas;
    const QFont& m_font;
    QFontMetrics m_metrics;
};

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
    AxisPainter painter(canvas, font);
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
    horizontalLine(canvas, px0, px1, axisRow);
    std::string format;
    buildValueFormat(axes.hMax, axes.hMin, format, 0);
    for (double t : tickValues(axes.hMin, axes.hMax)) {
        const int px = flatH ? g.marginX : columnOf(t);
        verticalLine(canvas, px, axisRow, axisRow - 5);
        painter.text(px, axisRow + 5, Align::Center, formatValue(format, t));
    }
    painter.text(px1 + g.marginX / 2, axisRow, Align::Center, axes.hTitle);

    // Vertical axis.
    const int py0 = flatV ? H - g.marginY : rowOf(axes.vMin);
    const int py1 = flatV ? g.marginY : rowOf(axes.vMax);
    const int axisCol = (3 * g.marginX) / 4;
    verticalLine(canvas, axisCol, py0, py1);
    const QSize zero = painter.extent("0");
    buildValueFormat(axes.vMax, axes.vMin, format, 0);
    for (double t : tickValues(axes.vMin, axes.vMax)) {
        const int py = flatV ? H - g.marginY : rowOf(t);
        horizontalLine(canvas, axisCol, axisCol + 5, py);
        painter.text(axisCol - zero.width(), py - zero.height() / 2, Align::Right, formatValue(format, t));
    }
    painter.text(g.marginX / 2, py1 - 2 * zero.height(), Align::Center, axes.vTitle);
}

RunRequest prepareRun(QImage& canvas, const QFont& font, GraphKind kind, const GraphParams& params)
{
    canvas.fill(Qt::white);
    const GraphAxes axes = axesOf(kind, params);
    RunRequest request;
    request.kind = kind;
    request.params = params;
    request.geometry = layOutPlot(font, canvas.size(), axes);
    request.clientH = canvas.height();
    drawAxes(canvas, font, request.geometry, axes);
    return request;
}

ReadoutFormats readoutFormatsOf(const GraphAxes& axes)
{
    ReadoutFormats formats;
    buildValueFormat(axes.hMax, axes.hMin, formats.horizontal, 2);
    buildValueFormat(axes.vMax, axes.vMin, formats.vertical, 2);
    return formats;
}
