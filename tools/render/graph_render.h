#pragma once
// One whole graph run without a window: a white canvas of the asked size,
// the geometry and axes laid out in the given font, every point plotted by
// the engine's run, exactly as the program's window draws it.
//
// Needs a QGuiApplication (for the font); any platform, offscreen included.

#include "engine/graph_kind.h"
#include "engine/graph_params.h"
#include "engine/orbit_run.h"

#include <QImage>
#include <QSize>

class QFont;

struct RenderedGraph {
    QImage picture;
    PlotGeometry geometry;
    RunResult run;
    double elapsedMs = 0.0;  // from the run start: whitening, axes and points
};

// kind is Nx or Ax; a run that never ends by itself does not return.
RenderedGraph renderGraph(GraphKind kind, const GraphParams& params, QSize size, const QFont& font);
