/*
 * Computes the next set of ranges for the wheel, the keys and a rubber band, working on a copy of
 * the given set and never touching it. Each Axis carries member pointers to one range's two fields
 * plus that field's bounds, so zoomAxis and panAxis serve the X display range and the a range
 * alike, picked by xAxisOf and aAxis. zoomView and panView then pass the old and new sets to
 * resultOf, which reports Changed only when one of the six display range fields differs.
 */
#include "engine/frame/view_navigation.h"

#include "engine/frame/plot_geometry.h"
#include "engine/numbers/deep_arith.h"

#include <algorithm>
#include <cmath>

namespace {

// One axis of a graph: the two fields of its range in a set, and the bounds
// the dialog holds both to.
struct Axis {
    DeepNumber GraphParams::*lo;
    DeepNumber GraphParams::*hi;
    ParamBounds bounds;
};

// Takes the bounds from lo's field and dereferences them, so lo must name a field that has bounds;
// hi is held to the same bounds.
Axis axisOf(DeepNumber GraphParams::*lo, DeepNumber GraphParams::*hi)
{
    return {lo, hi, *graphParamField(lo).bounds};
}

// Written as a negated >= so that a NaN width also counts as too narrow; equal ends give width 0
// and are always too narrow. Example: lo 0, hi 1e-300 gives magnitude 1e-265 (the floor), which
// would need a width of 1e-293.
bool isTooNarrowDouble(double lo, double hi)
{
    const double magnitude = std::max({std::fabs(lo), std::fabs(hi), kViewPrecisionFloor});
    return !(std::fabs(hi - lo) >= kViewPrecisionLimit * magnitude);
}

dd_real clampDd(const dd_real& value, const ParamBounds& bounds)
{
    if (value < bounds.lo)
        return dd_real(bounds.lo);
    if (value > bounds.hi)
        return dd_real(bounds.hi);
    return value;
}

// The range lo .. hi of a deep move as it is stored: rounded to doubles when
// doubles resolve it again, whole otherwise.
ViewRange storedRange(const dd_real& lo, const dd_real& hi)
{
    const DeepNumber deepLo = fromDd(lo);
    const DeepNumber deepHi = fromDd(hi);
    // When the two ends round to distinct doubles that resolve the range, their lo parts are
    // dropped; ends whose doubles coincide keep their full double-double values.
    if (deepLo.hi != deepHi.hi && !isDeepRange(deepLo.hi, deepHi.hi))
        return {deepLo.hi, deepHi.hi};
    return {deepLo, deepHi};
}

// Zooms one range about at; false when the new range would be too narrow.
// A range of doubles that doubles still resolve after the zoom takes the
// doubles' ends, computed as they always were; any other in double-double.
bool zoomAxis(GraphParams& p, const Axis& axis, DeepNumber ViewPoint::*coordinate, ViewPoint at, double factor)
{
    const DeepNumber from = p.*axis.lo;
    const DeepNumber to = p.*axis.hi;
    const DeepNumber centre = at.*coordinate;
    // The double path is taken only when both ends and the centre are plain doubles. Example:
    // range 0..1, centre 0.25, factor 0.5 gives 0.125..0.625.
    if (from.isDouble() && to.isDouble() && centre.isDouble()) {
        const double lo = std::clamp(centre - (centre - from) * factor, axis.bounds.lo, axis.bounds.hi);
        const double hi = std::clamp(centre + (to - centre) * factor, axis.bounds.lo, axis.bounds.hi);
        // A result too deep for doubles is discarded and the zoom is redone in double-double from
        // the same inputs.
        if (!isDeepRange(lo, hi)) {
            // Only a zoom in (factor below 1) is refused; a zoom out is just clamped to the
            // bounds.
            if (factor < 1.0 && isTooNarrowDouble(lo, hi))
                return false;
            p.*axis.lo = lo;
            p.*axis.hi = hi;
            return true;
        }
    }
    const dd_real c = toDd(centre);
    const ViewRange range = storedRange(clampDd(c - (c - toDd(from)) * factor, axis.bounds),
                                        clampDd(c + (toDd(to) - c) * factor, axis.bounds));
    // The narrowness test runs on the range as it would be stored, after rounding back to doubles.
    if (factor < 1.0 && isTooNarrowToZoom(range.lo, range.hi))
        return false;
    p.*axis.lo = range.lo;
    p.*axis.hi = range.hi;
    return true;
}

// Moves one range by quarters of its width, then back inside its bounds with
// the width it had (or onto the bounds when it is wider than they are).
void panAxis(GraphParams& p, const Axis& axis, int quarters)
{
    if (quarters == 0)
        return;
    // A deep range moves in double-double. Working on the ordered ends lets a reversed range (lo
    // above hi) pan too, and the last two assignments restore the stored order.
    if (isDeepRange(p.*axis.lo, p.*axis.hi)) {
        const dd_real lo = toDd(p.*axis.lo);
        const dd_real hi = toDd(p.*axis.hi);
        // The shift comes from hi - lo, so its sign follows the stored order of the ends.
        const dd_real shift = (hi - lo) * (0.25 * quarters);
        dd_real low = (lo < hi ? lo : hi) + shift;
        dd_real high = (lo < hi ? hi : lo) + shift;
        const dd_real width = abs(hi - lo);
        if (high > axis.bounds.hi) {
            high = axis.bounds.hi;
            low = dd_real(axis.bounds.hi) - width;
            if (low < axis.bounds.lo)
                low = axis.bounds.lo;
        } else if (low < axis.bounds.lo) {
            low = axis.bounds.lo;
            high = dd_real(axis.bounds.lo) + width;
            if (high > axis.bounds.hi)
                high = axis.bounds.hi;
        }
        p.*axis.lo = fromDd(lo <= hi ? low : high);
        p.*axis.hi = fromDd(lo <= hi ? high : low);
        return;
    }
    const double lo = p.*axis.lo;
    const double hi = p.*axis.hi;
    const double shift = (hi - lo) * 0.25 * quarters;
    double low = std::min(lo, hi) + shift;
    double high = std::max(lo, hi) + shift;
    const double width = std::fabs(hi - lo);
    // Example: bounds 0..1, range 0.8..1.0, one quarter: the shift is 0.05, high would be 1.05, so
    // high becomes 1 and low 0.8, keeping the width 0.2.
    if (high > axis.bounds.hi) {
        high = axis.bounds.hi;
        low = std::max(axis.bounds.hi - width, axis.bounds.lo);
    } else if (low < axis.bounds.lo) {
        low = axis.bounds.lo;
        high = std::min(axis.bounds.lo + width, axis.bounds.hi);
    }
    p.*axis.lo = lo <= hi ? low : high;
    p.*axis.hi = lo <= hi ? high : low;
}

Axis xAxisOf(GraphKind kind)
{
    if (kind == GraphKind::Nx)
        return axisOf(&GraphParams::nxDispXMin, &GraphParams::nxDispXMax);
    return axisOf(&GraphParams::axDispXMin, &GraphParams::axDispXMax);
}

Axis aAxis()
{
    return axisOf(&GraphParams::axAMin, &GraphParams::axAMax);
}

// Only the six display ranges are compared; a change of the a step alone does not make a set
// Changed.
bool sameRanges(const GraphParams& a, const GraphParams& b)
{
    return sameDeepValue(a.nxDispXMin, b.nxDispXMin) && sameDeepValue(a.nxDispXMax, b.nxDispXMax) &&
           sameDeepValue(a.axDispXMin, b.axDispXMin) && sameDeepValue(a.axDispXMax, b.axDispXMax) &&
           sameDeepValue(a.axAMin, b.axAMin) && sameDeepValue(a.axAMax, b.axAMax);
}

ViewResult resultOf(const GraphParams& before, const GraphParams& after)
{
    // When unchanged, the given set itself is returned, including any step computed on the copy.
    if (sameRanges(before, after))
        return {before, ViewStatus::Unchanged};
    return {after, ViewStatus::Changed};
}

// The middle of a range: as doubles always computed it for a range of
// doubles that doubles resolve, in double-double for any other.
DeepNumber middleOf(DeepNumber lo, DeepNumber hi)
{
    // A range that doubles resolve takes its middle from the ends' doubles alone.
    if (!isDeepRange(lo, hi))
        return lo.hi + (hi.hi - lo.hi) * 0.5;
    return fromDd(toDd(lo) + (toDd(hi) - toDd(lo)) * 0.5);
}

}  // namespace

