#pragma once

// The map and the pixel mapping of deep runs, one value at a time, in the
// qd library's double-double arithmetic: the same operations in the same
// order as the deep vector routines (deep_kernel_body.h), so the drivers'
// walks round a cycle meet the very values the routines computed.

#include "engine/frame/plot_geometry.h"
#include "engine/maps/map_registry.h"
#include "engine/numbers/deep_arith.h"
#include "engine/numbers/deep_number.h"

// The map's arithmetic in dd_real: 1 - x subtracts from the double 1.
struct DdMapOps {
    [[gnu::always_inline]] static dd_real add(const dd_real& p, const dd_real& q) { return p + q; }
    [[gnu::always_inline]] static dd_real sub(double p, const dd_real& q) { return p - q; }
    [[gnu::always_inline]] static dd_real mul(const dd_real& p, const dd_real& q) { return p * q; }
};

// The runs' map's a-X and N-X steps in double-double, in the doubles'
// orders.
inline DeepNumber deepAxMapStep(DeepNumber x, DeepNumber a)
{
    return fromDd(ActiveMap::stepAx<DdMapOps>(toDd(x), toDd(a), 1.0));
}

inline DeepNumber deepNxMapStep(DeepNumber x, DeepNumber a)
{
    return fromDd(ActiveMap::stepNx<DdMapOps>(toDd(x), toDd(a), 1.0));
}

// x - y in double-double, rounded to a double: how far a value lies from an
// axis's origin, with the digits a deep zoom needs.
inline double deepDifference(DeepNumber x, DeepNumber y)
{
    return to_double(toDd(x) - toDd(y));
}

// The column of a deep a: T((a - originX) * scaleX) + marginX with the
// difference formed in double-double.
inline int deepColumn(const PlotGeometry& g, DeepNumber a)
{
    return truncateToPixel(deepDifference(a, g.originX) * g.scaleX) + g.marginX;
}

// The row of a deep x counted from rowBase (clientH - marginY).
inline int deepRow(int rowBase, DeepNumber originY, double scaleY, DeepNumber x)
{
    return rowBase - truncateToPixel(deepDifference(x, originY) * scaleY);
}
