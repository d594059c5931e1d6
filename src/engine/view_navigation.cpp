#include "engine/view_navigation.h"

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

Axis axisOf(DeepNumber GraphParams::*lo, DeepNumber GraphParams::*hi)
{
    return {lo, hi, *graphParamField(lo).bounds};
}

bool isTooNarrow(double lo, double hi)
{
    const double magnitude = std::max({std::fabs(lo), std::fabs(hi), kViewPrecisionFloor});
    return !(std::fabs(hi - lo) >= kViewPrecisionLimit * magnitude);
}

// Zooms one range about at; false when the new range would be too narrow.
bool zoomAxis(GraphParams& p, const Axis& axis, double at, double factor)
{
    const double lo = std::clamp(at - (at - p.*axis.lo) * factor, axis.bounds.lo, axis.bounds.hi);
    const double hi = std::clamp(at + (p.*axis.hi - at) * factor, axis.bounds.lo, axis.bounds.hi);
    if (factor < 1.0 && isTooNarrow(lo, hi))
        return false;
    p.*axis.lo = lo;
    p.*axis.hi = hi;
    return true;
}

// Moves one range by quarters of its width, then back inside its bounds with
// the width it had (or onto the bounds when it is wider than they are).
void panAxis(GraphParams& p, const Axis& axis, int quarters)
{
    if (quarters == 0)
        return;
    const double lo = p.*axis.lo;
    const double hi = p.*axis.hi;
    const double shift = (hi - lo) * 0.25 * quarters;
    double low = std::min(lo, hi) + shift;
    double high = std::max(lo, hi) + shift;
    const double width = std::fabs(hi - lo);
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

bool sameRanges(const GraphParams& a, const GraphParams& b)
{
    return a.nxDispXMin == b.nxDispXMin && a.nxDispXMax == b.nxDispXMax && a.axDispXMin == b.axDispXMin &&
           a.axDispXMax == b.axDispXMax && a.axAMin == b.axAMin && a.axAMax == b.axAMax;
}

ViewResult resultOf(const GraphParams& before, const GraphParams& after)
{
    if (sameRanges(before, after))
        return {before, ViewStatus::Unchanged};
    return {after, ViewStatus::Changed};
}

}  // namespace

ViewPoint viewCentre(GraphKind kind, const GraphParams& p)
{
    if (kind == GraphKind::Nx)
        return {p.nxNMax * 0.5, p.nxDispXMin + (p.nxDispXMax - p.nxDispXMin) * 0.5};
    return {p.axAMin + (p.axAMax - p.axAMin) * 0.5, p.axDispXMin + (p.axDispXMax - p.axDispXMin) * 0.5};
}

ViewResult zoomView(GraphKind kind, const GraphParams& p, int plotColumns, ViewPoint at, int notches)
{
    if (kind == GraphKind::None || notches == 0 || plotColumns <= 0)
        return {p, ViewStatus::Unchanged};
    // Beyond a few thousand notches every range is at a bound or too narrow.
    const double factor = std::ldexp(1.0, -std::clamp(notches, -4096, 4096));
    GraphParams next = p;
    if (!zoomAxis(next, xAxisOf(kind), at.v, factor))
        return {p, ViewStatus::PrecisionLimit};
    if (kind == GraphKind::Ax) {
        if (!zoomAxis(next, aAxis(), at.h, factor))
            return {p, ViewStatus::PrecisionLimit};
        const ViewResult result = resultOf(p, next);
        if (result.status == ViewStatus::Changed)
            next.axAStep = std::min(std::fabs(next.axAMax - next.axAMin) / plotColumns,
                                    graphParamField(&GraphParams::axAStep).bounds->hi);
        return {result.status == ViewStatus::Changed ? next : p, result.status};
    }
    return resultOf(p, next);
}

ViewResult panView(GraphKind kind, const GraphParams& p, int right, int up)
{
    if (kind == GraphKind::None)
        return {p, ViewStatus::Unchanged};
    GraphParams next = p;
    panAxis(next, xAxisOf(kind), up);
    if (kind == GraphKind::Ax)
        panAxis(next, aAxis(), right);
    return resultOf(p, next);
}
