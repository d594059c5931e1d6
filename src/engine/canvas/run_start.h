#pragma once
// The start of every run, in the window and in zarn-render alike: the
// canvas whitened, the plot laid out and its axes drawn (graph_axes.h), and
// the request the run's points are plotted with.

#include "engine/frame/graph_axes.h"
#include "engine/model/display_settings.h"
#include "engine/model/graph_kind.h"
#include "engine/model/graph_params.h"
#include "engine/run/orbit_run.h"

class QFont;
class QImage;

// What a canvas holds when a run starts: anything (an earlier picture), or
// nothing but white, as a canvas is made.
enum class CanvasStart { Drawn, White };

// What every run does on its canvas before its points, in the window and in
// zarn-render alike: whitens it (unless it starts white), lays out the
// geometry and draws the axes -- and, for an a-X run showing the Lyapunov
// exponent, the exponent's scale (lyapunov_curve.h). Returns the request the
// run plots with, display included.
RunRequest prepareRun(QImage& canvas, const QFont& font, GraphKind kind, const GraphParams& params,
                      const DisplaySettings& display = {}, CanvasStart start = CanvasStart::Drawn);
