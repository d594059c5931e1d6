#pragma once
// Moving the view of a graph: the wheel zooms about the point under the
// pointer, the keys pan by a quarter of a range and zoom about the centre, a
// rubber band's rectangle becomes the new ranges. Each function takes a set
// and returns the set for the next run; nothing here knows of windows, so
// the arithmetic can be checked number by number.
//
// The ranges stay where the parameter dialog would accept them: the X display
// range within 0..1, the a range within 0..4, the a step within 0..100000. A
// zoom out that would leave them has its ends held at the bounds; a pan that
// would leave them is shifted back inside, keeping its width. A zoom in that
// would leave a range narrower than kViewPrecisionLimit of its magnitude is
// refused whole: beyond that, neighbouring pixels would read back as the same
// double-double and the axes' labels could no longer tell the ends apart.
//
// Depth: a range that doubles resolve (not isDeepRange, plot_geometry.h) is
// moved in doubles, each end computed as it always was, and its new ends are
// doubles (no extra digits), so every run of such a range stays a double
// run. A range below that -- before or after the move -- is moved in
// double-double from the whole DeepNumber ends and pointer point, and keeps
// the digits beyond each end's double in its lo; when such a move lands a
// range back where doubles resolve it, its ends are rounded to doubles.
//
// The N-X graph's horizontal axis is n from 0 to the number of points, which
// is part of what the run computes rather than a window onto it: only its X
// display range moves, and a horizontal pan leaves that graph as it is.

#include "engine/frame/plot_geometry.h"
#include "engine/model/graph_kind.h"
#include "engine/model/graph_params.h"

// A range whose width |hi - lo| falls below this share of
// max(|hi|, |lo|, kViewPrecisionFloor) is too narrow to zoom into: about
// the last few digits of a double-double's 32.
inline constexpr double kViewPrecisionLimit = 1e-28;
// The magnitude below which the limit is taken as absolute: it keeps the
// narrowest range (1e-293) far enough above the smallest doubles that a plot
// area's pixels per unit stay finite, and the digits of a deep range's ends
// (about 1e-32 of the floor) normal doubles.
inline constexpr double kViewPrecisionFloor = 1e-265;

enum class ViewStatus {
    Changed,         // the returned set differs from the one given: run it
    Unchanged,       // the ranges are already held at their bounds
    PrecisionLimit,  // a zoom in refused: a range would be too narrow
};

struct ViewResult {
    GraphParams params;  // the given set when the status is not Changed
    ViewStatus status;
};

// A world point of a graph: the horizontal value (n or a) and X, with the
// digits of a deep range where the pointer's reading has them.
struct ViewPoint {
    DeepNumber h;
    DeepNumber v;
};

// Whether the range lo .. hi is narrower than kViewPrecisionLimit allows:
// a zoom refuses to make such a range. Equal ends are too narrow.
bool isTooNarrowToZoom(DeepNumber lo, DeepNumber hi);

// One axis's range as a rubber band's corners give it, each corner read with
// pixelToWorldDeep (plot_geometry.h): the corners' doubles when doubles
// resolve the range between them -- what the band always gave -- or the
// corners are equal, their whole values otherwise.
struct ViewRange {
    DeepNumber lo;
    DeepNumber hi;
};
ViewRange bandRange(DeepNumber lo, DeepNumber hi);

// The set a rubber band's release gives: p with the X display range of kind
// (and in the a-X graph its a range) between the band's corners, the lower
// left (left, bottom) giving the minima and the upper right (right, top) the
// maxima, each corner a client pixel of a plot laid out as g on a clientW x
// clientH canvas and read with pixelToWorldDeep, each axis through
// bandRange. In the a-X graph the a step becomes one pixel column of the new
// a range (worldSpanPerPixel, deepWorldSpanPerPixel for a deep range).
// Changed: the set to take, even where its ranges are p's own (the band
// always replaced the set). Unchanged for GraphKind::None or a corner
// outside the plot area. PrecisionLimit when a deep range of some extent --
// X, or a in the a-X graph -- is narrower than a zoom may make it; a range
// of no extent (equal ends) is what a flat drag always gave.
ViewResult bandView(GraphKind kind, const GraphParams& p, const PlotGeometry& g, int clientW, int clientH, int left,
                    int top, int right, int bottom);

// The middle of the graph's ranges, the point the keys zoom about.
ViewPoint viewCentre(GraphKind kind, const GraphParams& p);

// Zooms the ranges of kind about the world point at by a factor of two per
// notch: notches > 0 zooms in (half-size ranges), notches < 0 out. Each end
// keeps its distance from at times the factor, so at stays where it is on
// screen. In the a-X graph the a step becomes one of plotColumns pixel
// columns of the new a range, (aMax - aMin) / plotColumns (in double-double
// for a deep a range). Unchanged when
// plotColumns is not positive (no plot area to zoom in), for GraphKind::None
// and for notches == 0.
ViewResult zoomView(GraphKind kind, const GraphParams& p, int plotColumns, ViewPoint at, int notches);

// Pans the ranges of kind by quarters of their widths: right > 0 towards
// larger a, up > 0 towards larger X. The a step stays as it is.
ViewResult panView(GraphKind kind, const GraphParams& p, int right, int up);
