#pragma once
// The kernel paths as the tests that run every one of them name them: in
// the names of their test instances and in why one is skipped.

#include "engine/orbit_kernels.h"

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
