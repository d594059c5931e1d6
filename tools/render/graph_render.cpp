#include "render/graph_render.h"

#include "engine/canvas/live_canvas.h"
#include "engine/run/orbit_periods.h"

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
    void deepPeriodsDone(std::uint64_t first, const DeepNumber* a, const std::uint64_t* periods,
                         std::size_t count) override
    {
        if (m_first)
            m_first->deepPeriodsDone(first, a, periods, count);
        if (m_second)
            m_second->deepPeriodsDone(first, a, periods, count);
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
    void deepOrbitsDone(std::uint64_t first, const DeepNumber* a, const double* lambda, std::size_t count) override
    {
        if (m_first)
            m_first->deepOrbitsDone(first, a, lambda, count);
        if (m_second)
            m_second->deepOrbitsDone(first, a, lambda, count);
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
    const bool exponents = kind == GraphKind::Ax && (display.lyapunov || extras.lyapunov);
    // The canvas exists before the run, as the window's does: its memory is
    // taken and first touched before the clock starts. So is the font: the
    // first text a process draws loads the font and its glyphs (about 9 ms
    // here), which the window has done long before its first run. The counts
    // are taken and first touched (zeroed) before the clock, as the canvas
    // is, and as the window's are, which it zeroes after each run's shading.
    LiveCanvas canvas(size);
    if (counting)
        canvas.prepareCounts();
    if (canvas.isNull() || canvas.size() != size || (counting && !canvas.hasCounts()))
        return {};  // no memory for a picture (or counts) of this size
    warmUpText(font);
    const auto start = std::chrono::steady_clock::now();
    RunRequest request = canvas.prepareRun(font, kind, params, display);
    out.geometry = request.geometry;
    // The run counts whenever counts are wanted and works out the exponents
    // whenever someone takes them; the picture is still the one the display
    // settings ask for (prepareRun drew the scale only for the curve).
    if (counting)
        request.display.shading = Shading::Density;
    request.display.lyapunov = exponents;

    LyapunovFanOut sinks(canvas.lyapunov(), extras.lyapunov);
    OrbitRun run(request, canvas, exponents ? &sinks : nullptr);
    // The canvas keeps the a-X run's periods per column, which colour by
    // period paints from.
    PeriodFanOut periodSinks(canvas.periods(), extras.periods);
    run.setPeriodSink(&periodSinks);
    out.run = run.run(std::stop_token{}, extras.progress);

    if (density || byPeriod)
        canvas.shadeFinal(out.run.likelyLargestCount);  // by period: with the legend
    else if (counting)
        canvas.edit([ink = request.ink](const PlotSurface& pixels, const PlotSurface& counts) {
            paintCounted(counts, pixels, ink);
        });
    if (counting)
        out.counts = canvas.takeCounts();
    out.picture = canvas.takePicture();  // with the curve, when the settings ask for it
    out.elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return out;
}
