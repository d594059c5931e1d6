#include "engine/canvas/lyapunov_curve.h"

#include "engine/frame/axis_drawing.h"
#include "engine/kernels/deep_orbit_math.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr QRgb kZeroLineDot = 0xFF808080u;
constexpr QRgb kCurveColor = 0xFFFF0000u;
// A column no orbit has fallen in yet.
constexpr std::uint64_t kNoOrbitYet = std::numeric_limits<std::uint64_t>::max();
constexpr std::size_t kNoColumn = std::numeric_limits<std::size_t>::max();

}  // namespace

LyapunovColumns::LyapunovColumns(const PlotGeometry& geometry, QSize canvas)
    : m_geometry(geometry), m_canvas(canvas), m_columns(static_cast<std::size_t>(std::max(canvas.width(), 0)), kNaN),
      m_firstOrbit(m_columns.size(), kNoOrbitYet), m_lastOrbit(m_columns.size(), 0)
{
}

void LyapunovColumns::place(std::uint64_t orbit, int column, double lambda)
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return;
    const auto c = static_cast<std::size_t>(column);
    // Orbits arrive from several threads in no set order: the column
    // keeps the first orbit, whenever that arrives.
    if (orbit < m_firstOrbit[c]) {
        if (m_firstOrbit[c] == kNoOrbitYet)
            m_lastOrbit[c] = orbit;
        m_firstOrbit[c] = orbit;
        m_columns[c] = lambda;
    }
    m_lastOrbit[c] = std::max(m_lastOrbit[c], orbit);
}

void LyapunovColumns::orbitsDone(std::uint64_t first, const double* a, const double* lambda, std::size_t count)
{
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < count; ++i) {
        int column;
        int row;
        worldToPixel(m_geometry, m_canvas.height(), a[i], 0.0, &column, &row);
        place(first + i, column, lambda[i]);
    }
}

void LyapunovColumns::deepOrbitsDone(std::uint64_t first, const DeepNumber* a, const double* lambda, std::size_t count)
{
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < count; ++i)
        place(first + i, deepColumn(m_geometry, a[i]), lambda[i]);
}

bool LyapunovColumns::joined(std::size_t left, std::size_t right) const
{
    return m_lastOrbit[left] + 1 == m_firstOrbit[right] || m_lastOrbit[right] + 1 == m_firstOrbit[left];
}

void LyapunovColumns::clear()
{
    std::lock_guard lock(m_mutex);
    std::fill(m_columns.begin(), m_columns.end(), kNaN);
    std::fill(m_firstOrbit.begin(), m_firstOrbit.end(), kNoOrbitYet);
    std::fill(m_lastOrbit.begin(), m_lastOrbit.end(), 0);
}

std::vector<double> LyapunovColumns::columns() const
{
    std::lock_guard lock(m_mutex);
    return m_columns;
}

LyapunovCurve LyapunovColumns::curve() const
{
    std::lock_guard lock(m_mutex);
    LyapunovCurve curve;
    curve.lambda = m_columns;
    curve.joinedToPrevious.assign(m_columns.size(), false);
    std::size_t previous = kNoColumn;
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        if (m_firstOrbit[c] == kNoOrbitYet)
            continue;
        curve.joinedToPrevious[c] = previous != kNoColumn && !std::isnan(m_columns[previous]) &&
                                    !std::isnan(m_columns[c]) && joined(previous, c);
        previous = c;
    }
    return curve;
}

double LyapunovColumns::at(int column) const
{
    std::lock_guard lock(m_mutex);
    const int width = static_cast<int>(m_columns.size());
    if (column < 0 || column >= width)
        return kNaN;
    const auto hasOrbit = [this](int c) { return m_firstOrbit[static_cast<std::size_t>(c)] != kNoOrbitYet; };
    const auto value = [this](int c) { return m_columns[static_cast<std::size_t>(c)]; };
    // The nearest column that has an orbit, the left one of two as near: the
    // curve passes through its point -- when it joins the two.
    int left = column;
    while (left >= 0 && !hasOrbit(left))
        --left;
    if (left == column)
        return value(column);
    int right = column + 1;
    while (right < width && !hasOrbit(right))
        ++right;
    if (left < 0)
        return right < width ? value(right) : kNaN;
    if (right >= width)
        return value(left);
    if (!joined(static_cast<std::size_t>(left), static_cast<std::size_t>(right)))
        return kNaN;
    return value(column - left <= right - column ? left : right);
}

int lyapunovRow(const PlotGeometry& g, int laidOutHeight, int clientH, double lambda)
{
    const int plotH = laidOutHeight - 2 * g.marginY;
    const int bottom = clientH - g.marginY;
    if (!(lambda > kLyapunovScaleLow))
        return bottom;
    if (lambda >= kLyapunovScaleHigh)
        return bottom - plotH;
    const double pixelsPerUnit = plotH / (kLyapunovScaleHigh - kLyapunovScaleLow);
    return bottom - truncateToPixel((lambda - kLyapunovScaleLow) * pixelsPerUnit);
}

