/*
 * Computes tick positions for an axis in three ways: power-of-ten steps added up from lo in
 * doubles, the same steps summed in double-double for deep ranges, and round multiples of 1, 2 or
 * 5 times a power of ten. tickStep supplies the step for both additive versions. roundTickValues
 * falls back to tickValues's ticks, with decimals -1, whenever its multiples cannot be formed as
 * distinct doubles.
 */
#include "engine/numbers/tick_step.h"

#include "engine/numbers/deep_arith.h"

#include <cmath>
#include <cstdint>

double tickStep(double width)
{
    // The negated test also catches NaN, which fails every comparison.
    if (!(width > 0.0) || !std::isfinite(width)) {
        return 0.0;
    }
    double step = 1.0;
    double b = width;
    // Below 1 the do-loop multiplies at least once, so 0.44 gives b 4.4 and step 0.1; from 10 up
    // the loop divides down, so 10000 ends with b 1 and step 10000.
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
    // b exactly 1 means the width is itself the power found, so one more 0.1 keeps the step
    // strictly below the width: 10000 gives 1000 and 10 gives 1.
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
    // hi - lo can overflow to infinity for far-apart finite ends; tickStep then returns 0 and only
    // lo is given.
    const double step = tickStep(std::fabs(hi - lo));
    ticks.push_back(lo);
    if (step == 0.0) {
        return ticks;
    }
    // Comparing with the previous tick ends the loop once adding step no longer changes t, and the
    // size test bounds it when rounding makes each increment smaller than step.
    for (double t = lo + step; t <= hi && t != ticks.back() && ticks.size() < kMaxTickCount; t = t + step) {
        ticks.push_back(t);
    }
    return ticks;
}

std::vector<DeepNumber> deepTickValues(DeepNumber lo, DeepNumber hi)
{
    std::vector<DeepNumber> ticks;
    const dd_real low = toDd(lo);
    const dd_real high = toDd(hi);
    if (!(low <= high)) {
        return ticks;
    }
    // The width is rounded to a double for tickStep, so the step is a double; only the sums t +
    // step are kept in double-double.
    const double step = tickStep(to_double(high - low));
    ticks.push_back(lo);
    if (step == 0.0) {
        return ticks;
    }
    // sameDeepValue on the stored values ends the loop once an added step no longer changes the
    // tick.
    for (dd_real t = low + step; t <= high && !sameDeepValue(fromDd(t), ticks.back()) && ticks.size() < kMaxTickCount;
         t = t + step) {
        ticks.push_back(fromDd(t));
    }
    return ticks;
}

RoundTicks roundTickValues(double lo, double hi, bool wholeNumbers)
{
    RoundTicks ticks;
    const double width = hi - lo;
    if (!(lo <= hi) || !(width > 0.0) || !std::isfinite(width)) {
        ticks.values = tickValues(lo, hi);
        ticks.decimals = -1;
        return ticks;
    }
    // The smallest step m * 10^e (m 1, 2 or 5) with width / step <= 10.
    int exponent = static_cast<int>(std::floor(std::log10(width))) - 1;
    int mantissa = 1;
    const auto stepOf = [](int m, int e) { return e >= 0 ? m * std::pow(10.0, e) : m / std::pow(10.0, -e); };
    // Example: width 0.44 has floor(log10) -1, so exponent starts at -2; steps 0.01, 0.02 and 0.05
    // give 44, 22 and 8.8 steps, so the loop stops at 0.05.
    for (int tries = 0; tries < 8 && width / stepOf(mantissa, exponent) > 10.0; ++tries) {
        mantissa = mantissa == 1 ? 2 : mantissa == 2 ? 5 : 1;
        if (mantissa == 1)
            ++exponent;
    }
    // Whole-number axes never get a step below 1; with a width under 1 this can leave no multiple
    // inside the range, e.g. 0.2 .. 0.7 gives an empty values list.
    if (wholeNumbers && exponent < 0) {
        mantissa = 1;
        exponent = 0;
    }
    const double step = stepOf(mantissa, exponent);
    // The k-th multiple, exact in k * mantissa, rounded once by the power
    // of ten (+ 0.0 turns -0 into 0).
    const auto valueOf = [&](double k) {
        const double multiple = k * mantissa;
        return (exponent >= 0 ? multiple * std::pow(10.0, exponent) : multiple / std::pow(10.0, -exponent)) + 0.0;
    };
    // For 0 .. 0.44 with step 0.05: first 0, last floor(8.8) = 8, giving 0, 0.05, ..., 0.4.
    double first = std::ceil(lo / step);
    double last = std::floor(hi / step);
    // Multiples beyond 2^52 of the step are no longer one apart.
    constexpr double kDistinct = 4503599627370496.0;
    // Multiples past 2^52, or more of them than kMaxTickCount, give up the round ticks for the
    // default ones.
    if (!(std::fabs(first) < kDistinct && std::fabs(last) < kDistinct) || last - first + 1 > kMaxTickCount) {
        ticks.values = tickValues(lo, hi);
        ticks.decimals = -1;
        return ticks;
    }
    // The quotients are rounded: the first multiple at or above lo and the
    // last at or below hi may lie one further out.
    if (valueOf(first - 1.0) >= lo)
        first -= 1.0;
    if (valueOf(last + 1.0) <= hi)
        last += 1.0;
    for (double k = first; k <= last; k += 1.0) {
        const double value = valueOf(k);
        if (lo <= value && value <= hi)
            ticks.values.push_back(value);
    }
    // Exponent -2, as for step 0.05, gives 2 decimals.
    ticks.decimals = exponent < 0 ? -exponent : 0;
    return ticks;
}
