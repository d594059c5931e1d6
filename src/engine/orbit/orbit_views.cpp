/*
 * Draws three pictures of an orbit into a canvas image and reads values back from them.
 * computeOrbit gathers the orbit's values, and its histogram when asked, passing the stop flag
 * down. drawOrbitView picks axes for the view, lays out the plot, draws the axes and then the
 * view's lines or bars. Lines go through LinePainter, which writes pixels straight into the image
 * rows, while bars use QPainter. orbitViewReadout maps a pixel back through the picture's geometry
 * and formats both coordinates, adding the bin count on a histogram.
 */
#include "engine/orbit/orbit_views.h"

#include "engine/canvas/canvas_image.h"
#include "engine/numbers/value_format.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor kDiagonalColor(160, 160, 160);
const QColor kCurveColor(0, 0, 0);
const QColor kIterateColor(0, 90, 200);
const QColor kStaircaseColor(210, 30, 30);
const QColor kSeriesColor(0, 70, 160);
const QColor kBarColor(70, 110, 170);

// Where a world point lands on the picture.
QPoint pixelOf(const OrbitPicture& p, double x, double y)
{
    int px;
    int py;
    worldToPixel(p.geometry, p.image.height(), x, y, &px, &py);
    return {px, py};
}

// The plot area of a picture, inclusive, as the main graphs have it.
QRect plotArea(const OrbitPicture& p)
{
    // Width and height add one because the area includes both edge pixels; a margin wider than
    // half the image leaves it empty, and LinePainter then draws nothing.
    return QRect(p.geometry.marginX, p.geometry.marginY, p.image.width() - 2 * p.geometry.marginX + 1,
                 p.image.height() - 2 * p.geometry.marginY + 1)
        .intersected(p.image.rect());
}

// One-pixel lines straight into the picture's rows, cut to the plot area:
// a cobweb of 10^4 steps is 2 * 10^4 lines, which QPainter takes several
// times longer to draw than the panel's whole update may take.
class LinePainter {
public:
    // Rows are read as 32-bit words, so the image must have four bytes per pixel and outlive the
    // painter, which keeps a raw pointer to its bits.
    LinePainter(QImage& image, QRect clip)
        : m_bits(reinterpret_cast<std::uint32_t*>(image.bits())), m_stride(image.bytesPerLine() / 4), m_clip(clip)
    {
    }

    // QColor::rgb gives an opaque ARGB word, the form written into the rows.
    void setColor(const QColor& color) { m_color = color.rgb(); }