void drawLyapunovScale(QImage& canvas, const QFont& font, const PlotGeometry& g)
{
    if (canvas.isNull())
        return;
    const int W = canvas.width();
    const int H = canvas.height();
    auto rowOf = [&](double lambda) { return lyapunovRow(g, H, H, lambda); };

    // The zero line first: the scale's ticks and labels go over its ends.
    const int zeroRow = rowOf(0.0);
    if (zeroRow >= 0 && zeroRow < H) {
        auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(zeroRow));
        for (int x = std::max(g.marginX, 0); x <= W - g.marginX && x < W; x += 2)
            line[x] = kZeroLineDot;
    }

    AxisTextPainter painter(canvas, font);
    const int scaleCol = W - (3 * g.marginX) / 4;
    const int bottom = rowOf(kLyapunovScaleLow);
    const int top = rowOf(kLyapunovScaleHigh);
    drawVerticalLine(canvas, scaleCol, bottom, top);
    const QSize zero = painter.extent("0");
    for (int lambda = static_cast<int>(kLyapunovScaleLow); lambda <= static_cast<int>(kLyapunovScaleHigh); ++lambda) {
        const int row = rowOf(lambda);
        drawHorizontalLine(canvas, scaleCol, scaleCol - 5, row);
        painter.text(scaleCol + zero.width(), row - zero.height() / 2, TextAlign::Left, std::to_string(lambda));
    }
    painter.text(W - g.marginX / 2, top - 2 * zero.height(), TextAlign::Center, "λ");
}

namespace {

// Two neighbouring columns' points are joined the way a one-pixel line
// between them is drawn: each column covers rows from its own point to
// halfway to the other's, the column nearer the top taking the upper half,
// so that together they cover every row between the points once. The row up
// to which the column whose point is at own covers toward other.
int joinReach(int own, int other)
{
    const int low = std::min(own, other);
    const int high = std::max(own, other);
    const int half = low + (high - low) / 2;
    return own == low ? half : half + 1;
}

// The rows a column of the curve covers, top to bottom; empty while top > bottom.
struct Span {
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    void cover(int row)
    {
        top = std::min(top, row);
        bottom = std::max(bottom, row);
    }
};

// The straight line from (c0, r0) to (c1, r1), c0 < c1, through the columns
// between: the row at each column rounded to nearest, neighbouring columns
// joined as above.
void join(std::vector<Span>& spans, int c0, int r0, int c1, int r1)
{
    const auto rowAt = [&](int column) {
        const double t = static_cast<double>(column - c0) / (c1 - c0);
        return static_cast<int>(std::lround(r0 + t * (r1 - r0)));
    };
    int row = r0;
    for (int column = c0; column < c1; ++column) {
        const int next = column + 1 == c1 ? r1 : rowAt(column + 1);
        spans[static_cast<std::size_t>(column)].cover(row);
        spans[static_cast<std::size_t>(column)].cover(joinReach(row, next));
        spans[static_cast<std::size_t>(column + 1)].cover(next);
        spans[static_cast<std::size_t>(column + 1)].cover(joinReach(next, row));
        row = next;
    }
}

}  // namespace

void drawLyapunovCurve(QPainter& painter, const PlotGeometry& g, QSize canvas, const std::vector<double>& columns,
                       int clientH)
{
    drawLyapunovCurve(painter, g, canvas, LyapunovCurve{columns, std::vector<bool>(columns.size(), true)}, clientH);
}

void drawLyapunovCurve(QPainter& painter, const PlotGeometry& g, QSize canvas, const LyapunovCurve& curve, int clientH)
{
    const std::vector<double>& columns = curve.lambda;
    if (clientH < 0)
        clientH = canvas.height();
    const int first = std::max(g.marginX, 0);
    const int last = std::min(canvas.width() - g.marginX, static_cast<int>(columns.size()) - 1);
    if (last < first)
        return;
    // The rows are worked out and the pixels filled here rather than left to
    // a painter's line drawing, whose pixels between two points need not
    // pass through the points themselves. Columns without an orbit (an a
    // step wider than a pixel) are crossed by the line between their
    // neighbours when these are joined.
    std::vector<Span> spans(static_cast<std::size_t>(last) + 1);
    int previous = -1;
    int previousRow = 0;
    for (int column = first; column <= last; ++column) {
        const double lambda = columns[static_cast<std::size_t>(column)];
        if (std::isnan(lambda))
            continue;
        const int row = lyapunovRow(g, canvas.height(), clientH, lambda);
        spans[static_cast<std::size_t>(column)].cover(row);
        if (previous >= 0 && column < static_cast<int>(curve.joinedToPrevious.size()) &&
            curve.joinedToPrevious[static_cast<std::size_t>(column)])
            join(spans, previous, previousRow, column, row);
        previous = column;
        previousRow = row;
    }
    const QColor red = QColor::fromRgb(kCurveColor);
    for (int column = first; column <= last; ++column) {
        const Span& span = spans[static_cast<std::size_t>(column)];
        if (span.top <= span.bottom)
            painter.fillRect(QRect(column, span.top, 1, span.bottom - span.top + 1), red);
    }
}
