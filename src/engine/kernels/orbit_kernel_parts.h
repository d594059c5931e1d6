#pragma once

// Internals of the orbit kernels: what the drivers (ax_orbit_run.cpp,
// nx_orbit_run.cpp) hand to the per-instruction-set routines. Only the
// kernels' own sources include this.
//
// a-X: a block of adjacent orbits is resumable: it holds each orbit's current
// x, so the driver can run it a chunk of steps at a time, reopening the
// canvas in between (a rebuild at a new size may have replaced it). Blocks
// always hold kBlockOrbits lanes; lanes past the last real orbit are padding
// whose column is -1, so they are never drawn.
//
// Deep a-X runs (deep_precision.h) hold a and x as double-doubles: the
// value is hi + lo, hi in a and x as for doubles and lo in aLo and xLo; their
// routines step and plot the pairs. Double runs leave the lo parts alone.
//
// N-X: the single chain is computed a chunk ahead of the plotting; one routine
// plots the pending chunk while it computes the next, the plotting running in
// the shadow of the chain's latency.

#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernels.h"

#include <cstddef>
#include <cstdint>

inline constexpr int kBlockOrbits = 32;

// Steps between two renormalisations of the Lyapunov products: a factor
// |a (1 - 2x)| of an orbit in [0, 1] is at most |a| <= 4, so eight of them
// keep a product that starts in [1, 2) far from overflow, and they would
// have to average below 1e-38 to underflow.
inline constexpr int kLyapunovSteps = 8;

struct AxOrbitBlock {
    int orbits = 0;  // real orbits, the first lanes
    alignas(64) double a[kBlockOrbits];
    alignas(64) double x[kBlockOrbits];
    alignas(64) double aLo[kBlockOrbits];  // deep runs only
    alignas(64) double xLo[kBlockOrbits];  // deep runs only
    alignas(64) std::int32_t col[kBlockOrbits];
    // The Lyapunov sums: the product of the factors so far is
    // product * 2^exponent, product in [1, 2); a product that left the
    // normal doubles is NaN from then on, and the orbit is done again by
    // the plain loop of logarithms.
    alignas(64) double product[kBlockOrbits];
    alignas(64) double exponent[kBlockOrbits];
    // Exact repeats: each orbit's x at its last checkpoint (NaN: not
    // watched), and the lanes (bit i: lane i) whose x has since been that
    // very double again, raised by the routines, cleared by the driver.
    // Deep runs save and compare both parts (savedLo the low one).
    alignas(64) double saved[kBlockOrbits];
    alignas(64) double savedLo[kBlockOrbits];
    std::uint32_t repeated = 0;
};

// What the a-X routines do with each point of a chunk: leave it out (the
// skipped start of the orbits), paint it, or count it -- saturating, or,
// where every count the chunk's plain (not shared) lanes touch is known to
// have room for all its points, without the check.
enum class AxMode { Skip, Paint, Count, CountWithRoom };

// The canvas (or, counting, the counts) open for a chunk and the vertical
// mapping: rows are rowBase - T((x - originY) * scaleY), drawn when
// 0 <= row < rowLimit (clientH + 1 or the canvas height, the smaller) and
// the column lies in 0 .. width - 1. No canvas, or one that takes nothing, has a row limit of 0:
// nothing is drawn.
struct PlotTarget {
    double originY = 0.0;
    // The origin's low part: deep runs take rows from (x - originY) formed
    // in double-double; double runs read originY alone.
    double originYLo = 0.0;
    double scaleY = 0.0;
    std::int32_t rowBase = 0;  // clientH - marginY
    std::uint32_t color = 0;
    std::uint32_t* bits = nullptr;
    std::ptrdiff_t stride = 0;
    std::int32_t width = 0;
    std::int32_t rowLimit = 0;
};

// a-X: per lane, the column its points go to (the orbit's own, or the lane's
// slot in a gathering of the chunk's points, lane_points.h) and its rows
// 0 .. limit - 1 that are drawn (an unsigned comparison, so negative rows
// fail too): rowLimit, or 0 when the lane's column lies outside the canvas
// or the lane is padding.
// Counting, the lanes of sharedLanes (bit i: lane i) count with an atomic
// increment: their column is also a column of a neighbouring block, which
// another thread may be counting at the same time.
struct AxChunkTarget {
    PlotTarget plot;
    alignas(64) std::int32_t col[kBlockOrbits];
    alignas(64) std::int32_t limit[kBlockOrbits];
    std::uint32_t sharedLanes = 0;
};

