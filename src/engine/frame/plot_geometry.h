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
// The origins keep the digits of a deep zoom (deep_number.h). The mapping
// of plotted points reads them as doubles; an axis whose range doubles no
// longer resolve (isDeepRange) maps through the deep variants below, which
// take the differences from the origins in double-double. For ranges of
// doubles that doubles resolve, the deep variants give exactly what the
// double ones give, so the pictures and texts of every such range stay as
// they were.

#include "engine/numbers/deep_number.h"

// Below this share of its magnitude a range's values are no longer told
// apart by doubles a pixel apart: labels, readouts and zooms of such a range
// work in double-double. It is where zooming stopped before deep zooms.
inline constexpr double kDoubleRangeLimit = 1e-13;

// Whether the range lo .. hi needs double-double to be mapped, labelled and
// zoomed: an end holds digits beyond its double, or the width is not zero
// but below kDoubleRangeLimit of max(|lo|, |hi|). Equal doubles, and a range
// with an end not finite, are never deep: they stay a degenerate axis.
bool isDeepRange(DeepNumber lo, DeepNumber hi);

// hi - lo as the double nearest to it: the doubles' own difference for two
// doubles, the double-double difference rounded once otherwise.
double rangeWidth(DeepNumber hi, DeepNumber lo);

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

// pixels / (hi - lo) in double, with hi - lo from rangeWidth. +infinity when
// hi - lo is zero or not finite, or the quotient is not finite (the
// degenerate axis above). Never NaN.
double axisScale(int pixels, DeepNumber hi, DeepNumber lo);

// The scales and origins for a run: the integer pixel counts
// canvasW - 2 * marginX and canvasH - 2 * marginY are formed first and the
// origins are the lower ends xMin and yMin. The margins must already be set.
void setScales(PlotGeometry& g, int canvasW, int canvasH, DeepNumber xMax, DeepNumber xMin, DeepNumber yMax,
               DeepNumber yMin);

// column = T((x - originX) * scaleX) + marginX
// row    = clientH - T((y - originY) * scaleY) - marginY
// with T truncation toward zero (0.7 and -0.7 both give 0), no rounding to
// nearest and no clipping: a value a hair short of a pixel boundary lands one
// pixel short. A product beyond +-kOffWindowPixel is held there, and a NaN
// product (NaN world values, or a degenerate axis at its own origin) counts as
// -kOffWindowPixel: its column lies far left of the window and its row far
// below it, so the plotting row test skips it. Runs once per plotted point.
void worldToPixel(const PlotGeometry& g, int clientH, double x, double y, int* px, int* py);

// worldToPixel for values with a deep zoom's digits (the axes' ticks): x -
// originX and y - originY are taken in double-double and rounded to double
// before the scale multiplies them. A value and an origin that are both
// doubles go through worldToPixel itself.
void deepWorldToPixel(const PlotGeometry& g, int clientH, DeepNumber x, DeepNumber y, int* px, int* py);

// The world point under a client pixel. False, leaving x and y untouched,
// when the pixel lies outside the plot area (bounds inclusive). Otherwise
//   x = (col - marginX) / scaleX + originX
//   y = (clientH - row - marginY) / scaleY + originY
// with the integer numerators formed first. A zero scale (a collapsed plot
// area) or an infinite one (a degenerate axis) reads back as the origin
// rather than NaN. The caller refuses pixels itself until a run has set up the
// geometry.
bool pixelToWorld(const PlotGeometry& g, int clientW, int clientH, int col, int row, double* x, double* y);

// pixelToWorld with the sums taken in double-double: the pixels' share
// (col - marginX) / scaleX, a double, is added to the whole DeepNumber
// origin, so a point keeps the digits that tell neighbouring pixels of a
// deep range apart. Where the double sum is exact this is pixelToWorld's
// point; elsewhere its hi is pixelToWorld's point and its lo the rest.
bool pixelToWorldDeep(const PlotGeometry& g, int clientW, int clientH, int col, int row, DeepNumber* x, DeepNumber* y);

// (hi - lo) / (clientW - 2 * marginX), the world width of one pixel column;
// the zoom takes it as the new a step. 0.0 when the plot area has no width
// (denominator <= 0).
double worldSpanPerPixel(const PlotGeometry& g, int clientW, double hi, double lo);

// The same width of a column for a deep range, in double-double: (hi - lo)
// / columns keeps the digits the step of a deep a range needs.
DeepNumber deepWorldSpanPerPixel(const PlotGeometry& g, int clientW, DeepNumber hi, DeepNumber lo);

// Whether a plotted point's row is drawn: rows 0 through clientH inclusive.
// Only the row is tested, against the whole client height, so points outside
// the displayed X range still show in the margins; the column is left to the
// surfaces' own clipping.
bool isPlotRowVisible(int row, int clientH);
