#pragma once
// The frame of a graph: where its plot area lies on a canvas (the geometry)
// and the axes drawn around it -- lines, ticks, labels and titles. One
// routine for the window, saved pictures, printouts and zarn-render, so they
// all show the same pixels.
//
// Margins come from the label texts: the plot area leaves twice the height of
// a label below and above it, and twice the width of the vertical axis's top
// label left and right of it -- or, for a deep vertical range, whose labels
// are long, just the room its widest label needs left of the axis, and at
// most a third of the canvas's width.
//
// Drawing, pixel by pixel as the picture has always looked:
//   - lines are one pixel wide and leave out their end point;
//   - labels and titles are black text on an opaque white box exactly their
//     size, the box's top on the given row, centred on or right-aligned to
//     the given column;
//   - the horizontal axis lies at H - 3/4 marginY with ticks 5 pixels up and
//     labels 5 pixels below it, its title half a margin right of its end;
//   - the vertical axis lies at 3/4 marginX with ticks 5 pixels right and
//     labels right-aligned one "0" left of it, half a "0" higher than the
//     tick, its title two lines above its top end, centred in the margin.
// An axis whose range has equal ends or no finite width has an infinite
// scale: no value maps to a pixel of it. Such an axis still shows its line
// across the plot area, its title, and one tick with its label at the plot
// area's lower edge for the range's lower end, so the user sees which single
// value the range holds and nothing suggests a spread of values.

#include "engine/frame/plot_geometry.h"
#include "engine/model/display_settings.h"
#include "engine/model/graph_kind.h"
#include "engine/model/graph_params.h"

#include <QSize>

#include <string>

class QFont;
class QImage;

// What a graph shows on its two axes. The ends keep a deep zoom's digits: a
// deep range (plot_geometry.h's isDeepRange) has its ticks summed and placed
// in double-double and its labels printed with the decimals its width asks
// for (value_format.h), so neighbouring ticks read apart, and leaves out a
// horizontal label that would reach over the one before it (a zero's width
// apart); every other range is drawn, label for label and pixel for pixel,
// in doubles.
struct GraphAxes {
    DeepNumber hMin, hMax;
    std::string hTitle;
    DeepNumber vMin, vMax;
    std::string vTitle;
};

// How the axes place their ticks: the default ticks (tick_step.h's
// tickValues), or round values, as a display setting asks. Round ticks lay
// the vertical axis's margin out for their widest label and leave out every
// label that would reach past the canvas's edge or over an axis title; the
// horizontal axis of a graph that counts (n) takes whole steps only.
struct TickStyle {
    bool round = false;
    bool wholeHorizontal = false;
};

// The tick style of a run of kind with these display settings.
TickStyle tickStyleOf(GraphKind kind, const DisplaySettings& display);

// N-X: n from 0 to n max across, X over its display range up ("N", "X").
// a-X: a from a min to a max across, X over its display range up ("a", "X").
// kind must not be None.
GraphAxes axesOf(GraphKind kind, const GraphParams& params);

// The geometry of a canvas of the given size for these axes, with margins
// measured in font. Every run sets it up anew from the canvas it starts on.
PlotGeometry layOutPlot(const QFont& font, QSize canvas, const GraphAxes& axes, TickStyle ticks = {});

// Draws the axes into canvas (RGB32) in font.
void drawAxes(QImage& canvas, const QFont& font, const PlotGeometry& geometry, const GraphAxes& axes,
              TickStyle ticks = {});

// The printf formats of the pointer readout for these axes: the range's own
// label format with two more decimals.
struct ReadoutFormats {
    std::string horizontal;
    std::string vertical;
};
ReadoutFormats readoutFormatsOf(const GraphAxes& axes);