// N-X: the horizontal mapping, column = T((n - originX) * scaleX) + marginX.
struct NxChunkTarget {
    PlotTarget plot;
    double originX = 0.0;
    double scaleX = 0.0;
    std::int32_t marginX = 0;
    // Exact repeats: every point computed ahead (next) is compared with
    // saved (NaN: none is), and *repeated (when not null) is set when one is
    // that double.
    double saved = 0.0;
    bool* repeated = nullptr;
};

// Advances the block's active lanes (bit i: lane i) by steps steps,
// plotting (or counting, or leaving out) each point before stepping from it;
// the Lyapunov routines also multiply each point's factor into the block's
// products. Other lanes may be stepped too (they share a vector with an
// active one) or left as they are: their values are no longer used, and
// they must draw nothing (a limit of 0).
using AxBlockAdvance = void (*)(AxOrbitBlock& block, const AxChunkTarget& target, std::uint64_t steps,
                                std::uint32_t active);

// Plots (or counts) pending[0 .. pendingCount - 1], whose first point has
// the counter n, while it computes next[0 .. nextCount - 1] = the chain from
// x; returns the x that follows them.
using NxChunkAdvance = double (*)(const NxChunkTarget& target, double n, const double* pending,
                                  std::size_t pendingCount, double a, double x, double* next, std::size_t nextCount);

// One instruction set's a-X routines for one kind of block: each way of
// doing a chunk's points, with or without the Lyapunov factors.
struct AxRoutineSet {
    AxBlockAdvance paint;
    AxBlockAdvance skip;
    AxBlockAdvance count;
    AxBlockAdvance paintLyapunov;
    AxBlockAdvance countLyapunov;
    AxBlockAdvance countWithRoom;
    AxBlockAdvance countWithRoomLyapunov;

    AxBlockAdvance pick(AxMode mode, bool lyapunov) const
    {
        switch (mode) {
        case AxMode::Skip:
            return skip;
        case AxMode::Count:
            return lyapunov ? countLyapunov : count;
        case AxMode::CountWithRoom:
            return lyapunov ? countWithRoomLyapunov : countWithRoom;
        case AxMode::Paint:
            break;
        }
        return lyapunov ? paintLyapunov : paint;
    }
};

// The vector routines index pixels with 32-bit offsets: they need every drawn
// offset row * stride + col below 2^31. The plain routines have no such bound.
struct OrbitKernel {
    const char* name;
    AxRoutineSet ax;      // blocks of doubles
    AxRoutineSet deepAx;  // blocks of double-doubles
    NxChunkAdvance paintNx;
    NxChunkAdvance countNx;
    bool needs32BitOffsets;

    AxBlockAdvance axRoutine(AxMode mode, bool lyapunov, bool deep = false) const
    {
        return (deep ? deepAx : ax).pick(mode, lyapunov);
    }
};

// The routine set of one kind of block R: R::run<kMode, kLyapunov>.
template <class R>
AxRoutineSet axRoutineSetOf()
{
    return {R::template run<AxMode::Paint, false>,       R::template run<AxMode::Skip, false>,
            R::template run<AxMode::Count, false>,       R::template run<AxMode::Paint, true>,
            R::template run<AxMode::Count, true>,        R::template run<AxMode::CountWithRoom, false>,
            R::template run<AxMode::CountWithRoom, true>};
}

// The table of one instruction set's routines R (OrbitRoutines in
// orbit_kernel_body.h). Built outside the instruction set's target region:
// filling it only takes the routines' addresses, and this code may run on
// any processor.
template <class R>
OrbitKernel orbitKernelOf(const char* name, bool needs32BitOffsets)
{
    return {name,
            axRoutineSetOf<typename R::DoubleAx>(),
            axRoutineSetOf<typename R::DeepAx>(),
            R::template nx<false>,
            R::template nx<true>,
            needs32BitOffsets};
}

OrbitKernel avx512OrbitKernel();
OrbitKernel avx2OrbitKernel();
OrbitKernel sse2OrbitKernel();
OrbitKernel plainOrbitKernel();

// The routines for a path: Auto, or a path the processor lacks, gives the
// widest one it has.
OrbitKernel chooseOrbitKernel(OrbitKernelPath path);

// The routines for a chunk: kernel, unless it needs 32-bit offsets and the
// open canvas is too large for them.
const OrbitKernel& kernelForTarget(const OrbitKernel& kernel, const OrbitKernel& plain, const PlotTarget& target);

// Fills target.plot from the canvas open now (one that takes nothing is left
// out), or from the counts when counting.
void setPlotTarget(PlotTarget& target, const PlotSurfaces& open, const OrbitMapping& mapping, std::uint32_t color,
                   bool counting = false);

bool stopSeen(const OrbitRunControl& control);
