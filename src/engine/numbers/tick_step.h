#pragma once

// Tick marks of an axis. The step is the largest power of ten strictly below
// the range's width, so a range holds more than one and at most ten steps.
// Like the value formats, it is built by repeated multiplication by the
// doubles 10 and 0.1 with an exact comparison with 1, so the steps carry the
// rounding of those products: tickStep(0.1) is 0.010000000000000002.
//
// Ticks start at the lower end of the range itself (not at a multiple of the
// step) and advance by repeated addition, so accumulated rounding shows in
// the values: 0..1 gives 0, 0.1, 0.2, 0.30000000000000004, ...,
// 0.9999999999999999 (11 ticks, the last labelled "1.0"); 3.5..3.94 ends at
// 3.9000000000000004 with no tick at 3.94.

#include "engine/numbers/deep_number.h"

#include <cstddef>
#include <vector>

// Tick spacing for a range of the given width (the absolute difference of its
// ends): 10000 -> 1000, 10 -> 1, 1 -> 0.1, 0.44 -> 0.1.
// A width that is zero, negative, NaN or infinite has no power of ten below
// it that the loops could reach; it gets 0.0, meaning "no step".
// For tiny subnormal widths the step itself may underflow to 0.0.
double tickStep(double width);

// Never more ticks than this, whatever the input: rounding can make an added
// step advance less than the step itself far from zero.
inline constexpr std::size_t kMaxTickCount = 64;

// The tick values of the axis from lo to hi as the axes are drawn: lo, then
// lo + step, ... while the value is <= hi (hi itself included).
//   - lo > hi, or either NaN: no ticks (the axis shows its line only).
//   - no step (degenerate width) or a step too small to change the value:
//     the single tick lo.
std::vector<double> tickValues(double lo, double hi);

// The same ticks for a deep range (plot_geometry.h's isDeepRange): the step
// is tickStep of the width taken in double-double, and the ticks lo,
// lo + step, ... are summed in double-double, so that they stay apart and
// keep the digits their labels show however narrow the range is against its
// values. lo > hi gives no ticks, a width of zero the single tick lo.
std::vector<DeepNumber> deepTickValues(DeepNumber lo, DeepNumber hi);

// Ticks at round values, as plotting tools place them (a display setting;
// the ticks above stay the default). The step is 1, 2 or 5 times a power of
// ten, the smallest such step with at most ten steps in the range, so that
// an axis has about 4 to 11 ticks; wholeNumbers keeps the step at 1 or more
// (n counts points). The ticks are the multiples of the step from lo to hi,
// both included, each computed as k * m * 10^e (or k * m / 10^-e below 1),
// so that 0.3 is the double nearest to 0.3 and not 0.1 + 0.1 + 0.1.
// decimals is the number of decimals that shows every tick exactly as that
// multiple (0 for steps of 1 and more).
struct RoundTicks {
    std::vector<double> values;
    int decimals = 0;
};
// The ticks above ordered from lo to hi. A range that tickValues treats
// specially (lo > hi, NaN, no finite width), and one so narrow against its
// values that multiples of the step would not be distinct doubles, gets
// tickValues's ticks and decimals -1: label them as the default ticks are.
RoundTicks roundTickValues(double lo, double hi, bool wholeNumbers = false);