bool isTooNarrowToZoom(DeepNumber lo, DeepNumber hi)
{
    // The magnitude comes from the ends' high parts only, while the width uses the whole values
    // through rangeWidth.
    const double magnitude = std::max({std::fabs(lo.hi), std::fabs(hi.hi), kViewPrecisionFloor});
    return !(std::fabs(rangeWidth(hi, lo)) >= kViewPrecisionLimit * magnitude);
}

ViewRange bandRange(DeepNumber lo, DeepNumber hi)
{
    // Equal corners (a band of no height) give equal doubles, as always.
    if (sameDeepValue(lo, hi) || (lo.hi != hi.hi && !isDeepRange(lo.hi, hi.hi)))
        return {lo.hi, hi.hi};
    // Here the full values are kept, including ends whose doubles are equal but whose low parts
    // differ.
    return {lo, hi};
}

ViewResult bandView(GraphKind kind, const GraphParams& p, const PlotGeometry& g, int clientW, int clientH, int left,
                    int top, int right, int bottom)
{
    if (kind == GraphKind::None)
        return {p, ViewStatus::Unchanged};
    DeepNumber x1;
    DeepNumber y1;
    DeepNumber x2;
    DeepNumber y2;
    // The lower left corner gives the minima and the upper right the maxima; if either corner
    // reads back as outside the plot area, the band is ignored.
    if (!pixelToWorldDeep(g, clientW, clientH, left, bottom, &x1, &y1) ||
        !pixelToWorldDeep(g, clientW, clientH, right, top, &x2, &y2))
        return {p, ViewStatus::Unchanged};
    const ViewRange h = bandRange(x1, x2);
    const ViewRange v = bandRange(y1, y2);
    // A range that doubles resolve, or one of no extent, is never refused.
    const auto tooNarrow = [](const ViewRange& r) {
        return isDeepRange(r.lo, r.hi) && !sameDeepValue(r.lo, r.hi) && isTooNarrowToZoom(r.lo, r.hi);
    };
    // The horizontal range is checked only in the a-X graph, since the N-X graph does not store
    // one.
    if (tooNarrow(v) || (kind == GraphKind::Ax && tooNarrow(h)))
        return {p, ViewStatus::PrecisionLimit};
    GraphParams next = p;
    if (kind == GraphKind::Nx) {
        next.nxDispXMin = v.lo;
        next.nxDispXMax = v.hi;
    } else {
        next.axDispXMin = v.lo;
        next.axDispXMax = v.hi;
        next.axAMin = h.lo;
        next.axAMax = h.hi;
        // The a step becomes one pixel column of the new a range, measured in double-double when
        // that range is deep.
        if (isDeepRange(h.lo, h.hi))
            next.axAStep = deepWorldSpanPerPixel(g, clientW, h.hi, h.lo);
        else
            next.axAStep = worldSpanPerPixel(g, clientW, h.hi, h.lo);
    }
    return {next, ViewStatus::Changed};
}

