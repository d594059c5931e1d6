#pragma once

// The map and the pixel mapping of deep runs, one value at a time, in the
// qd library's double-double arithmetic: the same operations in the same
// order as the deep vector routines (deep_kernel_body.h), so the drivers'
// walks round a cycle meet the very values the routines computed.

#include "engine/frame/plot_geometry.h"
#include "engine/numbers/deep_arith.h"
#include "engine/numbers/deep_number.h"

// a-X step ((1 - x) x) a and N-X step ((1 - x) a) x, as the doubles' steps
// order them (logistic_map.h).
inline DeepNumber deepAxMapStep(DeepNumber x, DeepNumber a)
{
    const dd_real y = toDd(x);
    return fromDd((1.0 - y) * y * toDd(a));
}

inline DeepNumber deepNxMapStep(DeepNumber x, DeepNumber a)
{
    const dd_real y = toDd(x);
    return fromDd((1.0 - y) * toDd(a) * y);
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
