#pragma once
// LiveCanvas: the picture a run grows in, and everything that has to stay
// in step with it -- the canvas image and its pixels, the lock the plotting
// threads share, a density run's per-pixel counts and their shading while
// the run grows, and the Lyapunov exponents an a-X run collects per column.
// The window shows it, zarn-render and the benchmarks draw into it; none of
// them needs a widget for it.
//
// Threads. One owner thread (the window's user-interface thread, or
// zarn-render's only thread) resizes, prepares runs, shades and reads; the
// run's plotting threads reach the pixels only through open() and close()
// (PlotSurfaceAccess), one chunk of work at a time, sharing the lock among
// themselves. Whatever pulls memory away (a resize) takes the lock alone,
// and the plotting threads let it go first between chunks (HandoffMutex):
// their next chunk gets the new canvas and its height, so later points keep
// their distance from the new bottom edge.
//
// Canvas. RGB32, white, at most kLargestCanvasSide pixels on a side: a
// larger size asked for (a window spread over several screens, or a damaged
// size in the settings) gives a canvas of the largest size, its top left
// part. A size with no area, or one whose memory cannot be had, gives no
// canvas (isNull) -- the run then plots nothing, and says so only by its
// empty picture.
//
// Density. A density run counts its points into counts of the canvas's size
// (rebuilt zeroed with the canvas on a resize). While it grows, the owner
// calls shadeWhileGrowing() at display rate: it paints the counted pixels in
// the greys of a largest count found before, taking the lock alone band by
// band so that the plotting threads go on between bands, and on a large
// canvas only every other row (every fourth, ...) per pass, in turn, so that
// a pass keeps to its share of a picture's time. When the run ends or is
// stopped, shadeFinal() paints every counted pixel in the greys of the
// largest count there is (density_shading.h); pixels never counted keep the
// axes.
//
// Lyapunov. An a-X run that shows the exponent gets a LyapunovColumns of the
// canvas from prepareRun(); the canvas never holds its red curve, which is
// drawn over it when shown (drawLyapunov) and into picture(). A resize
// forgets the exponents with the picture; a run still going fills them
// again from its later orbits.

#include "engine/canvas/density_shading.h"
#include "engine/canvas/lyapunov_curve.h"
#include "engine/canvas/run_start.h"
#include "engine/frame/plot_surface.h"
#include "engine/model/display_settings.h"
#include "engine/model/graph_kind.h"
#include "engine/model/graph_params.h"
#include "engine/run/orbit_periods.h"
#include "engine/run/orbit_run.h"
#include "engine/threads/handoff_mutex.h"

#include <QFont>
#include <QImage>
#include <QSize>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>

class QFont;
class QPainter;

// The largest canvas on a side, in pixels: what zarn-render accepts as its
// largest picture, 1 GiB of pixels (and as much again in counts).
inline constexpr int kLargestCanvasSide = 16384;

class LiveCanvas final : public PlotSurfaceAccess {
public:
    LiveCanvas() = default;
    explicit LiveCanvas(QSize size) { resize(size); }
    LiveCanvas(const LiveCanvas&) = delete;
    LiveCanvas& operator=(const LiveCanvas&) = delete;

    // A white canvas of size (each side held to kLargestCanvasSide), counts
    // rebuilt zeroed if there are any, the exponents forgotten. Safe while a
    // run plots.
    void resize(QSize size);
    // The canvas's size; empty when there is none.
    QSize size() const { return m_image.size(); }
    bool isNull() const { return m_image.isNull(); }

    // Counts of the canvas's size, all zero and written once, before a run
    // starts: a caller that times runs takes their memory and its first
    // touch here, outside the clock. (prepareRun gives a density run its
    // counts without touching memory that comes zeroed from the system.)
    void prepareCounts();
    // Sets up a run of kind: whitens the canvas, lays out the geometry,
    // draws the axes (prepareRun in graph_axes.h), gives a density run
    // zeroed counts, starts the shading afresh and makes the exponents'
    // columns of an a-X run that shows them. No run may be plotting.
    RunRequest prepareRun(const QFont& font, GraphKind kind, const GraphParams& params, const DisplaySettings& display);
    // The prepared run's exponents (null when it shows none): what the run
    // reports its orbits to. Valid until the next prepareRun.
    LyapunovColumns* lyapunov() const { return m_lyapunov.get(); }

    // For the plotting threads, around each chunk of work.
    PlotSurfaces open() override;
    void close() override;

    // Whether a chunk was plotted since the last call.
    bool takeChanged() { return m_changed.exchange(false, std::memory_order_acq_rel); }

