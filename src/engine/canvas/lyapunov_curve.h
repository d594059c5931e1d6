#pragma once
// The Lyapunov exponent over an a-X graph: one value per pixel column (the
// exponent of the first orbit, in the order of a, whose a falls in that
// column), drawn as a red line against a scale of its own on the right edge,
// lambda from -3 at the plot area's bottom to +1 at its top, with a labelled
// tick at 0 and a dotted zero line across the plot area. -infinity (and
// anything below -3) shows at the bottom edge, anything above +1 at the top.
// The line crosses columns that no orbit of the run falls in (an a step
// wider than a pixel) from one orbit's value to the next's, but only between
// orbits that follow each other in the run: where orbits between them are
// not computed yet (the run is still going, or was stopped), there is no
// line.

#include "engine/frame/plot_geometry.h"
#include "engine/run/orbit_display.h"
#include "engine/run/orbit_run.h"

#include <QSize>

#include <mutex>
#include <vector>

class QFont;
class QImage;
class QPainter;

inline constexpr double kLyapunovScaleLow = -3.0;
inline constexpr double kLyapunovScaleHigh = 1.0;

// The curve's points, one per pixel column: the exponent (NaN: none) and
// whether the line comes into the column from the last column before it
// that has an exponent.
struct LyapunovCurve {
    std::vector<double> lambda;
    std::vector<bool> joinedToPrevious;
};

// Collects a run's exponents per pixel column of the canvas the run laid out
// its geometry on (the column of an orbit is the one its a maps to); safe to
// read while the run adds to it, from any number of plotting threads.
class LyapunovColumns final : public LyapunovSink {
public:
    LyapunovColumns(const PlotGeometry& geometry, QSize canvas);

    void orbitsDone(std::uint64_t first, const double* a, const double* lambda, std::size_t count) override;
    void deepOrbitsDone(std::uint64_t first, const DeepNumber* a, const double* lambda, std::size_t count) override;

    // The exponent of each column, NaN where there is none.
    std::vector<double> columns() const;
    // The exponents with the joins between them: two columns with orbits and
    // none between are joined when an orbit of one directly follows an orbit
    // of the other in the run's order (the columns between are those the a
    // step leaps over).
    LyapunovCurve curve() const;
    // The exponent the curve shows at a column: that of the nearest column
    // with an orbit (its own when it has one; the left of two as near); NaN
    // outside the canvas, before any orbit has arrived, and between two
    // columns the curve does not join.
    double at(int column) const;
    // The canvas the columns belong to, and the geometry laid out on it.
    QSize canvas() const { return m_canvas; }
    const PlotGeometry& geometry() const { return m_geometry; }
    // Forgets every exponent, as a resize forgets the picture: the orbits
    // still to come fill the columns again.
    void clear();

private:
    PlotGeometry m_geometry;
    QSize m_canvas;
    mutable std::mutex m_mutex;
    std::vector<double> m_columns;
    std::vector<std::uint64_t> m_firstOrbit;  // which orbit set each column
    std::vector<std::uint64_t> m_lastOrbit;   // the last orbit that fell in it

    // Orbit number orbit with its exponent fell in column (kept only inside
    // the canvas; m_mutex held).
    void place(std::uint64_t orbit, int column, double lambda);
    // Whether columns left < right, both with orbits, are joined (m_mutex held).
    bool joined(std::size_t left, std::size_t right) const;
};

// The right-edge scale and the dotted zero line, drawn with the axes before
// the run's points. The scale mirrors the vertical axis on the left: its line
// lies at W - 3/4 marginX with ticks 5 pixels left of it at the integers -3
// to +1, their labels left-aligned one "0" right of it, half a "0" higher than
// the tick, and its title "λ" two lines above its top end, centred in the
// right margin. The zero line's grey dots sit on every other pixel of the plot
// area's row for 0, starting at its left edge.
void drawLyapunovScale(QImage& canvas, const QFont& font, const PlotGeometry& geometry);

// The red curve through the columns' exponents (one per pixel column, as
// LyapunovColumns gives them), over the picture: a one-pixel line joining
// the points of the plot area's columns that have a value and are joined,
// straight across the columns between, each column's pixels running from
// its row halfway to each joined neighbour's (a value joined to none is a
// lone pixel). canvas is the size the run laid out its geometry on, which
// sets the height of the scale; rows count from clientH as the run's points
// do after a resize (negative: canvas's height).
void drawLyapunovCurve(QPainter& painter, const PlotGeometry& geometry, QSize canvas, const LyapunovCurve& curve,
                       int clientH = -1);
// The same with every value joined to the next: the curve of a run that is
// complete.
void drawLyapunovCurve(QPainter& painter, const PlotGeometry& geometry, QSize canvas,
                       const std::vector<double>& columns, int clientH = -1);

// The row of lambda on that scale: the plot area's bottom row for -3 and
// below (-infinity too), its top row for +1 and above, truncated toward the
// bottom in between. lambda must not be NaN.
int lyapunovRow(const PlotGeometry& geometry, int laidOutHeight, int clientH, double lambda);
