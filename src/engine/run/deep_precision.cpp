#include "engine/run/deep_precision.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// The spacing of the doubles at the magnitude of v.
double ulpAt(double v)
{
    const double m = std::fabs(v);
    return std::nextafter(m, std::numeric_limits<double>::infinity()) - m;
}

// Pixels closer together than this many units in the last place of the
// range's larger end are beyond what a double run draws faithfully.
constexpr double kUlpsPerPixel = 2.0;

// Whether pixels pixels over the range lo .. hi are each narrower than
// about two doubles apart. Equal ends draw nothing either way, and a range
// that is not finite, or no pixel at all, is left to the double run.
bool rangeTooNarrow(DeepNumber lo, DeepNumber hi, int pixels)
{
    if (pixels <= 0 || !std::isfinite(lo.hi) || !std::isfinite(hi.hi))
        return false;
    const double width = std::fabs((hi.hi - lo.hi) + (hi.lo - lo.lo));
    if (width == 0.0)
        return false;
    const double largest = std::max(std::fabs(lo.hi), std::fabs(hi.hi));
    return width / pixels < kUlpsPerPixel * ulpAt(largest);
}

bool anyExtraDigits(std::initializer_list<DeepNumber> values)
{
    return std::any_of(values.begin(), values.end(), [](DeepNumber v) { return !v.isDouble(); });
}

// a + step == a for some a of the range in doubles: the step is at most
// half the spacing at the range's larger end (runAlwaysEnds's test).
bool stepTooSmallForDoubles(const GraphParams& p)
{
    if (!(p.axAMin < p.axAMax) || !(p.axAStep > 0.0))
        return false;
    const double highest = std::max(std::fabs(p.axAMin), std::fabs(std::nextafter(p.axAMax, p.axAMin)));
    return !(p.axAStep > ulpAt(highest) / 2.0);
}

}  // namespace

bool runNeedsDeep(GraphKind kind, const GraphParams& p, int plotColumns, int plotRows)
{
    if (kind == GraphKind::Nx) {
        return anyExtraDigits({p.nxA, p.nxX0, p.nxDispXMin, p.nxDispXMax}) ||
               rangeTooNarrow(p.nxDispXMin, p.nxDispXMax, plotRows);
    }
    if (kind != GraphKind::Ax)
        return false;
    return anyExtraDigits({p.axAMin, p.axAMax, p.axAStep, p.axX0, p.axDispXMin, p.axDispXMax}) ||
           rangeTooNarrow(p.axAMin, p.axAMax, plotColumns) || rangeTooNarrow(p.axDispXMin, p.axDispXMax, plotRows) ||
           stepTooSmallForDoubles(p);
}

bool deepStepMovesA(double largest, double step)
{
    // A double-double holds about 106 bits: a step above 2^-104 of a moves
    // it whatever its low part.
    return step > std::ldexp(std::fabs(largest), -104);
}
