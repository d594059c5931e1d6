#include "render/graph_render.h"

#include "engine/canvas_image.h"
#include "engine/graph_axes.h"

#include <QFont>
#include <QPainter>

#include <chrono>

namespace {

void warmUpText(const QFont& font)
{
    QImage scratch(64, 64, QImage::Format_RGB32);
    QPainter painter(&scratch);
    painter.setFont(font);
    painter.drawText(0, 32, QStringLiteral("0123456789.-NXa"));
}

}  // namespace

RenderedGraph renderGraph(GraphKind kind, const GraphParams& params, QSize size, const QFont& font)
{
    RenderedGraph out;
    // The canvas exists before the run, as the window's does: its memory is
    // taken and first touched before the clock starts. So is the font: the
    // first text a process draws loads the font and its glyphs (about 9 ms
    // here), which the window has done long before its first run.
    out.picture = newCanvasImage(size);
    if (out.picture.isNull())
        return out;  // no memory for a picture of this size
    warmUpText(font);
    const auto start = std::chrono::steady_clock::now();
    const RunRequest request = prepareRun(out.picture, font, kind, params);
    out.geometry = request.geometry;
    PlotSurface canvas{reinterpret_cast<std::uint32_t*>(out.picture.bits()),
                       static_cast<std::ptrdiff_t>(out.picture.bytesPerLine() / sizeof(QRgb)), size.width(),
                       size.height()};
    FixedPlotSurfaces surfaces(PlotSurfaces{canvas});
    OrbitRun run(request, surfaces);
    out.run = run.run(std::stop_token{});
    out.elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return out;
}