    // Both end points included, as a polyline's corners join.
    void line(QPoint a, QPoint b)
    {
        // After clipping both ends lie in the clip rectangle, itself inside the image, so every
        // write below stays in bounds.
        if (m_clip.isEmpty() || !clipToArea(a, b))
            return;
        if (a.x() == b.x()) {
            const int x = a.x();
            for (int y = std::min(a.y(), b.y()); y <= std::max(a.y(), b.y()); ++y)
                row(y)[x] = m_color;
            return;
        }
        if (a.y() == b.y()) {
            std::uint32_t* pixels = row(a.y());
            for (int x = std::min(a.x(), b.x()); x <= std::max(a.x(), b.x()); ++x)
                pixels[x] = m_color;
            return;
        }
        // Bresenham's steps between two pixels of the area.
        const int dx = std::abs(b.x() - a.x());
        const int dy = -std::abs(b.y() - a.y());
        const int sx = a.x() < b.x() ? 1 : -1;
        const int sy = a.y() < b.y() ? 1 : -1;
        // Example: (0,0) to (3,1) has dx 3, dy -1, error 2 and lights (0,0), (1,0), (2,1), (3,1);
        // the loop ends only on reaching b.
        int error = dx + dy;
        int x = a.x();
        int y = a.y();
        for (;;) {
            row(y)[x] = m_color;
            if (x == b.x() && y == b.y())
                return;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
    }

    void polyline(const std::vector<QPoint>& points)
    {
        // Each inner corner is drawn by both its segments; fewer than two points draw nothing.
        for (std::size_t i = 1; i < points.size(); ++i)
            line(points[i - 1], points[i]);
    }

private:
    std::uint32_t* row(int y) { return m_bits + y * m_stride; }

    // Cuts the segment to the clip rectangle (Liang and Barsky, in doubles:
    // an end may lie millions of pixels away); false when nothing is left.
    bool clipToArea(QPoint& a, QPoint& b) const
    {
        if (m_clip.contains(a) && m_clip.contains(b))
            return true;
        const double x0 = a.x();
        const double y0 = a.y();
        const double dx = b.x() - x0;
        const double dy = b.y() - y0;
        double t0 = 0.0;
        double t1 = 1.0;
        // p and q pair with the left, right, top and bottom edges; QRect's right() and bottom()
        // are the last pixels inside it.
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x0 - m_clip.left(), m_clip.right() - x0, y0 - m_clip.top(), m_clip.bottom() - y0};
        for (int i = 0; i < 4; ++i) {
            // A segment parallel to an edge is wholly outside when its start lies beyond that
            // edge.
            if (p[i] == 0.0) {
                if (q[i] < 0.0)
                    return false;
                continue;
            }
            const double t = q[i] / p[i];
            // Entering edges raise t0 and leaving edges lower t1; t0 > t1 means the segment misses
            // the rectangle.
            if (p[i] < 0.0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        if (t0 > t1)
            return false;
        // Rounding a cut point can land one pixel outside the rectangle, hence the clamp.
        auto at = [&](double t) {
            return QPoint(std::clamp(static_cast<int>(std::lround(x0 + t * dx)), m_clip.left(), m_clip.right()),
                          std::clamp(static_cast<int>(std::lround(y0 + t * dy)), m_clip.top(), m_clip.bottom()));
        };
        const QPoint from = at(t0);
        const QPoint to = at(t1);
        a = from;
        b = to;
        return true;
    }

    std::uint32_t* m_bits;
    qsizetype m_stride;  // in pixels
    QRect m_clip;
    QRgb m_color = 0xFF000000u;
};

// A polyline through the points y[i] at x = i / (count - 1) of [0, 1].
void drawSampledCurve(const OrbitPicture& p, LinePainter& painter, const std::vector<double>& ys, const QColor& color)
{
    painter.setColor(color);
    std::vector<QPoint> line;
    line.reserve(ys.size());
    // x runs from 0 at the first sample to 1 at the last, which needs at least two samples.
    const double last = static_cast<double>(ys.size()) - 1.0;
    for (std::size_t i = 0; i < ys.size(); ++i)
        line.push_back(pixelOf(p, static_cast<double>(i) / last, ys[i]));
    painter.polyline(line);
}

void drawCobweb(OrbitPicture& p, const OrbitData& data)
{
    const OrbitRequest& r = data.request;
    LinePainter painter(p.image, plotArea(p));
    painter.setColor(kDiagonalColor);
    // The diagonal y = x across the unit square, drawn first so the curves and staircase lie over
    // it.
    painter.line(pixelOf(p, 0.0, 0.0), pixelOf(p, 1.0, 1.0));
    // One sample per column of the plot area, and one over.
    const int samples = std::max(2, p.image.width() - 2 * p.geometry.marginX + 1);
    drawSampledCurve(p, painter, iteratedMapCurve(r.a, 1, samples), kCurveColor);
    // The iterate's curve is added only for a count above 1, count 1 being the curve just drawn.
    if (r.options.iterate > 1)
        drawSampledCurve(p, painter, iteratedMapCurve(r.a, r.options.iterate, samples), kIterateColor);
    painter.setColor(kStaircaseColor);
    std::vector<QPoint> staircase;
    for (const CobwebVertex& v : cobwebStaircase(data.values))
        staircase.push_back(pixelOf(p, v.x, v.y));
    painter.polyline(staircase);
}

void drawSeries(OrbitPicture& p, const OrbitData& data)
{
    LinePainter painter(p.image, plotArea(p));
    painter.setColor(kSeriesColor);
    std::vector<QPoint> line;
    // Value i is drawn at skip + i, matching the horizontal axis drawOrbitView starts at skip.
    const double first = static_cast<double>(data.request.skip);
    for (std::size_t i = 0; i < data.values.size(); ++i)
        line.push_back(pixelOf(p, first + static_cast<double>(i), data.values[i]));
    painter.polyline(line);
    // Few enough points to tell apart: each a small square.
    if (data.values.size() <= 201) {
        for (const QPoint& point : line) {
            for (int dy = -1; dy <= 1; ++dy)
                painter.line(point + QPoint(-1, dy), point + QPoint(1, dy));
        }
    }
}

double barHeight(std::uint64_t count, HistogramScale scale)
{
    const auto c = static_cast<double>(count);
    // On the log scale a count of 0 has height 0, 9 has 1 and 99 has 2.
    return scale == HistogramScale::Log ? std::log10(1.0 + c) : c;
}

void drawHistogram(OrbitPicture& p, const OrbitData& data)
{
    QPainter painter(&p.image);
    painter.setClipRect(plotArea(p));
    const auto bins = static_cast<int>(p.binCounts.size());
    for (int i = 0; i < bins; ++i) {
        const std::uint64_t c = p.binCounts[static_cast<std::size_t>(i)];
        if (c == 0)
            continue;
        // Bin i spans i / bins to (i + 1) / bins of the unit horizontal axis, from 0 up to its bar
        // height.
        const QPoint low = pixelOf(p, static_cast<double>(i) / bins, 0.0);
        const QPoint high =
            pixelOf(p, static_cast<double>(i + 1) / bins, barHeight(c, data.request.options.histogramScale));
        // At least a pixel wide and high: a bin narrower than a column still shows.
        const int left = low.x();
        // fillRect covers left .. right - 1 and top .. low.y - 1, so these bounds keep at least
        // one column and one row.
        const int right = std::max(high.x(), left + 1);
        const int top = std::min(high.y(), low.y() - 1);
        painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, low.y() - 1)), kBarColor);
    }
}

}  // namespace

