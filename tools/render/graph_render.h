#pragma once
// One whole graph run without a window: a white canvas of the asked size,
// the geometry and axes laid out in the given font, every point plotted by
// the engine's run, exactly as the program's window draws it -- as points,
// or shaded from the per-pixel counts, with the Lyapunov curve over an a-X
// picture when the display settings ask for it.
//
// Needs a QGuiApplication (for the font); any platform, offscreen included.

#include "engine/canvas/density_shading.h"
#include "engine/model/display_settings.h"
#include "engine/model/graph_kind.h"
#include "engine/model/graph_params.h"
#include "engine/run/orbit_display.h"
#include "engine/run/orbit_run.h"

#include <QImage>
#include <QSize>

class QFont;

// What a render leaves besides its picture.
struct RenderExtras {
    // Count the points of a points picture too (a density picture always
    // counts); the picture is then painted from the counts, every counted
    // pixel in the ink, which is exactly the picture the points paint.
    bool keepCounts = false;
    // a-X: receives every orbit's exponent, whether or not the curve is drawn.
    // Must be safe to call from several plotting threads at once.
    LyapunovSink* lyapunov = nullptr;
    // a-X: receives every orbit's period, whether or not the picture is
    // coloured by period. Must be safe to call from several plotting threads
    // at once.
    OrbitPeriodSink* periods = nullptr;
    // The run's progress, as OrbitRun reports it (from plotting threads).
    OrbitRun::ProgressCallback progress;
};

struct RenderedGraph {
    QImage picture;
    PlotGeometry geometry;
    RunResult run;
    DensityCounts counts;  // null unless the run counted its points
    // From the run start: whitening, axes, points, and the shading and the
    // Lyapunov curve where the picture has them.
    double elapsedMs = 0.0;
};

// kind is Nx or Ax; a run that never ends by itself does not return. A null
// picture: no memory for the canvas (or the counts) of this size.
RenderedGraph renderGraph(GraphKind kind, const GraphParams& params, QSize size, const QFont& font,
                          const DisplaySettings& display = {}, const RenderExtras& extras = {});
