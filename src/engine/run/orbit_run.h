#pragma once
// OrbitRun: one graph run -- every point of the N-X orbit, or of every orbit
// of the a-X range -- plotted into a canvas through the orbit kernels, on the
// calling thread and, for large a-X runs, on helper threads it joins before
// it returns.
//
// The run takes a copy of everything it needs when it is made (the kind, the
// parameter set, the geometry, the ink) and never looks back at its caller's
// state; it reaches the pixels only through a PlotSurfaceAccess, whose owner
// decides what locking and resizing mean. The canvas must already hold the
// cleared picture with its axes: the run only adds points.
//
// The a values come from repeated addition in order, a round at a time, as
// the one-orbit-at-a-time loop makes them; an a step that no longer moves a
// repeats the last orbit into its column until the run is stopped, and an n
// max beyond 2^53 keeps the first orbit going for ever: such runs end only
// when stopped (runAlwaysEnds tells them apart beforehand). Parameters the
// doubles cannot resolve on the canvas make a deep run (ax_orbit_run.h, deep_nx_orbit_run.h).

#include "engine/frame/plot_geometry.h"
#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/model/display_settings.h"
#include "engine/model/graph_kind.h"
#include "engine/model/graph_params.h"
#include "engine/run/orbit_display.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>

struct RunRequest {
    GraphKind kind = GraphKind::Nx;  // Nx or Ax
    GraphParams params{};
    PlotGeometry geometry;
    int clientH = 0;                  // the canvas height at the start
    int clientW = 0;                  // the canvas width at the start
    std::uint32_t ink = 0xFF000000u;  // opaque black
    // Iterates left out, points or density, the Lyapunov exponent. With
    // Density the run counts into the surfaces' counts instead of painting
    // the canvas; the counts start at zero, as the canvas starts cleared.
    DisplaySettings display{};
};

struct RunResult {
    bool finished = false;  // false: stopped
    // Points passed on for plotting (or counting), visible or not, the
    // skipped ones left out: an N-X run's points after the skip, an a-X
    // run's finished orbits times the points each plots after its skip.
    long long points = 0;
    // A density a-X run: a count that is likely the largest on its counts
    // (OrbitDisplay::settledCount), for shadeDensity to try first, which
    // checks it; 0 for other runs. It is never above the largest count,
    // unless the counts were replaced while the run went (a resize).
    std::uint32_t likelyLargestCount = 0;
};

class OrbitRun {
public:
    // Called now and then while the run goes (at most every
    // kProgressIntervalMs, from whichever plotting thread comes by) and once
    // more at its end, with the work done so far and the run's total (see
    // progressTotal).
    using ProgressCallback = std::function<void(std::uint64_t done, std::uint64_t total)>;
    static constexpr int kProgressIntervalMs = 50;

    // lyapunov, when not null, receives every orbit's exponent of an a-X run
    // whose request asks for it; it must outlive the run.
    OrbitRun(const RunRequest& request, PlotSurfaceAccess& surfaces, LyapunovSink* lyapunov = nullptr);

    // periods, when not null, receives every orbit's period of an a-X run
    // (orbit_periods.h); it must outlive the run.
    void setPeriodSink(OrbitPeriodSink* periods) { m_periods = periods; }

    // Plots until the run is complete or stop is requested.
    RunResult run(std::stop_token stop, const ProgressCallback& progress = {});

    // What the progress counts toward: the orbit's points after the skip
    // (N-X) or the orbits, one per a value (a-X); 0 when there is no total (a
    // run that ends only when stopped, or an N-X run whose skip leaves no
    // point). An N-X run shows no progress while it computes its skipped
    // start; an a-X run's orbits each include theirs.
    std::uint64_t progressTotal() const { return m_total; }
    // The points passed on for plotting when done of the progress is done.
    long long pointsFor(std::uint64_t done) const;

private:
    RunResult runNx(const OrbitRunControl& control, PlotSurfaceAccess& surfaces);
    RunResult runAx(const OrbitRunControl& control, PlotSurfaceAccess& surfaces);
    template <class Num>
    bool plotAValues(const OrbitRunControl& control, PlotSurfaceAccess& surfaces, const OrbitMapping& mapping,
                     int helpers, OrbitDisplay& display);

    RunRequest m_request;
    PlotSurfaceAccess& m_surfaces;
    LyapunovSink* m_lyapunov;
    // Whether the run computes in double-double (deep_precision.h): set
    // from the request's parameters and plot area.
    bool m_deep;
    OrbitPeriodSink* m_periods = nullptr;
    std::uint64_t m_total = 0;
    std::atomic<std::uint64_t> m_done{0};
};

// Whether a run of kind with params comes to an end by itself. False, with
// the reason in *why (when not null), for an a-X range whose a step is zero,
// negative or too small to move a before a max (such as 1e-300), and for an
// n max above 2^53, where the point counter no longer advances.
bool runAlwaysEnds(GraphKind kind, const GraphParams& params, std::string* why = nullptr);

// Work done against a total, in thousandths, 0 .. 1000; 0 without a total.
int progressPermille(std::uint64_t done, std::uint64_t total);
