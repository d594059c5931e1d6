#pragma once

// Mapping between world coordinates (n or a across, X up) and client pixels.
//
// The plot area is the block of client pixels with columns marginX through
// W - marginX and rows marginY through H - marginY, both ends included; rows
// grow downwards while X grows upwards. The geometry is set at every run
// start from the canvas size and never changes during a run; the client size
// (W, H) is passed in at each call, so after a resize the plot area stays
// anchored to the left edge and to the new bottom edge: a world point keeps
// its column and its row moves by the change in height.
//
// Nothing here validates ranges. Reversed ends give a negative scale and a
// mirrored mapping. A "degenerate axis" -- equal ends, ends whose difference
// is not finite, or a scale that would overflow -- gets an infinite scale:
// nothing maps inside the window on that axis, and every pixel reads back as
// the axis's origin.
//
// Sizes and margins are expected below 2^29 pixels, so that no pixel
// arithmetic overflows an int.
//
// The origins keep the digits of a deep zoom (deep_number.h); the mapping
// here reads them as doubles, and deep runs take them whole.

#include "engine/deep_number.h"

struct PlotGeometry {
    int marginX = 20;          // client edge to plot area, left and right
    int marginY = 20;          // client edge to plot area, bottom and top
    double scaleX = 1.0;       // pixels per world unit across
    double scaleY = 1.0;       // pixels per world unit upwards
    DeepNumber originX = 0.0;  // world value at the plot area's left edge
    DeepNumber originY = 0.0;  // world value at the plot area's bottom edge
};

// Where worldToPixel sends a product beyond the int range or a NaN product:
// far outside every window, yet far from int overflow when the margins and the
// client height are added.
inline constexpr int kOffWindowPixel = 1 << 28;

// T of worldToPixel: truncation toward zero of a pixel product, held to
// +-kOffWindowPixel first (converting NaN or a double beyond the int range is
// undefined); the comparisons are written so that NaN fails the first one and
// lands low.
inline int truncateToPixel(double product)
{
    constexpr double kLimit = kOffWindowPixel;
    const double low = product > -kLimit ? product : -kLimit;
    const double clamped = low < kLimit ? low : kLimit;
    return static_cast<int>(clamped);
}

// pixels / (hi - lo) in double. +infinity when hi - lo is zero or not finite,
// or the quotient is not finite (the degenerate axis above). Never NaN.
double axisScale(int pixels, double hi, double lo);

// The scales and origins for a run: the integer pixel counts
// canvasW - 2 * marginX and canvasH - 2 * marginY are formed first and the
// origins are the lower ends xMin and yMin. The margins must already be set.
void setScales(PlotGeometry& g, int canvasW, int canvasH, double xMax, double xMin, double yMax, double yMin);

// column = T((x - originX) * scaleX) + marginX
// row    = clientH - T((y - originY) * scaleY) - marginY
// with T truncation toward zero (0.7 and -0.7 both give 0), no rounding to
// nearest and no clipping: a value a hair short of a pixel boundary lands one
// pixel short. A product beyond +-kOffWindowPixel is held there, and a NaN
// product (NaN world values, or a degenerate axis at its own origin) counts as
// -kOffWindowPixel: its column lies far left of the window and its row far
// below it, so the plotting row test skips it. Runs once per plotted point.
void worldToPixel(const PlotGeometry& g, int clientH, double x, double y, int* px, int* py);

// The world point under a client pixel. False, leaving x and y untouched,
// when the pixel lies outside the plot area (bounds inclusive). Otherwise
//   x = (col - marginX) / scaleX + originX
//   y = (clientH - row - marginY) / scaleY + originY
// with the integer numerators formed first. A zero scale (a collapsed plot
// area) or an infinite one (a degenerate axis) reads back as the origin
// rather than NaN. The caller refuses pixels itself until a run has set up the
// geometry.
bool pixelToWorld(const PlotGeometry& g, int clientW, int clientH, int col, int row, double* x, double* y);

// (hi - lo) / (clientW - 2 * marginX), the world width of one pixel column;
// the zoom takes it as the new a step. 0.0 when the plot area has no width
// (denominator <= 0).
double worldSpanPerPixel(const PlotGeometry& g, int clientW, double hi, double lo);

// Whether a plotted point's row is drawn: rows 0 through clientH inclusive.
// Only the row is tested, against the whole client height, so points outside
// the displayed X range still show in the margins; the column is left to the
// surfaces' own clipping.
bool isPlotRowVisible(int row, int clientH);
