// The table of maps and the map the runs iterate: every row's id finds it,
// its bounds and critical point agree with its own steps (x stays within
// its bounds for every a of its range, the derivative is zero at the
// critical point and matches the steps' change), and the logistic map's one
// definition of its steps, instantiated over an arithmetic that writes its
// operations out, multiplies in each graph's own order.

#include "engine/kernels/deep_orbit_math.h"
#include "engine/maps/logistic_map.h"
#include "engine/maps/map_registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>

namespace {

// An arithmetic that records the expression instead of computing it.
struct TextOps {
    static std::string add(const std::string& p, const std::string& q) { return "(" + p + "+" + q + ")"; }
    static std::string sub(const std::string& p, const std::string& q) { return "(" + p + "-" + q + ")"; }
    static std::string mul(const std::string& p, const std::string& q) { return "(" + p + "*" + q + ")"; }
};

TEST(MapRegistry, LogisticMapMultipliesInEachGraphsOrder)
{
    const std::string x = "x", a = "a", one = "1";
    struct Case {
        const char* what;
        std::string expression;
        const char* expected;
    };
    const Case cases[] = {
        {"N-X step", LogisticMap::stepNx<TextOps>(x, a, one), "(((1-x)*a)*x)"},
        {"a-X step", LogisticMap::stepAx<TextOps>(x, a, one), "(((1-x)*x)*a)"},
        {"derivative", LogisticMap::slope<TextOps>(x, a, one), "(a*(1-(x+x)))"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expression, c.expected) << c.what;
}

TEST(MapRegistry, EveryIdFindsItsOwnRowAndTheActiveMapHasOne)
{
    std::set<std::string_view> ids;
    for (const MapInfo& map : kMaps) {
        EXPECT_FALSE(map.id.empty());
        EXPECT_TRUE(ids.insert(map.id).second) << map.id << " twice";
        EXPECT_EQ(findMap(map.id), &map) << map.id;
    }
    EXPECT_EQ(findMap("no such map"), nullptr);
    const MapInfo* active = findMap(ActiveMap::kId);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->aMin, ActiveMap::kAMin);
    EXPECT_EQ(active->aMax, ActiveMap::kAMax);
    EXPECT_EQ(active->xMin, ActiveMap::kXMin);
    EXPECT_EQ(active->xMax, ActiveMap::kXMax);
    EXPECT_EQ(active->criticalPoint, ActiveMap::kCriticalPoint);
    for (const double v : {0.0, 0.125, 0.5, 0.7, 1.0}) {
        EXPECT_EQ(active->stepNx(v, 3.7), nxMapStep(v, 3.7)) << v;
        EXPECT_EQ(active->stepAx(v, 3.7), axMapStep(v, 3.7)) << v;
        EXPECT_EQ(active->slope(v, 3.7), mapSlope(v, 3.7)) << v;
    }
    // The logistic map's own row, as the parameter dialog bounds a and X.
    const MapInfo* logistic = findMap("logistic");
    ASSERT_NE(logistic, nullptr);
    EXPECT_EQ(logistic->aMin, 0.0);
    EXPECT_EQ(logistic->aMax, 4.0);
    EXPECT_EQ(logistic->xMin, 0.0);
    EXPECT_EQ(logistic->xMax, 1.0);
    EXPECT_EQ(logistic->criticalPoint, 0.5);
}

TEST(MapRegistry, EveryMapKeepsItsOrbitsWithinItsBounds)
{
    constexpr int kSamples = 200;
    for (const MapInfo& map : kMaps) {
        ASSERT_LT(map.aMin, map.aMax) << map.id;
        ASSERT_LT(map.xMin, map.xMax) << map.id;
        EXPECT_GE(map.criticalPoint, map.xMin) << map.id;
        EXPECT_LE(map.criticalPoint, map.xMax) << map.id;
        for (int i = 0; i <= kSamples; ++i) {
            const double a = map.aMin + (map.aMax - map.aMin) * i / kSamples;
            // The extreme of the step lies at the critical point.
            EXPECT_EQ(map.slope(map.criticalPoint, a), 0.0) << map.id << " a " << a;
            for (int j = 0; j <= kSamples; ++j) {
                const double x = map.xMin + (map.xMax - map.xMin) * j / kSamples;
                for (const double y : {map.stepNx(x, a), map.stepAx(x, a)}) {
                    EXPECT_GE(y, map.xMin) << map.id << " a " << a << " x " << x;
                    EXPECT_LE(y, map.xMax) << map.id << " a " << a << " x " << x;
                }
            }
        }
    }
}

TEST(MapRegistry, EveryMapsDerivativeIsItsStepsRateOfChange)
{
    constexpr double h = 1e-6;
    for (const MapInfo& map : kMaps) {
        for (const double a : {map.aMin + 0.3 * (map.aMax - map.aMin), map.aMax}) {
            for (int j = 1; j < 10; ++j) {
                const double x = map.xMin + (map.xMax - map.xMin) * j / 10.0;
                const double change = (map.stepNx(x + h, a) - map.stepNx(x - h, a)) / (2 * h);
                EXPECT_NEAR(map.slope(x, a), change, 1e-6) << map.id << " a " << a << " x " << x;
                // The two orders differ by rounding only.
                EXPECT_NEAR(map.stepAx(x, a), map.stepNx(x, a), 1e-15) << map.id << " a " << a << " x " << x;
            }
        }
    }
}

// The double-double steps are the same formula in dd_real: written out
// here in qd's operations, they agree bit for bit.
TEST(MapRegistry, DoubleDoubleStepsAreTheMapsFormulaInDdReal)
{
    const DeepNumber a(3.7, 1.3e-17);
    DeepNumber x(0.3, -2.1e-18);
    for (int n = 0; n < 1000; ++n) {
        const dd_real y = toDd(x);
        const DeepNumber nx = fromDd((1.0 - y) * toDd(a) * y);
        const DeepNumber ax = fromDd((1.0 - y) * y * toDd(a));
        ASSERT_TRUE(sameDeepValue(deepNxMapStep(x, a), nx)) << n;
        ASSERT_TRUE(sameDeepValue(deepAxMapStep(x, a), ax)) << n;
        x = ax;
    }
}

}  // namespace
