#pragma once
// What the tests of the orbit kernels share: the names of the kernel paths
// (in the names of their test instances and in why one is skipped), and the
// pieces of the straightforward loops they hold the kernels against.

#include "engine/orbit_kernels.h"

#include <cmath>
#include <cstdint>
#include <optional>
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
