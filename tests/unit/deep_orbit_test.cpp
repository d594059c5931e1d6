#include "engine/canvas/lyapunov_curve.h"
#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/numbers/deep_arith.h"
#include "engine/run/ax_orbit_run.h"
#include "engine/run/deep_nx_orbit_run.h"
#include "engine/run/orbit_display.h"
#include "engine/run/orbit_periods.h"
#include "engine/run/orbit_run.h"
#include "orbit_testing.h"

#include <gtest/gtest.h>

#include <qd/dd_real.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <vector>

// Deep runs against the straightforward loop, written here again with the
// qd library's dd_real:
//   a = a + step from a min while a < a max; x <- ((1 - x) * x) * a (N-X:
//   ((1 - x) * a) * x); points n < n max, the first skip left out; column
//   T((a - originX) * scaleX) + marginX, row clientH - T((x - originY) *
//   scaleY) - marginY, the differences formed in dd_real and rounded to a
//   double; a point lands when 0 <= row <= clientH inside the surface;
//   counts stop at UINT32_MAX.
// Every instruction set's routines must give that picture and those counts
// bit for bit, early ends on exact repeats included.

namespace {

constexpr std::uint32_t kInk = 0xFF000000u;
constexpr int kW = 260;
constexpr int kH = 200;
constexpr int kMargin = 10;

using Cells = std::vector<std::uint32_t>;

PlotSurfaces surfacesOver(Cells& cells, bool counting)
{
    PlotSurfaces s;
    (counting ? s.counts : s.canvas) = PlotSurface{cells.data(), kW, kW, kH};
    return s;
}

// The plot area across a .. a + aWidth and up x .. x + xWidth.
OrbitMapping deepMapping(dd_real aLow, double aWidth, dd_real xLow, double xWidth)
{
    OrbitMapping m;
    m.geom.marginX = kMargin;
    m.geom.marginY = kMargin;
    m.geom.originX = fromDd(aLow);
    m.geom.originY = fromDd(xLow);
    m.geom.scaleX = (kW - 2 * kMargin) / aWidth;
    m.geom.scaleY = (kH - 2 * kMargin) / xWidth;
    m.clientH = kH;
    return m;
}

std::vector<DeepNumber> deepAValues(dd_real aMin, dd_real aMax, dd_real step)
{
    std::vector<DeepNumber> as;
    for (dd_real a = aMin; a < aMax; a = a + step)
        as.push_back(fromDd(a));
    return as;
}

void land(const OrbitMapping& m, double across, double up, bool counting, Cells& out)
{
    const std::optional<std::int64_t> col = truncated(across * m.geom.scaleX);
    const std::optional<std::int64_t> rise = truncated(up * m.geom.scaleY);
    if (!col || !rise)
        return;
    const std::int64_t c = *col + m.geom.marginX;
    const std::int64_t row = m.clientH - *rise - m.geom.marginY;
    if (row < 0 || row > m.clientH || row >= kH || c < 0 || c >= kW)
        return;
    std::uint32_t& cell = out[static_cast<std::size_t>(row) * kW + c];
    if (!counting)
        cell = kInk;
    else if (cell != UINT32_MAX)
        ++cell;
}

void referenceDeepAx(const OrbitMapping& m, const std::vector<DeepNumber>& as, dd_real x0, std::uint64_t points,
                     std::uint64_t skip, bool counting, Cells& out)
{
    const dd_real originX = toDd(m.geom.originX);
    const dd_real originY = toDd(m.geom.originY);
    for (const DeepNumber& value : as) {
        const dd_real a = toDd(value);
        dd_real x = x0;
        for (std::uint64_t n = 0; n < points; ++n) {
            if (n >= skip)
                land(m, to_double(a - originX), to_double(x - originY), counting, out);
            x = ((1.0 - x) * x) * a;
        }
    }
}

// Periods and exponents by orbit number, with the columns the run's sinks
// place them in.
class DeepSinks final : public LyapunovSink, public OrbitPeriodSink {
public:
    void orbitsDone(std::uint64_t, const double*, const double*, std::size_t) override { ADD_FAILURE(); }
    void periodsDone(std::uint64_t, const double*, const std::uint64_t*, std::size_t) override { ADD_FAILURE(); }
    void deepOrbitsDone(std::uint64_t first, const DeepNumber* a, const double* lambda, std::size_t count) override
    {
        const std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < count; ++i) {
            lambdas[first + i] = lambda[i];
            aValues[first + i] = a[i];
        }
    }
    void deepPeriodsDone(std::uint64_t first, const DeepNumber* a, const std::uint64_t* p, std::size_t count) override
    {
        const std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < count; ++i) {
            periods[first + i] = p[i];
            aValues[first + i] = a[i];
        }
    }
    std::map<std::uint64_t, double> lambdas;
    std::map<std::uint64_t, std::uint64_t> periods;
    std::map<std::uint64_t, DeepNumber> aValues;

