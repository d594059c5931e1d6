#include "render/graph_render.h"

#include "engine/canvas_image.h"
#include "engine/graph_axes.h"
#include "engine/lyapunov_curve.h"
#include "engine/orbit_periods.h"
#include "engine/period_shading.h"

#include <QFont>
#include <QPainter>

#include <chrono>
#include <optional>

namespace {

void warmUpText(const QFont& font)
{
    QImage scratch(64, 64, QImage::Format_RGB32);
    QPainter painter(&scratch);
    painter.setFont(font);
    painter.drawText(0, 32, QStringLiteral("0123456789.-NXa"));
}

// Hands every orbit's exponent to the curve's columns and to the caller's
// sink, either of which may be absent.
// Hands every orbit's period to the picture's columns and to the caller's
// sink, either of which may be absent.
class PeriodFanOut final : public OrbitPeriodSink {
public:
    PeriodFanOut(OrbitPeriodSink* first, OrbitPeriodSink* second) : m_first(first), m_second(second) {}

    void periodsDone(std::uint64_t first, const double* a, const std::uint64_t* periods, std::size_t count) override
    {
        if (m_first)
            m_first->periodsDone(first, a, periods, count);
        if (m_second)
            m_second->periodsDone(first, a, periods, count);
    }

private:
    OrbitPeriodSink* m_first;
    OrbitPeriodSink* m_second;
};

class LyapunovFanOut final : public LyapunovSink {
public:
    LyapunovFanOut(LyapunovSink* first, LyapunovSink* second) : m_first(first), m_second(second) {}

    void orbitsDone(std::uint64_t first, const double* a, const double* lambda, std::size_t count) override
    {
        if (m_first)
            m_first->orbitsDone(first, a, lambda, count);
        if (m_second)
            m_second->orbitsDone(first, a, lambda, count);
    }

private:
    LyapunovSink* m_first;
    LyapunovSink* m_second;
};

// The points picture from the counts: each counted pixel in the ink, as the
// run would have painted it; the others keep the background and the axes.
void paintCounted(const PlotSurface& counts, const PlotSurface& canvas, std::uint32_t ink)
{
    for (int row = 0; row < counts.height; ++row) {
        const std::uint32_t* count = counts.bits + row * counts.stride;
        std::uint32_t* pixel = canvas.bits + row * canvas.stride;
        for (int col = 0; col < counts.width; ++col) {
            if (count[col] != 0)
                pixel[col] = ink;
        }
    }
}

}  // namespace

RenderedGraph renderGraph(GraphKind kind, const GraphParams& params, QSize size, const QFont& font,
                          const DisplaySettings& display, const RenderExtras& extras)
{
    RenderedGraph out;
    const bool density = display.shading == Shading::Density;
    // Colour by period counts the points too, and paints the counted pixels
    // in their columns' colours once the periods are known.
    const bool byPeriod = kind == GraphKind::Ax && display.shading == Shading::Period;
    const bool counting = density || byPeriod || extras.keepCounts;
    const bool curve = kind == GraphKind::Ax && display.lyapunov;
    const bool exponents = kind == GraphKind::Ax && (display.lyapunov || extras.lyapunov);
    // The canvas exists before the run, as the window's does: its memory is
    // taken and first touched before the clock starts. So is the font: the
    // first text a process draws loads the font and its glyphs (about 9 ms
    // here), which the window has done long before its first run. The counts
    // are taken and first touched (zeroed) before the clock, as the canvas
    // is, and as the window's are, which it zeroes after each run's shading.
    out.picture = newCanvasImage(size);
    if (counting)
        out.counts = DensityCounts(size);
    if (out.picture.isNull() || (counting && out.counts.isNull()))
        return {};  // no memory for a picture of this size
    if (counting)
        out.counts.clear();
    warmUpText(font);
    const auto start = std::chrono::steady_clock::now();
    RunRequest request = prepareRun(out.picture, font, kind, params, display);
    out.geometry = request.geometry;
    // The run counts whenever counts are wanted and works out the exponents
    // whenever someone takes them; the picture is still the one the display
    // settings ask for (prepareRun drew the scale only for the curve).
    if (counting)
        request.display.shading = Shading::Density;
    request.display.lyapunov = exponents;

    PlotSurface canvas{reinterpret_cast<std::uint32_t*>(out.picture.bits()),
                       static_cast<std::ptrdiff_t>(out.picture.bytesPerLine() / sizeof(QRgb)), size.width(),
                       size.height()};
    const PlotSurface counts = counting ? out.counts.surface() : PlotSurface{};
    FixedPlotSurfaces surfaces(PlotSurfaces{canvas, counts});
    std::optional<LyapunovColumns> columns;
    if (curve)
        columns.emplace(request.geometry, size);
    LyapunovFanOut sinks(columns ? &*columns : nullptr, extras.lyapunov);
    OrbitRun run(request, surfaces, exponents ? &sinks : nullptr);
    std::optional<PeriodColumns> periodColumns;
    if (byPeriod)
        periodColumns.emplace(request.geometry, size);
    PeriodFanOut periodSinks(periodColumns ? &*periodColumns : nullptr,
                             kind == GraphKind::Ax ? extras.periods : nullptr);
    if (periodColumns || (kind == GraphKind::Ax && extras.periods))
        run.setPeriodSink(&periodSinks);
    out.run = run.run(std::stop_token{}, extras.progress);

    if (density)
        shadeDensity(counts, canvas, out.run.likelyLargestCount, display.densityLook);
    else if (byPeriod)
        shadeByPeriod(counts, canvas, periodColumns->columns(), request.ink);
    else if (counting)
        paintCounted(counts, canvas, request.ink);
    if (columns) {
        QPainter painter(&out.picture);
        drawLyapunovCurve(painter, request.geometry, size, columns->columns());
    }
    if (byPeriod)
        drawPeriodLegend(out.picture, font, request.geometry);
    out.elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return out;
}
