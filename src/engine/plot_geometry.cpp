/*
 * Converts between world coordinates and client pixels for a plot area inset by margins, with y
 * growing upward in the world and downward in pixels. setScales fills a PlotGeometry from the
 * canvas size and the value ranges. The conversions then read its origins, scales and margins.
 */
#include "engine/plot_geometry.h"

#include <cmath>
#include <limits>

namespace {

inline double pixelsToWorld(int pixels, double scale)
{
    // A zero or non-finite scale, such as the infinity axisScale returns for an empty range, maps
    // every pixel to the origin.
    if (scale == 0.0 || !std::isfinite(scale)) {
        return 0.0;
    }
    return pixels / scale;
}

}  // namespace

double axisScale(int pixels, double hi, double lo)
{
    constexpr double kDegenerate = std::numeric_limits<double>::infinity();
    const double span = hi - lo;
    // An empty or non-finite range gets an infinite scale instead of a division by zero.
    // Otherwise, for example, 400 pixels over [2, 4] give 200 pixels per unit.
    if (span == 0.0 || !std::isfinite(span)) {
        return kDegenerate;
    }
    const double scale = pixels / span;
    return std::isfinite(scale) ? scale : kDegenerate;
}

void setScales(PlotGeometry& g, int canvasW, int canvasH, double xMax, double xMin, double yMax, double yMin)
{
    // Margins are taken from both sides: a width of 640 with marginX 40 leaves 560 pixels.
    const int pixelsX = canvasW - 2 * g.marginX;
    const int pixelsY = canvasH - 2 * g.marginY;
    g.scaleX = axisScale(pixelsX, xMax, xMin);
    g.originX = xMin;
    g.scaleY = axisScale(pixelsY, yMax, yMin);
    g.originY = yMin;
}

// Pixel rows count down from the top, so y is measured upward from row clientH - marginY.
void worldToPixel(const PlotGeometry& g, int clientH, double x, double y, int* px, int* py)
{
    *px = truncateToPixel((x - g.originX) * g.scaleX) + g.marginX;
    *py = clientH - truncateToPixel((y - g.originY) * g.scaleY) - g.marginY;
}

bool pixelToWorld(const PlotGeometry& g, int clientW, int clientH, int col, int row, double* x, double* y)
{
    // Both edges are inclusive, so the plot area spans columns marginX through clientW - marginX.
    if (col < g.marginX || col > clientW - g.marginX) {
        return false;
    }
    if (row < g.marginY || row > clientH - g.marginY) {
        return false;
    }
    *x = pixelsToWorld(col - g.marginX, g.scaleX) + g.originX;
    *y = pixelsToWorld(clientH - row - g.marginY, g.scaleY) + g.originY;
    return true;
}

double worldSpanPerPixel(const PlotGeometry& g, int clientW, double hi, double lo)
{
    const int pixels = clientW - 2 * g.marginX;
    if (pixels <= 0) {
        return 0.0;
    }
    // With no pixels left between the margins, the span per pixel is 0.
    return (hi - lo) / pixels;
}

bool isPlotRowVisible(int row, int clientH)
{
    // Row clientH itself counts as visible.
    return 0 <= row && row <= clientH;
}