private:
    std::mutex m_mutex;
};

class DeepPaths : public ::testing::TestWithParam<OrbitKernelPath> {
protected:
    void SetUp() override
    {
        if (!orbitKernelAvailable(GetParam()))
            GTEST_SKIP() << "this processor cannot run the " << kernelPathName(GetParam()) << " path";
    }
    OrbitRunControl control() const { return {{}, nullptr, GetParam()}; }
};

struct DeepCase {
    const char* what;
    dd_real aMin;
    double aWidth;
    double aStep;
    dd_real xLow;
    double xWidth;
    std::uint64_t points;
    std::uint64_t skip;
    int helpers;
};

// Ranges wide and deep: periodic orbits (early ends), chaos (none), digits
// below the doubles in a, in the step and in the X origin.
const DeepCase kDeepCases[] = {
    {"periodic and chaotic, a with extra digits", dd_real(2.9, 1e-20), 1.05, 1.05 / 300, dd_real(0.0), 1.0, 6000, 0, 0},
    {"periods 2 to 8 with a skip, two threads", dd_real(3.4, -3e-21), 0.16, 0.16 / 1500, dd_real(0.3), 0.6, 3000, 200,
     1},
    {"a range of 1e-20 at the accumulation point", dd_real("3.5699456718709449018420051513864989"), 1e-20, 1e-20 / 120,
     dd_real(0.5, 1e-18), 0.02, 5000, 100, 1},
};

TEST_P(DeepPaths, PicturesAndCountsAreThoseOfTheDoubleDoubleLoop)
{
    for (const DeepCase& c : kDeepCases) {
        SCOPED_TRACE(c.what);
        const std::vector<DeepNumber> as = deepAValues(c.aMin, c.aMin + c.aWidth, dd_real(c.aStep));
        const OrbitMapping m = deepMapping(c.aMin, c.aWidth, c.xLow, c.xWidth);
        for (const bool counting : {false, true}) {
            Cells expected(static_cast<std::size_t>(kW) * kH, counting ? 0u : 0xFFFFFFFFu);
            referenceDeepAx(m, as, dd_real(0.5), c.points, c.skip, counting, expected);
            Cells actual(expected.size(), counting ? 0u : 0xFFFFFFFFu);
            FixedPlotSurfaces surfaces(surfacesOver(actual, counting));
            OrbitDisplay display;
            display.skip = c.skip;
            display.shading = counting ? Shading::Density : Shading::Points;
            ASSERT_TRUE(plotDeepAxOrbitsParallel(as.data(), as.size(), DeepNumber(0.5), static_cast<double>(c.points),
                                                 m, surfaces, kInk, control(), c.helpers, display));
            EXPECT_TRUE(actual == expected) << (counting ? "counts" : "picture");
        }
    }
}

// Every path's exponents and periods are the plain path's, bit for bit: the
// same factors multiplied in the same order, the same cycles found.
TEST_P(DeepPaths, ExponentsAndPeriodsAreThoseOfThePlainPath)
{
    const DeepCase& c = kDeepCases[1];
    const std::vector<DeepNumber> as = deepAValues(c.aMin, c.aMin + c.aWidth, dd_real(c.aStep));
    const OrbitMapping m = deepMapping(c.aMin, c.aWidth, c.xLow, c.xWidth);
    DeepSinks sinks[2];
    for (int i = 0; i < 2; ++i) {
        FixedPlotSurfaces none(PlotSurfaces{});
        OrbitDisplay display;
        display.skip = c.skip;
        display.lyapunov = &sinks[i];
        display.periods = &sinks[i];
        const OrbitRunControl run = i == 0 ? control() : OrbitRunControl{{}, nullptr, OrbitKernelPath::Plain};
        ASSERT_TRUE(plotDeepAxOrbitsParallel(as.data(), as.size(), DeepNumber(0.5), static_cast<double>(c.points), m,
                                             none, kInk, run, 0, display));
    }
    ASSERT_EQ(sinks[0].lambdas.size(), as.size());
    EXPECT_EQ(sinks[0].periods, sinks[1].periods);
    std::set<std::uint64_t> seen;
    for (const auto& [orbit, lambda] : sinks[0].lambdas) {
        EXPECT_EQ(lambda, sinks[1].lambdas.at(orbit)) << "orbit " << orbit;
        EXPECT_TRUE(sameDeepValue(sinks[0].aValues.at(orbit), as[orbit])) << "orbit " << orbit;
        seen.insert(sinks[0].periods.at(orbit));
    }
    // The range holds periods 2, 4 and 8 (and chaos beyond 3.5699...).
    for (const std::uint64_t period : {2u, 4u, 8u})
        EXPECT_TRUE(seen.count(period)) << "period " << period;
}

