#pragma once
// The references every benchmark of Zarn's runs measures against, in the
// same process run as the thing measured (figures on these shared machines
// vary too much between runs to compare across them):
// - numpy, vectorised over a, computing and plotting an a-X run
//   (numpy_ax.py, run by the system's Python, which has numpy);
// - the bare dependent chain of the N-X map, the latency limit of any N-X run.

#include "engine/frame/plot_geometry.h"

#include <cstdint>

// Digest of a picture: the drawn pixels' count and the sum of splitmix64 of
// each drawn pixel's index (numpy_ax.py computes the same).
struct PictureDigest {
    std::uint64_t count = 0;
    std::uint64_t sum = 0;
    bool operator==(const PictureDigest&) const = default;
};

struct NumpyTiming {
    bool ok = false;
    double seconds = 0.0;  // median of its repeats
    std::uint64_t points = 0;
    PictureDigest digest;
};

NumpyTiming runNumpyAx(int width, int height, const PlotGeometry& geometry, double aMin, double aMax, double aStep,
                       double nMax, double x0, int repeats);

// Seconds for nMax steps of x = ((1 - x) * a) * x and nothing else.
double bareChainSeconds(double a, double x0, double nMax);