OrbitData computeOrbit(const OrbitRequest& request, bool withHistogram, const std::atomic<bool>* stop)
{
    OrbitData data;
    data.request = request;
    // Empty values return at once without setting complete, and no histogram is gathered.
    data.values = orbitValues(request.a, request.x0, request.skip, request.options.steps, stop);
    if (data.values.empty())
        return data;
    if (withHistogram) {
        data.histogram = orbitHistogram(request.a, request.x0, request.skip, request.nMax, request.options.bins, stop);
        // A histogram cut short also returns before complete is set.
        if (!data.histogram.complete)
            return data;
    }
    data.complete = true;
    return data;
}

OrbitPicture drawOrbitView(OrbitView view, const OrbitData& data, QSize size, const QFont& font,
                           const OrbitViewTexts& texts)
{
    OrbitPicture p;
    p.view = view;
    p.image = newCanvasImage(size);
    // A null image is returned as it is; orbitViewReadout then gives no text for it.
    if (p.image.isNull())
        return p;
    whitenCanvas(p.image);
    const OrbitRequest& r = data.request;
    switch (view) {
    case OrbitView::Cobweb:
        p.axes = {0.0, 1.0, "X", 0.0, 1.0, "f(X)"};
        break;
    case OrbitView::Series: {
        double low = 0.0;
        // The vertical range starts as 0 .. 1 and widens to every finite value; NaN and infinite
        // values are left out so the range stays finite.
        double high = 1.0;
        for (double x : data.values) {
            if (std::isfinite(x)) {
                low = std::min(low, x);
                high = std::max(high, x);
            }
        }
        const double first = static_cast<double>(r.skip);
        p.axes = {first, first + r.options.steps, "N", low, high, "X"};
        break;
    }
    case OrbitView::Histogram: {
        // The counts are copied into the picture so the readout can show them from the picture
        // alone.
        p.binCounts = data.histogram.counts;
        std::uint64_t largest = 0;
        for (std::uint64_t c : p.binCounts)
            largest = std::max(largest, c);
        const bool log = r.options.histogramScale == HistogramScale::Log;
        p.countWord = texts.count;
        // All-zero counts get a top of 1 so the vertical range keeps a width.
        const double top = largest == 0 ? 1.0 : barHeight(largest, r.options.histogramScale);
        p.axes = {0.0, 1.0, "X", 0.0, top, log ? texts.logCount : texts.count};
        break;
    }
    }
    // The geometry must be set before the drawing below, which maps every point through
    // p.geometry; the axes go first and the contents over them.
    p.geometry = layOutPlot(font, size, p.axes);
    drawAxes(p.image, font, p.geometry, p.axes);
    switch (view) {
    case OrbitView::Cobweb:
        drawCobweb(p, data);
        break;
    case OrbitView::Series:
        drawSeries(p, data);
        break;
    case OrbitView::Histogram:
        drawHistogram(p, data);
        break;
    }
    return p;
}

std::optional<std::string> orbitViewReadout(const OrbitPicture& p, int x, int y)
{
    double h;
    double v;
    // No text for a null image or a pixel pixelToWorld rejects.
    if (p.image.isNull() || !pixelToWorld(p.geometry, p.image.width(), p.image.height(), x, y, &h, &v))
        return std::nullopt;
    const ReadoutFormats formats = readoutFormatsOf(p.axes);
    // Each coordinate is cut to 40 characters, whatever length its format gives it.
    std::string text = p.axes.hTitle + " " + formatValueBounded(formats.horizontal, h, 40) + "  " + p.axes.vTitle +
                       " " + formatValueBounded(formats.vertical, v, 40);
    if (p.view == OrbitView::Histogram) {
        const int bin = histogramBin(h, static_cast<int>(p.binCounts.size()));
        // A negative bin from histogramBin adds no count.
        if (bin >= 0) {
            text += "  " + p.countWord + " " + std::to_string(p.binCounts[static_cast<std::size_t>(bin)]);
        }
    }
    return text;
}
