/*
 * Chooses a power-of-ten tick spacing for a range width and lists ticks from the low end.
 */
#include "engine/tick_step.h"

#include <cmath>

double tickStep(double width)
{
    if (!(width > 0.0) || !std::isfinite(width)) {
        return 0.0;
    }
    double step = 1.0;
    double b = width;
    // Scales b into [1, 10) with step alongside: width 250 ends as b 2.5, step 100.
    if (width < 1.0) {
        do {
            b = b * 10.0;
            step = step * 0.1;
        } while (b < 1.0);
    } else {
        while (b >= 10.0) {
            b = b * 0.1;
            step = step * 10.0;
        }
    }
    // Exactly a power of ten drops a decade: width 1 gives 0.1.
    if (b == 1.0) {
        step = step * 0.1;
    }
    return step;
}

std::vector<double> tickValues(double lo, double hi)
{
    std::vector<double> ticks;
    if (!(lo <= hi)) {
        return ticks;
    }
    const double step = tickStep(std::fabs(hi - lo));
    ticks.push_back(lo);
    if (step == 0.0) {
        return ticks;
    }
    // Stops at hi, at the count cap, or once adding step no longer moves t.
    for (double t = lo + step; t <= hi && t != ticks.back() && ticks.size() < kMaxTickCount; t = t + step) {
        ticks.push_back(t);
    }
    return ticks;
}