INSTANTIATE_TEST_SUITE_P(Paths, DeepPaths, kEveryKernelPath, kernelPathTestName);

// The deep N-X chain against the loop, painted and counted, after a skip,
// with a deep a and start; a short periodic orbit gets its period.
TEST(DeepNx, PictureCountsAndPeriodAreThoseOfTheDoubleDoubleLoop)
{
    const dd_real a("3.49856169932770152241");  // period 4, digits beyond a double
    const dd_real x0(0.5, 1e-19);
    constexpr std::uint64_t kPoints = 3000;
    constexpr std::uint64_t kSkip = 40;
    OrbitMapping m = deepMapping(dd_real(0.0), static_cast<double>(kPoints), dd_real(0.3), 0.6);
    for (const bool counting : {false, true}) {
        Cells expected(static_cast<std::size_t>(kW) * kH, counting ? 0u : 0xFFFFFFFFu);
        dd_real x = x0;
        for (std::uint64_t n = 0; n < kPoints; ++n) {
            if (n >= kSkip)
                land(m, static_cast<double>(n), to_double(x - toDd(m.geom.originY)), counting, expected);
            x = ((1.0 - x) * a) * x;
        }
        Cells actual(expected.size(), counting ? 0u : 0xFFFFFFFFu);
        FixedPlotSurfaces surfaces(surfacesOver(actual, counting));
        DeepSinks sinks;
        OrbitDisplay display;
        display.skip = kSkip;
        display.shading = counting ? Shading::Density : Shading::Points;
        display.periods = &sinks;
        ASSERT_TRUE(plotDeepNxOrbit(fromDd(a), fromDd(x0), kPoints, m, surfaces, kInk, {}, display));
        EXPECT_TRUE(actual == expected) << (counting ? "counts" : "picture");
        EXPECT_EQ(sinks.periods.at(0), 4u);
    }
}

// 1e-20 of a around the accumulation point is far below a double's spacing
// there (4.4e-16): as doubles every orbit would be the same one, and every
// column the same copy. In double-double the orbits part: x[4999] moves by
// about 2e-20 across the range, and an X range of 4e-20 around it, in which
// each orbit shows that one point, tells the columns apart.
TEST(DeepPictures, ColumnsDifferAtTheAccumulationPoint)
{
    const dd_real aMin("3.5699456718709449018420051513864989");
    constexpr std::uint64_t kLast = 4999;
    dd_real x = 0.5;
    for (std::uint64_t n = 0; n < kLast; ++n)
        x = ((1.0 - x) * x) * aMin;
    const std::vector<DeepNumber> as = deepAValues(aMin, aMin + 1e-20, dd_real(1e-20 / 200));
    ASSERT_GE(as.size(), 200u);
    const OrbitMapping m = deepMapping(aMin, 1e-20, x - 2e-20, 4e-20);
    Cells picture(static_cast<std::size_t>(kW) * kH, 0);
    FixedPlotSurfaces surfaces(surfacesOver(picture, true));
    OrbitDisplay display;
    display.skip = kLast;
    display.shading = Shading::Density;
    ASSERT_TRUE(
        plotDeepAxOrbitsParallel(as.data(), as.size(), DeepNumber(0.5), kLast + 1, m, surfaces, kInk, {}, 0, display));
    // Each column's one point, by its row.
    std::vector<int> rowOf;
    for (int col = 0; col < kW; ++col) {
        for (int row = 0; row < kH; ++row) {
            if (picture[static_cast<std::size_t>(row) * kW + col] != 0)
                rowOf.push_back(row);
        }
    }
    ASSERT_GE(rowOf.size(), 200u);
    // Far from one copy: the rows spread over most of the plot area's
    // height and change from one column to most of the next.
    const auto [low, high] = std::minmax_element(rowOf.begin(), rowOf.end());
    EXPECT_GE(*high - *low, (kH - 2 * kMargin) / 4);
    std::size_t changes = 0;
    for (std::size_t i = 1; i < rowOf.size(); ++i)
        changes += rowOf[i] != rowOf[i - 1] ? 1 : 0;
    EXPECT_GE(changes, rowOf.size() / 3);
}

}  // namespace
