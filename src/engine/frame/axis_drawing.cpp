/*
 * Paints axis pieces into a QImage. Lines are written straight into 32-bit scanlines, and text
 * goes through QPainter on an erasing white box. lineSpan turns two end pixels given in either
 * order into an inclusive range that is already cut to the canvas, so the drawing loops need no
 * bounds checks of their own.
 */
#include "engine/frame/axis_drawing.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr QRgb kInk = 0xFF000000u;

QString textOf(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The pixels of a line along its axis from one pixel up to (not including)
// another, within 0 .. size - 1: [first, last].
struct Span {
    int first;
    int last;
};

Span lineSpan(int from, int to, int size)
{
    // Clamping to -1 .. size first keeps to + 1 from overflowing for ends near INT_MAX. An end far
    // off the canvas still cuts correctly: from 5 to -100 becomes to = -1, giving [0, 5].
    from = std::clamp(from, -1, size);
    to = std::clamp(to, -1, size);
    // The second argument is always the end that is left out. For size 10, 3 → 7 gives [3, 6], and
    // 7 → 3 gives [4, 7]. Equal ends give first > last, so nothing is drawn.
    return {std::max(from < to ? from : to + 1, 0), std::min(from < to ? to - 1 : from, size - 1)};
}

}  // namespace

void drawHorizontalLine(QImage& canvas, int x0, int x1, int row)
{
    if (row < 0 || row >= canvas.height())
        return;
    const Span span = lineSpan(x0, x1, canvas.width());
    // Writing a QRgb per pixel needs a 32-bit canvas format such as RGB32.
    auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(row));
    for (int x = span.first; x <= span.last; ++x)
        line[x] = kInk;
}

void drawVerticalLine(QImage& canvas, int column, int y0, int y1)
{
    if (column < 0 || column >= canvas.width())
        return;
    const Span span = lineSpan(y0, y1, canvas.height());
    for (int y = span.first; y <= span.last; ++y)
        reinterpret_cast<QRgb*>(canvas.scanLine(y))[column] = kInk;
}

AxisTextPainter::AxisTextPainter(QImage& canvas, const QFont& font) : m_canvas(canvas), m_font(font), m_metrics(font) {}

void AxisTextPainter::text(int x, int y, TextAlign align, const std::string& utf8)
{
    const QString s = textOf(utf8);
    const int w = m_metrics.horizontalAdvance(s);
    // Center halves the width by integer division, so w = 31 at x = 100 starts at 85.
    const int left = align == TextAlign::Left ? x : align == TextAlign::Center ? x - w / 2 : x - w;
    QPainter p(&m_canvas);
    p.setFont(m_font);
    p.fillRect(QRect(left, y, w, m_metrics.height()), Qt::white);
    p.setPen(Qt::black);
    // drawText takes a baseline, so adding the ascent puts the glyphs' top on row y, level with
    // the white box.
    p.drawText(left, y + m_metrics.ascent(), s);
}

QSize AxisTextPainter::extent(const std::string& utf8) const
{
    return {m_metrics.horizontalAdvance(textOf(utf8)), m_metrics.height()};
}
