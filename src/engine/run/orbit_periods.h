#pragma once
// The period of an orbit, and the colours that tell periods apart.
//
// An orbit of doubles is deterministic: once x[n + L] is the very double
// x[n], every later point repeats that cycle of length L. Rounding can make
// the doubles' cycle a multiple of the orbit's true one (at a = 2.9 from 0.5
// the doubles settle on two neighbours of the fixed point), so the period is
// the smallest p dividing L for which the cycle's points repeat within
// kPeriodTolerance: |x[n + p] - x[n]| <= 1e-12 all around the cycle. An orbit
// that never repeats exactly within its n max (chaos, or one too slow to
// settle, as at a bifurcation point) has period 0.

#include "engine/frame/plot_geometry.h"
#include "engine/numbers/deep_number.h"

#include <QSize>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

inline constexpr double kPeriodTolerance = 1e-12;

// Deep runs (double-double values, deep_number.h) repeat exactly when both
// parts come back, and take the period within 1e-26: their cycles resolve
// points far closer together than the doubles' can.
inline constexpr double kDeepPeriodTolerance = 1e-26;

// Whether two points of an orbit are the same value, and whether they lie
// within the period tolerance of their kind.
inline bool samePoint(double x, double y)
{
    return x == y;
}
inline bool samePoint(DeepNumber x, DeepNumber y)
{
    return sameDeepValue(x, y);
}
inline bool withinPeriodTolerance(double x, double y)
{
    return std::fabs(x - y) <= kPeriodTolerance;
}
bool withinPeriodTolerance(DeepNumber x, DeepNumber y);

// The period of the cycle of length L through x, step being the map's step
// for the orbit's a (x -> step(x)). Walks the cycle once per divisor tried.
template <class X, class Step>
std::uint64_t cyclePeriod(X x, std::uint64_t length, Step step)
{
    for (std::uint64_t p = 1; p < length; ++p) {
        if (length % p != 0)
            continue;
        X ahead = x;
        for (std::uint64_t i = 0; i < p; ++i)
            ahead = step(ahead);
        X here = x;
        bool within = true;
        for (std::uint64_t i = 0; i < length && within; ++i) {
            within = withinPeriodTolerance(ahead, here);
            here = step(here);
            ahead = step(ahead);
        }
        if (within)
            return p;
    }
    return length;
}

// How many of the steps from .. end - 1 fall on the cycle's position of
// step k, in a cycle of the given length: how often the rest of a repeating
// orbit meets that point of its cycle.
constexpr std::uint64_t cycleRepetitions(std::uint64_t k, std::uint64_t from, std::uint64_t end, std::uint64_t length)
{
    if (from >= end)
        return 0;
    const std::uint64_t first = from + (k % length + length - from % length) % length;
    return first < end ? (end - 1 - first) / length + 1 : 0;
}

// The length of the exact cycle through x: the first n >= 1 with
// step^n(x) == x, looked for up to most steps; 0 when x does not return.
template <class X, class Step>
std::uint64_t cycleLength(X x, std::uint64_t most, Step step)
{
    X y = x;
    for (std::uint64_t n = 1; n <= most; ++n) {
        y = step(y);
        if (samePoint(y, x))
            return n;
    }
    return 0;
}

// The period of the orbit of points points from x0, by checkpoints at
// every power of two and at half the points; 0 for no exact repeat. The N-X
// runs walk orbits of up to kShortOrbitWalked points so for their period.
inline constexpr std::uint64_t kShortOrbitWalked = std::uint64_t{1} << 16;
template <class X, class Step>
std::uint64_t periodByCheckpoints(X x0, std::uint64_t points, Step step)
{
    X x = x0;
    X saved = x0;
    const std::uint64_t half = points / 2;
    for (std::uint64_t n = 1; n <= points; ++n) {
        x = step(x);
        if (samePoint(x, saved)) {
            const std::uint64_t length = cycleLength(x, n, step);
            return length != 0 ? cyclePeriod(x, length, step) : 0;
        }
        if ((n < half && std::has_single_bit(n)) || n == half)
            saved = x;
    }
    return 0;
}

// Receives the periods of an a-X run's orbits as they finish: orbits first
// .. first + count - 1 of the run (numbered as for LyapunovSink), with their
// a and their period. Called from any plotting thread, several at once, in
// no set order.
class OrbitPeriodSink {
public:
    virtual void periodsDone(std::uint64_t first, const double* a, const std::uint64_t* periods, std::size_t count) = 0;
    // The same for a deep run, with each orbit's a to its last digit; a sink
    // that places orbits by their a must take it whole. By default each a
    // is passed on as its nearest double.
    virtual void deepPeriodsDone(std::uint64_t first, const DeepNumber* a, const std::uint64_t* periods,
                                 std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            const double nearest = a[i];
            periodsDone(first + i, &nearest, periods + i, 1);
        }
    }

protected:
    ~OrbitPeriodSink() = default;
};

// A run's periods per pixel column of the canvas it laid out its geometry
// on: each column takes the period of the first orbit, in the order of a,
// whose a falls in it (as the Lyapunov curve takes its exponent). Safe to
// read while the run adds to it.
class PeriodColumns final : public OrbitPeriodSink {
public:
    static constexpr std::int64_t kNone = -1;  // no orbit in the column (yet)

    PeriodColumns(const PlotGeometry& geometry, QSize canvas);

    void periodsDone(std::uint64_t first, const double* a, const std::uint64_t* periods, std::size_t count) override;
    void deepPeriodsDone(std::uint64_t first, const DeepNumber* a, const std::uint64_t* periods,
                         std::size_t count) override;

    // The period of each column, kNone where no orbit fell.
    std::vector<std::int64_t> columns() const;
    // The period at one column; kNone outside the canvas or without an orbit.
    std::int64_t at(int column) const;
    QSize canvas() const { return m_canvas; }
    void clear();

private:
    // Orbit number orbit fell in column (any column, kept only inside the
    // canvas); the lock is held.
    void place(std::uint64_t orbit, int column, std::uint64_t period);

    PlotGeometry m_geometry;
    QSize m_canvas;
    mutable std::mutex m_mutex;
    std::vector<std::int64_t> m_columns;
    std::vector<std::uint64_t> m_firstOrbit;
};

// The colour of a period in the colour-by-period pictures: a fixed palette
// of easily told apart colours for periods 1 to 8 and one for every longer
// period; black for period 0 (no repeat: chaos). Opaque 0xAARRGGBB.
std::uint32_t periodColor(std::uint64_t period);

// The periods the legend lists, in order, and its label for each ("1" ..
// "8", ">8", and "—" for no repeat).
inline constexpr int kPeriodLegendEntries = 10;
std::uint64_t periodLegendPeriod(int entry);
const char* periodLegendLabel(int entry);