    // One shading pass while a density run grows (see above); nothing
    // without counts or before any count.
    void shadeWhileGrowing();
    // Paints every counted pixel in the greys of the largest count now,
    // trying likelyLargest first (RunResult::likelyLargestCount); returns
    // that largest count. Nothing without counts (returns 0).
    std::uint32_t shadeFinal(std::uint32_t likelyLargest = 0);
    // Every count back to zero now, so that the next density run starts at
    // once; after the final shading, when the picture holds the greys.
    void zeroCounts();
    // Whether there are counts (of the canvas's size).
    bool hasCounts() const { return !m_counts.isNull(); }
    // The counts, leaving none (null when there are none). No run may be
    // plotting.
    DensityCounts takeCounts();
    // Calls edit(const PlotSurface& canvas, const PlotSurface& counts) with
    // the lock taken alone, for a change of the pixels from the counts (a
    // surface is empty where there is nothing).
    template <class Edit>
    void edit(const Edit& edit)
    {
        std::lock_guard lock(m_lock);
        m_white = false;
        edit(m_bits ? canvasSurface() : PlotSurface{}, m_counts.surface());
    }

    // A deep copy of the canvas, with the Lyapunov curve drawn in when the
    // run shows one; null without a canvas.
    QImage picture() const;
    // The canvas itself with the curve drawn in, leaving no canvas: for a
    // caller that is done with the run and wants its picture without a copy.
    // No run may be plotting.
    QImage takePicture();
    // Calls read(const QImage&) with the canvas as it is, holding the lock
    // shared: the plotting threads go on meanwhile (a pixel set during the
    // read shows now or next time), a resize waits.
    template <class Read>
    void read(const Read& read) const
    {
        std::shared_lock lock(m_lock);
        read(m_image);
    }
    // The curve of the run, if it shows one, as it stands, over a picture of
    // the canvas painted with painter.
    void drawLyapunov(QPainter& painter) const;
    // The exponent the curve shows at a column (LyapunovColumns::at); NaN
    // when the run shows none.
    double lyapunovAt(int column) const;
    bool showsLyapunov() const { return m_lyapunov != nullptr; }

    // Periods. Every a-X run gets a PeriodColumns of the canvas from
    // prepareRun() (null for N-X), for the readout and for colour by period:
    // a run coloured by period counts its points like a density run, and its
    // shading passes paint the counted pixels in their columns' period
    // colours (period_shading.h), with the legend drawn into the canvas
    // after each pass. The periods outlive a resize: a column's period does
    // not depend on the canvas's size.
    PeriodColumns* periods() const { return m_periods.get(); }
    // The period of the column (PeriodColumns::at); PeriodColumns::kNone
    // without an a-X run.
    std::int64_t periodAt(int column) const;

private:
    // Counts of the canvas's size, zero.
    void ensureCounts();
    PlotSurface canvasSurface() const;
    std::uint32_t findShadingMax(const PlotSurface& counts, int height);

    QImage m_image;
    // The pixels, taken once per rebuild, so that plotting threads never call
    // into the image.
    std::uint32_t* m_bits = nullptr;
    // The canvas is white and untouched since resize() made it so: the next
    // run's start need not whiten it again (a large canvas takes
    // milliseconds). The owner thread's alone, like everything that draws
    // outside a run.
    bool m_white = false;
    mutable HandoffMutex m_lock;
    std::atomic<bool> m_changed{false};

    // Counts are read and zeroed only with the lock taken alone, since the
    // plotting threads count with plain stores.
    DensityCounts m_counts;
    // The counts hold nothing: zeroed since the last run counted into them.
    bool m_countsZeroed = true;
    // The largest count whose greys the passes while a run grows use (0:
    // none found yet); a pass takes every m_shadingPhases-th row, from row
    // m_shadingPhase of each band.
    std::uint32_t m_shadingMax = 0;
    int m_shadingPhases = 1;
    int m_shadingPhase = 0;

    std::unique_ptr<LyapunovColumns> m_lyapunov;

    // Paints the counted pixels in their periods' colours and the legend,
    // band by band with the lock taken alone.
    // An equalised density picture while it grows: the distinct counts
    // gathered band by band, then every band shaded from their ranks.
    void shadeEqualizedWhileGrowing();
    void shadeByPeriods();
    std::unique_ptr<PeriodColumns> m_periods;
    bool m_byPeriod = false;    // the prepared run is coloured by period
    DensityLook m_densityLook;  // the prepared run's colour map and scale
    QFont m_font;               // the prepared run's, for the legend
    PlotGeometry m_geometry;    // the prepared run's
};
