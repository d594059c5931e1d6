#pragma once

// Fast plotting of the runs' orbits, pixel for pixel the picture of the
// one-point-at-a-time loops.
//
// Exactness. Every orbit is iterated with the map's own double operations in
// the map's own order (map_registry.h), one lane of a vector per orbit, so
// each lane produces the very doubles the scalar loop produces. Each point is
// mapped as worldToPixel maps it (plot_geometry.h), with truncation toward
// zero; a product that is NaN or beyond the int range lands far outside the
// canvas, here as there (the exact far-off pixel may differ; it is never
// drawn). A point is drawn when 0 <= row <= clientH (both ends included) and its pixel
// lies inside the canvas; the picture is a set of pixels of one colour, so the
// order in which points land does not matter, only which ones land.
//
// Counting points. An orbit has the points n = 0, 1, 2, ... while n < nMax,
// n a double counter: ceil(nMax) points, none for nMax <= 0 or NaN. Past 2^53
// the counter no longer advances (n + 1 == n) and the orbit never ends: the
// one-at-a-time loop then stays in its first orbit for good, and so do these
// kernels (only a stop ends such a run).
//
// Speed. An a-X run is many independent orbits: they are computed side by
// side in vectors (AVX-512, AVX2 or SSE2, chosen at run time from what the
// processor offers; plain C++ elsewhere), in blocks of adjacent a values that
// go through all their steps before the next block starts, so the block's
// columns stay in the cache. Blocks are taken from left to right in bands of
// 16 blocks of 32 orbits: with helper threads each thread takes the next free
// band, so the picture still grows from left to right, on as many fronts as
// there are threads, a few hundred columns apart (threads writing
// neighbouring columns at the same time would fight over cache lines). The
// last few blocks are shared out one at a time from both ends, so that the
// threads finish together. The N-X run is one dependent chain of three
// operations per point; its plotting is interleaved with the chain so that it
// costs (almost) nothing on top of the chain's latency.
//
// The canvas and locking. The kernels do not own the pixels. They draw into
// one canvas, which the window shows as it is. Every plotting thread asks a
// PlotSurfaceAccess for the canvas before each chunk of work (some tens of
// microseconds) and gives it back after it: the owner takes its locks there
// and may hand out a canvas rebuilt at a new size. Pixels are written with
// relaxed atomic stores (plain stores on x86), so two threads may set the
// same pixel at once. The kernels never whiten: a run starts on a cleared
// canvas.
//
// Transients, density and the Lyapunov exponent (OrbitDisplay). An orbit
// always computes all its points from x0; with a skip of K the points
// n < K are computed (the same doubles, in the same vectors) but neither
// drawn nor counted, so the picture is exactly the points n >= K of the
// full run. A density run does not paint: each point that would be drawn
// adds one to its pixel's count (PlotSurfaces::counts), and the counts are
// those of the one-point-at-a-time loop, with helper threads too. a-X runs
// can also give each orbit's Lyapunov exponent, the mean of
// ln|a (1 - 2 x[n])| over its points n >= max(K, 1): the vector routines
// multiply the factors up lane by lane and take the exponent out of the
// running product every few steps, so no logarithm is taken per point; an
// orbit whose product leaves the normal doubles (x hit 1/2 exactly, or the
// orbit ran off to infinity) is done again afterwards by the plain loop of
// logarithms.
//
// Exact repeats (a-X). Every orbit compares each new point with the value
// it saved at its last checkpoint (steps 0, 1, 2, 4, ... below half its
// points, and half itself), in the vectors, step by step. Once the very
// double comes back, the orbit is a cycle from its checkpoint on, and the
// rest of it is known without iterating: the driver walks the cycle once and
// adds what the remaining steps would add -- nothing new to paint (its
// pixels are painted again where the rest would paint them), each pixel's
// count times the number of times the rest would count it, the cycle's
// logarithms times their repetitions -- and the orbit takes no further part.
// A block whose orbits all repeated ends there. Pictures, counts and
// progress are those of the full run; the Lyapunov sums agree to rounding.
// An orbit that repeats within the first half of its points is always
// caught, and has its period (orbit_periods.h) worked out from its cycle.
//
// Stopping. The stop flag is read before each chunk; once a thread has seen
// it, that thread plots nothing more and the call returns false. A stop thus
// takes effect within one chunk, and whatever was plotted before it is part
// of the complete picture.

#include "engine/frame/plot_geometry.h"
#include "engine/frame/plot_surface.h"

#include <atomic>
#include <cstdint>
#include <stop_token>

// The run's geometry (set at its start) and the client height rows are
// counted from unless an opened PlotSurfaces says otherwise.
struct OrbitMapping {
    PlotGeometry geom;
    int clientH = 0;
    // When set, points land only in the plot area (plot_geometry.h): columns
    // marginX through clientW - marginX and rows marginY through
    // clientH - marginY of the run's start, the rows kept at their distance
    // from the bottom edge of a canvas rebuilt at a new size. Off, a point
    // lands anywhere in the canvas's rows 0 through clientH, margins included.
    bool clipToPlot = false;
    int clientW = 0;  // the canvas width at the start; read only with clipToPlot
};

// Which instruction set computes the a-X orbits. Auto takes the widest one
// the processor supports; the others exist so that tests and benchmarks can
// compare every path with the plain one.
enum class OrbitKernelPath { Auto, Avx512, Avx2, Sse2, Plain };

// Whether this processor can run the path (Auto and Plain: always).
bool orbitKernelAvailable(OrbitKernelPath path);

// The path Auto picks here: "AVX-512", "AVX2", "SSE2" or "plain C++".
const char* orbitKernelName(OrbitKernelPath path = OrbitKernelPath::Auto);

struct OrbitRunControl {
    // Asks the run to stop.
    std::stop_token stop;
    // Raised as work completes: finished orbits (a-X), plotted points after
    // the skip (N-X). May be null.
    std::atomic<std::uint64_t>* progress = nullptr;
    // A path the processor cannot run is replaced by Auto's choice.
    OrbitKernelPath path = OrbitKernelPath::Auto;
};

// 2^53: from here on the point counter n + 1 == n, so it stops; an n max
// above it never ends.
inline constexpr double kOrbitCounterEnd = 9007199254740992.0;

// Points per orbit for n max, as described above; UINT64_MAX for an orbit
// that never ends.
std::uint64_t orbitPointCount(double nMax);

// The points an orbit plots (or counts) after leaving out its first skip:
// orbitPointCount(nMax) - skip, 0 when skip takes them all; UINT64_MAX for an
// orbit that never ends.
std::uint64_t orbitPlottedCount(double nMax, std::uint64_t skip);
