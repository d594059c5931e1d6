/*
 * Prepares a canvas for a run: whitens it unless it starts white, lays out the plot geometry from
 * font, canvas size, axes and tick style, draws the axes, and adds the Lyapunov scale for a-X runs
 * showing the exponent.
 */
#include "engine/canvas/run_start.h"

#include "engine/canvas/canvas_image.h"
#include "engine/canvas/lyapunov_curve.h"

#include <QFont>
#include <QImage>

RunRequest prepareRun(QImage& canvas, const QFont& font, GraphKind kind, const GraphParams& params,
                      const DisplaySettings& display, CanvasStart start)
{
    if (start != CanvasStart::White)
        whitenCanvas(canvas);
    const GraphAxes axes = axesOf(kind, params);
    RunRequest request;
    request.kind = kind;
    request.params = params;
    const TickStyle ticks = tickStyleOf(kind, display);
    request.geometry = layOutPlot(font, canvas.size(), axes, ticks);
    request.clientH = canvas.height();
    request.clientW = canvas.width();
    request.display = display;
    drawAxes(canvas, font, request.geometry, axes, ticks);
    if (display.lyapunov && kind == GraphKind::Ax)
        drawLyapunovScale(canvas, font, request.geometry);
    return request;
}