ViewPoint viewCentre(GraphKind kind, const GraphParams& p)
{
    if (kind == GraphKind::Nx)
        return {p.nxNMax * 0.5, middleOf(p.nxDispXMin, p.nxDispXMax)};
    return {middleOf(p.axAMin, p.axAMax), middleOf(p.axDispXMin, p.axDispXMax)};
}

ViewResult zoomView(GraphKind kind, const GraphParams& p, int plotColumns, ViewPoint at, int notches)
{
    if (kind == GraphKind::None || notches == 0 || plotColumns <= 0)
        return {p, ViewStatus::Unchanged};
    // Beyond a few thousand notches every range is at a bound or too narrow.
    const double factor = std::ldexp(1.0, -std::clamp(notches, -4096, 4096));
    GraphParams next = p;
    // X is zoomed first; if either axis refuses, the whole zoom is dropped and p is returned as it
    // was.
    if (!zoomAxis(next, xAxisOf(kind), &ViewPoint::v, at, factor))
        return {p, ViewStatus::PrecisionLimit};
    if (kind == GraphKind::Ax) {
        if (!zoomAxis(next, aAxis(), &ViewPoint::h, at, factor))
            return {p, ViewStatus::PrecisionLimit};
        // The a step is recomputed only when the ranges actually changed. Example: a 2..4 over 400
        // columns gives 0.005. Only the double path is capped at the step's upper bound.
        const ViewResult result = resultOf(p, next);
        if (result.status == ViewStatus::Changed) {
            if (isDeepRange(next.axAMin, next.axAMax))
                next.axAStep = fromDd(abs(toDd(next.axAMax) - toDd(next.axAMin)) / static_cast<double>(plotColumns));
            else
                next.axAStep = std::min(std::fabs(next.axAMax - next.axAMin) / plotColumns,
                                        graphParamField(&GraphParams::axAStep).bounds->hi);
        }
        return {result.status == ViewStatus::Changed ? next : p, result.status};
    }
    return resultOf(p, next);
}

ViewResult panView(GraphKind kind, const GraphParams& p, int right, int up)
{
    if (kind == GraphKind::None)
        return {p, ViewStatus::Unchanged};
    GraphParams next = p;
    // up moves the X display range and right moves the a range; in the N-X graph right has no
    // effect.
    panAxis(next, xAxisOf(kind), up);
    if (kind == GraphKind::Ax)
        panAxis(next, aAxis(), right);
    return resultOf(p, next);
}
