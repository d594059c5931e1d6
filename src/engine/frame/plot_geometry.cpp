/*
 * Converts between world values and client pixels for one run's geometry, in plain doubles or, for
 * deep zooms, with double-double differences and sums. setScales must run after the margins are
 * set. Every mapping then reads the same PlotGeometry, with the client size passed in at each
 * call. Degenerate axes carry an infinite scale, which the inverse mappings read back as the
 * origin.
 */
#include "engine/frame/plot_geometry.h"

#include "engine/numbers/deep_arith.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

inline double pixelsToWorld(int pixels, double scale)
{
    // A zero scale (no plot width) or an infinite one (degenerate axis) would give NaN or
    // infinity. Returning 0 makes every such pixel read back as the origin.
    if (scale == 0.0 || !std::isfinite(scale)) {
        return 0.0;
    }
    return pixels / scale;
}

// A value's distance from an origin, rounded to double once.
inline double offsetFrom(DeepNumber value, DeepNumber origin)
{
    // With two plain doubles, the result is the same subtraction worldToPixel does, so deep and
    // double mappings agree pixel for pixel.
    if (value.isDouble() && origin.isDouble())
        return value.hi - origin.hi;
    return to_double(toDd(value) - toDd(origin));
}

// Whether the pixel lies in the plot area, edges included.
bool inPlotArea(const PlotGeometry& g, int clientW, int clientH, int col, int row)
{
    return col >= g.marginX && col <= clientW - g.marginX && row >= g.marginY && row <= clientH - g.marginY;
}

}  // namespace

bool isDeepRange(DeepNumber lo, DeepNumber hi)
{
    if (!std::isfinite(lo.hi) || !std::isfinite(hi.hi))
        return false;
    // An end carrying extra digits forces double-double, whatever the width.
    if (!lo.isDouble() || !hi.isDouble())
        return true;
    if (lo.hi == hi.hi)
        return false;
    const double magnitude = std::max(std::fabs(lo.hi), std::fabs(hi.hi));
    // The comparison is negated, so anything short of the limit counts as deep. For example, lo =
    // 1 and hi = 1 + 1e-14 give a width of 1e-14, below 1e-13 × 1, so the range is deep. An
    // overflowing width such as -1e308 .. 1e308 gives infinity, which passes the test, so that
    // range is not deep.
    return !(std::fabs(hi.hi - lo.hi) >= kDoubleRangeLimit * magnitude);
}

double rangeWidth(DeepNumber hi, DeepNumber lo)
{
    return offsetFrom(hi, lo);
}

double axisScale(int pixels, DeepNumber hi, DeepNumber lo)
{
    constexpr double kDegenerate = std::numeric_limits<double>::infinity();
    const double span = rangeWidth(hi, lo);
    if (span == 0.0 || !std::isfinite(span)) {
        return kDegenerate;
    }
    const double scale = pixels / span;
    // A tiny finite span can still overflow: 600 pixels over 1e-320 gives infinity, which is then
    // treated as degenerate.
    return std::isfinite(scale) ? scale : kDegenerate;
}

void setScales(PlotGeometry& g, int canvasW, int canvasH, DeepNumber xMax, DeepNumber xMin, DeepNumber yMax,
               DeepNumber yMin)
{
    // The counts can be zero or negative when the margins exceed the canvas. Zero then yields a
    // zero scale, and pixelsToWorld handles that case.
    const int pixelsX = canvasW - 2 * g.marginX;
    const int pixelsY = canvasH - 2 * g.marginY;
    g.scaleX = axisScale(pixelsX, xMax, xMin);
    g.originX = xMin;
    g.scaleY = axisScale(pixelsY, yMax, yMin);
    g.originY = yMin;
}

void worldToPixel(const PlotGeometry& g, int clientH, double x, double y, int* px, int* py)
{
    *px = truncateToPixel((x - g.originX) * g.scaleX) + g.marginX;
    *py = clientH - truncateToPixel((y - g.originY) * g.scaleY) - g.marginY;
}

void deepWorldToPixel(const PlotGeometry& g, int clientH, DeepNumber x, DeepNumber y, int* px, int* py)
{
    // Only when all four are doubles is the plain path exact. Otherwise the differences go through
    // offsetFrom.
    if (x.isDouble() && y.isDouble() && g.originX.isDouble() && g.originY.isDouble()) {
        worldToPixel(g, clientH, x, y, px, py);
        return;
    }
    *px = truncateToPixel(offsetFrom(x, g.originX) * g.scaleX) + g.marginX;
    *py = clientH - truncateToPixel(offsetFrom(y, g.originY) * g.scaleY) - g.marginY;
}

bool pixelToWorld(const PlotGeometry& g, int clientW, int clientH, int col, int row, double* x, double* y)
{
    // Outside pixels leave *x and *y as the caller had them.
    if (!inPlotArea(g, clientW, clientH, col, row))
        return false;
    *x = pixelsToWorld(col - g.marginX, g.scaleX) + g.originX;
    *y = pixelsToWorld(clientH - row - g.marginY, g.scaleY) + g.originY;
    return true;
}

bool pixelToWorldDeep(const PlotGeometry& g, int clientW, int clientH, int col, int row, DeepNumber* x, DeepNumber* y)
{
    if (!inPlotArea(g, clientW, clientH, col, row))
        return false;
    *x = fromDd(toDd(g.originX) + pixelsToWorld(col - g.marginX, g.scaleX));
    *y = fromDd(toDd(g.originY) + pixelsToWorld(clientH - row - g.marginY, g.scaleY));
    return true;
}

double worldSpanPerPixel(const PlotGeometry& g, int clientW, double hi, double lo)
{
    const int pixels = clientW - 2 * g.marginX;
    // A plot area with no width would divide by zero, so the caller gets 0 instead.
    if (pixels <= 0) {
        return 0.0;
    }
    return (hi - lo) / pixels;
}

bool isPlotRowVisible(int row, int clientH)
{
    // The test is inclusive of clientH, one row past the last pixel row.
    return 0 <= row && row <= clientH;
}

DeepNumber deepWorldSpanPerPixel(const PlotGeometry& g, int clientW, DeepNumber hi, DeepNumber lo)
{
    const int pixels = clientW - 2 * g.marginX;
    if (pixels <= 0) {
        // Same guard as worldSpanPerPixel, returned as a plain-double DeepNumber.
        return 0.0;
    }
    return fromDd((toDd(hi) - toDd(lo)) / static_cast<double>(pixels));
}
