#pragma once
// What a run's drivers (ax_orbit_run.h, nx_orbit_run.h and their deep
// forms) are told beyond the points: the iterates left out, density
// counting, and where the orbits' Lyapunov exponents and periods go.

#include "engine/model/display_settings.h"
#include "engine/numbers/deep_number.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// Receives the Lyapunov exponents of an a-X run's orbits as they finish:
// orbits first .. first + count - 1 of the run, numbered from 0 in the order
// the run takes its a values, with their a and their exponent (NaN: the orbit
// has no iterate to average; -infinity: it passed through x = 1/2 exactly).
// Called from any plotting thread, from several at once, in no set order.
class LyapunovSink {
public:
    virtual void orbitsDone(std::uint64_t first, const double* a, const double* lambda, std::size_t count) = 0;
    // The same for a deep run, with each orbit's a to its last digit; a sink
    // that places orbits by their a must take it whole. By default each a
    // is passed on as its nearest double.
    virtual void deepOrbitsDone(std::uint64_t first, const DeepNumber* a, const double* lambda, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            const double nearest = a[i];
            orbitsDone(first + i, &nearest, lambda + i, 1);
        }
    }

protected:
    ~LyapunovSink() = default;
};

class OrbitPeriodSink;  // orbit_periods.h

// What a run shows beyond the default points: the iterates left out of each
// orbit, density counting, and (a-X) the orbits' Lyapunov exponents, handed
// to lyapunov as blocks of orbits finish, numbered from firstOrbit on in the
// order of the a values.
struct OrbitDisplay {
    std::uint64_t skip = 0;
    Shading shading = Shading::Points;
    LyapunovSink* lyapunov = nullptr;
    std::uint64_t firstOrbit = 0;
    // The caller knows that no count can reach UINT32_MAX during this call
    // (the counts started at zero and the whole run has fewer points than
    // that), so the routines count without the saturation check.
    bool countsHaveRoom = false;
    // Counting a-X, when not null: raised, as each block of orbits finishes,
    // to the count of the pixel each of its orbits would plot next. Where an
    // orbit has settled (a fixed point, a short cycle) that is a pixel it has
    // filled step after step, so this is the largest count of most pictures;
    // counts only grow, so it is never more than the largest count of the
    // counts it read, and the shading checks it.
    std::atomic<std::uint32_t>* settledCount = nullptr;
    // a-X, when not null: receives each orbit's period (orbit_periods.h)
    // as blocks of orbits finish, numbered as for lyapunov.
    OrbitPeriodSink* periods = nullptr;
};
