#pragma once
// What the tests of the orbit kernels share: the names of the kernel paths
// (in the names of their test instances and in why one is skipped), and the
// pieces of the straightforward loops they hold the kernels against.

#include "engine/kernels/orbit_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// T of a product, or nothing for NaN and products far outside the canvas.
inline std::optional<std::int64_t> truncated(double product)
{
    if (!(std::fabs(product) < 1e9))
        return std::nullopt;
    return static_cast<std::int64_t>(product);
}

// The a values of a range, added up one step at a time as the run does.
inline std::vector<double> aValues(double aMin, double aMax, double aStep)
{
    std::vector<double> as;
    for (double a = aMin; a < aMax; a = a + aStep)
        as.push_back(a);
    return as;
}

inline const char* kernelPathName(OrbitKernelPath path)
{
    switch (path) {
    case OrbitKernelPath::Avx512:
        return "Avx512";
    case OrbitKernelPath::Avx2:
        return "Avx2";
    case OrbitKernelPath::Sse2:
        return "Sse2";
    case OrbitKernelPath::Plain:
        return "Plain";
    case OrbitKernelPath::Auto:
        break;
    }
    return "Auto";
}

// Every kernel path, for the suites that run each test on all of them (a
// path the processor lacks is skipped by the test), named after the path.
inline const auto kEveryKernelPath =
    ::testing::Values(OrbitKernelPath::Avx512, OrbitKernelPath::Avx2, OrbitKernelPath::Sse2, OrbitKernelPath::Plain,
                      OrbitKernelPath::Auto);

inline std::string kernelPathTestName(const ::testing::TestParamInfo<OrbitKernelPath>& info)
{
    return kernelPathName(info.param);
}
