#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/run/ax_orbit_run.h"
#include "engine/run/orbit_display.h"
#include "engine/run/orbit_periods.h"
#include "mpfr_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <mpfr.h>
#include <vector>

// The superstable parameters s_k, where x = 1/2 lies on a cycle of period
// 2^k, worked out with MPFR at 200 bits by Newton's method on
//   f(a) = g_a^(2^k)(1/2) - 1/2,  g_a(x) = a x (1 - x),
// the derivative by the chain rule, each start extrapolated from the two
// before with Feigenbaum's ratio. From k of about 21 on, s_k lies closer to
// s_k+1 than a double's spacing: only double-double tells them apart. A deep
// run of the one orbit at s_k from 1/2 must report the period 2^k.
//
// k up to 20 runs with the unit tests; 21 to 24 take minutes of MPFR and
// run only with ZARN_LONG_TESTS set (the test labelled long).

namespace {

constexpr mpfr_prec_t kBits = 200;

using Mpfr = MpfrNumber<kBits>;

// One Newton step for f at a: a is replaced by a - f(a) / f'(a); returns
// |f(a) / f'(a)| as a double.
double newtonStep(mpfr_ptr a, std::uint64_t iterations)
{
    Mpfr x, d, t, u, w;
    mpfr_set_d(x.get(), 0.5, MPFR_RNDN);
    mpfr_set_zero(d.get(), 1);
    for (std::uint64_t i = 0; i < iterations; ++i) {
        // u = x (1 - x); w = a (1 - 2x); d = u + w d; x = a u.
        mpfr_ui_sub(t.get(), 1, x.get(), MPFR_RNDN);
        mpfr_mul(u.get(), x.get(), t.get(), MPFR_RNDN);
        mpfr_mul_2ui(t.get(), x.get(), 1, MPFR_RNDN);
        mpfr_ui_sub(t.get(), 1, t.get(), MPFR_RNDN);
        mpfr_mul(w.get(), a, t.get(), MPFR_RNDN);
        mpfr_mul(d.get(), d.get(), w.get(), MPFR_RNDN);
        mpfr_add(d.get(), d.get(), u.get(), MPFR_RNDN);
        mpfr_mul(x.get(), a, u.get(), MPFR_RNDN);
    }
    mpfr_sub_d(x.get(), x.get(), 0.5, MPFR_RNDN);
    mpfr_div(t.get(), x.get(), d.get(), MPFR_RNDN);
    mpfr_sub(a, a, t.get(), MPFR_RNDN);
    return std::abs(mpfr_get_d(t.get(), MPFR_RNDN));
}

// s_0 .. s_most, each to 200 bits.
std::vector<DeepNumber> superstableParameters(int most)
{
    std::vector<DeepNumber> s;
    Mpfr previous, beforeThat, a, rest;
    for (int k = 0; k <= most; ++k) {
        if (k == 0) {
            mpfr_set_d(a.get(), 2.1, MPFR_RNDN);
        } else if (k == 1) {
            mpfr_set_d(a.get(), 3.2, MPFR_RNDN);
        } else {
            // s_k ~ s_k-1 + (s_k-1 - s_k-2) / delta.
            mpfr_sub(a.get(), previous.get(), beforeThat.get(), MPFR_RNDN);
            mpfr_div_d(a.get(), a.get(), 4.669201609102990, MPFR_RNDN);
            mpfr_add(a.get(), a.get(), previous.get(), MPFR_RNDN);
        }
        const std::uint64_t period = std::uint64_t{1} << k;
        for (int step = 0; step < 40 && newtonStep(a.get(), period) > 1e-45; ++step) {
        }
        mpfr_set(beforeThat.get(), previous.get(), MPFR_RNDN);
        mpfr_set(previous.get(), a.get(), MPFR_RNDN);
        // The nearest double-double: the nearest double and the nearest
        // double to what is left.
        const double high = mpfr_get_d(a.get(), MPFR_RNDN);
        mpfr_sub_d(rest.get(), a.get(), high, MPFR_RNDN);
        s.push_back(DeepNumber(high, mpfr_get_d(rest.get(), MPFR_RNDN)));
    }
    return s;
}

class Periods final : public OrbitPeriodSink {
public:
    void periodsDone(std::uint64_t, const double*, const std::uint64_t* p, std::size_t) override { period = p[0]; }
    void deepPeriodsDone(std::uint64_t, const DeepNumber*, const std::uint64_t* p, std::size_t) override
    {
        period = p[0];
    }
    std::uint64_t period = UINT64_MAX;
};

// The period the deep a-X run reports for the orbit of a from 1/2, with
// room for the orbit to settle and repeat within its first half.
std::uint64_t deepPeriod(DeepNumber a, std::uint64_t period)
{
    const double nMax = static_cast<double>(std::max<std::uint64_t>(period * 8, 4096));
    OrbitMapping mapping;
    FixedPlotSurfaces none(PlotSurfaces{});
    Periods periods;
    OrbitDisplay display;
    display.periods = &periods;
    EXPECT_TRUE(plotDeepAxOrbitsParallel(&a, 1, DeepNumber(0.5), nMax, mapping, none, 0xFF000000u, {}, 0, display));
    return periods.period;
}

void checkSuperstable(int first, int last)
{
    const std::vector<DeepNumber> s = superstableParameters(last);
    // s_0 = 2 and s_1 = 1 + sqrt(5), worked by hand.
    EXPECT_EQ(s[0].hi, 2.0);
    EXPECT_NEAR(s[1].hi, 3.2360679774997896964, 1e-15);
    for (int k = first; k <= last; ++k) {
        SCOPED_TRACE(k);
        const DeepNumber a = s[static_cast<std::size_t>(k)];
        EXPECT_EQ(deepPeriod(a, std::uint64_t{1} << k), std::uint64_t{1} << k);
    }
}

TEST(DeepSuperstable, OrbitsAtSuperstableParametersHaveTheirPeriods)
{
    checkSuperstable(1, 20);
}

TEST(DeepSuperstable, LongOrbitsAtSuperstableParametersHaveTheirPeriods)
{
    if (std::getenv("ZARN_LONG_TESTS") == nullptr)
        GTEST_SKIP() << "set ZARN_LONG_TESTS to run k = 21 .. 24 (minutes)";
    checkSuperstable(21, 24);
}

}  // namespace
