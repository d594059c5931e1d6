#pragma once
// The pixel-level pieces the axes are made of, shared by the graph's own
// axes and the Lyapunov exponent's scale so that both look alike: one-pixel
// black lines that leave out their end point, and black text on an opaque
// white box exactly its size.

#include <QFontMetrics>
#include <QSize>

#include <string>

class QFont;
class QImage;

// A horizontal line on row from column x0 up to (not including) x1, in
// either direction; anything off the canvas is cut away first, since an
// extreme range can put an end millions of pixels away.
void drawHorizontalLine(QImage& canvas, int x0, int x1, int row);
// The same for a vertical line in column from row y0 up to (not including) y1.
void drawVerticalLine(QImage& canvas, int column, int y0, int y1);

enum class TextAlign { Left, Center, Right };

// Draws texts on a canvas in one font.
class AxisTextPainter {
public:
    AxisTextPainter(QImage& canvas, const QFont& font);

    // Text on its own white box, the box's top at row y, its left edge, centre
    // or right edge at column x.
    void text(int x, int y, TextAlign align, const std::string& utf8);
    QSize extent(const std::string& utf8) const;

private:
    QImage& m_canvas;
    const QFont& m_font;
    QFontMetrics m_metrics;
};
