#include "engine/canvas/live_canvas.h"

#include "engine/canvas/canvas_image.h"
#include "engine/canvas/density_equalization.h"
#include "engine/canvas/period_shading.h"
#include "engine/canvas/run_start.h"
#include "engine/frame/graph_axes.h"
#include "engine/frame/plot_surface.h"

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>

namespace {

// Rows shaded under one taking of the lock while a run grows: some tenths
// of a millisecond on a 4000-pixel-wide canvas; a multiple of the most rows
// a pass may step over. A pass is meant to take at most a quarter of a
// picture's time at 60 a second.
constexpr int kShadingBandRows = 256;
constexpr int kMostShadingPhases = 8;
constexpr qint64 kShadingShareNs = 4000000;

}  // namespace

PlotSurface LiveCanvas::canvasSurface() const
{
    if (m_bits == nullptr)
        return {};
    return PlotSurface{m_bits, static_cast<std::ptrdiff_t>(m_image.bytesPerLine() / sizeof(QRgb)), m_image.width(),
                       m_image.height()};
}

void LiveCanvas::resize(QSize size)
{
    const QSize held = size.boundedTo(QSize(kLargestCanvasSide, kLargestCanvasSide));
    std::lock_guard lock(m_lock);
    m_image = QImage();  // the old memory goes before the new is taken
    m_image = newCanvasImage(held);
    m_bits = m_image.isNull() ? nullptr : reinterpret_cast<std::uint32_t*>(m_image.bits());
    m_white = !m_image.isNull();  // new canvases are white
    if (!m_counts.isNull()) {
        m_counts = DensityCounts();
        m_counts = DensityCounts(m_image.size());
        m_countsZeroed = true;
    }
    m_shadingMax = 0;
    if (m_lyapunov)
        m_lyapunov->clear();
}

void LiveCanvas::prepareCounts()
{
    ensureCounts();
    std::lock_guard lock(m_lock);
    m_counts.clear();  // zero already: touched now rather than by the run
}

void LiveCanvas::ensureCounts()
{
    std::lock_guard lock(m_lock);
    if (m_counts.isNull() || m_counts.size() != m_image.size()) {
        m_counts = DensityCounts();
        m_counts = DensityCounts(m_image.size());
        m_countsZeroed = true;
    }
    // Kept from run to run and zeroed as soon as a run's picture is shaded,
    // so a density run normally starts at once on zeroed counts.
    if (!m_countsZeroed)
        m_counts.clear();
    m_countsZeroed = true;
}

RunRequest LiveCanvas::prepareRun(const QFont& font, GraphKind kind, const GraphParams& params,
                                  const DisplaySettings& display)
{
    const bool byPeriod = kind == GraphKind::Ax && display.shading == Shading::Period;
    if (display.shading == Shading::Density || byPeriod)
        ensureCounts();
    std::lock_guard lock(m_lock);
    // The counts are counted into from here on (or, in a points run, left
    // as they are).
    if (display.shading == Shading::Density || byPeriod)
        m_countsZeroed = false;
    m_byPeriod = byPeriod;
    m_densityLook = display.densityLook;
    m_font = font;
    m_shadingMax = 0;
    const RunRequest request =
        ::prepareRun(m_image, font, kind, params, display, m_white ? CanvasStart::White : CanvasStart::Drawn);
    m_white = false;
    m_lyapunov = kind == GraphKind::Ax && display.lyapunov
                     ? std::make_unique<LyapunovColumns>(request.geometry, m_image.size())
                     : nullptr;
    m_geometry = request.geometry;
    m_periods = kind == GraphKind::Ax ? std::make_unique<PeriodColumns>(request.geometry, m_image.size()) : nullptr;
    return request;
}

PlotSurfaces LiveCanvas::open()
{
    m_lock.lock_shared();
    PlotSurfaces surfaces;
    if (m_bits) {
        surfaces.canvas = canvasSurface();
        surfaces.clientH = m_image.height();
    }
    surfaces.counts = m_counts.surface();
    return surfaces;
}

void LiveCanvas::close()
{
    m_lock.unlock_shared();
    m_changed.store(true, std::memory_order_release);
    m_lock.yieldToWaiters();
}

std::uint32_t LiveCanvas::findShadingMax(const PlotSurface& counts, int height)
{
    std::uint32_t most = 0;
    for (int top = 0; top < height; top += kShadingBandRows) {
        std::lock_guard lock(m_lock);
        most = std::max(most, largestCount(PlotSurface{counts.bits + top * counts.stride, counts.stride, counts.width,
                                                       std::min(kShadingBandRows, height - top)}));
    }
    return most;
}

void LiveCanvas::shadeWhileGrowing()
{
    m_white = false;
    // Only the owner thread resizes, so the surfaces stay put between the
    // bands below even though the lock is let go.
    if (m_counts.isNull() || !m_bits || m_counts.size() != m_image.size())
        return;
    if (m_byPeriod) {
        shadeByPeriods();
        return;
    }
    if (m_densityLook.scale == DensityScale::Equalized) {
        shadeEqualizedWhileGrowing();
        return;
    }
    const PlotSurface counts = m_counts.surface();
    const PlotSurface canvas = canvasSurface();
    if (m_shadingMax == 0) {
        // The first largest count, band by band as the passes below go.
        m_shadingMax = findShadingMax(counts, canvas.height);
        if (m_shadingMax == 0)
            return;
    }
    // The greys are those of the largest count found before. A pass reads
    // all its counts from memory, which on a 4000 x 3000 canvas takes longer
    // than showing the picture while the plotting threads fill the memory
    // bus: when a pass takes more than its share of a picture's time, the
    // next ones take every other row (every fourth, ...) in turn, so that
    // pictures keep coming at display rate while a pixel waits a few
    // pictures at most for its grey.
    QElapsedTimer clock;
    clock.start();
    const int phases = m_shadingPhases;
    const int phase = m_shadingPhase % phases;
    m_shadingPhase = (phase + 1) % phases;
    const DensityShading shading(m_shadingMax, m_densityLook.map);
    std::uint32_t largest = 0;
    for (int band = 0; band < canvas.height; band += kShadingBandRows) {
        const int top = band + phase;
        if (top >= canvas.height)
            break;
        const int rows = (std::min(kShadingBandRows - phase, canvas.height - top) + phases - 1) / phases;
        std::lock_guard lock(m_lock);
        const PlotSurface countRows{counts.bits + top * counts.stride, counts.stride * phases, counts.width, rows};
        const PlotSurface canvasRows{canvas.bits + top * canvas.stride, canvas.stride * phases, canvas.width, rows};
        largest = std::max(largest, shading.shade(countRows, canvasRows));
    }
    const qint64 passNs = clock.nsecsElapsed();
    if (passNs > kShadingShareNs && phases < kMostShadingPhases)
        m_shadingPhases = phases * 2;
    else if (passNs < kShadingShareNs / 3 && phases > 1)
        m_shadingPhases = phases / 2;
    // A new largest count regrades every pixel, which costs a pass that
    // writes the whole canvas: it is taken when the darkest greys would move
    // by a level or more, and until then the few counts above the old one
    // show black, the grey they almost have.
    if (std::log1p(static_cast<double>(largest)) >= std::log1p(static_cast<double>(m_shadingMax)) * (1.0 + 1.0 / 255.0))
        m_shadingMax = largest;
}

void LiveCanvas::shadeEqualizedWhileGrowing()
{
    const PlotSurface counts = m_counts.surface();
    const PlotSurface canvas = canvasSurface();
    std::vector<std::uint32_t> distinct;
    for (int top = 0; top < canvas.height; top += kShadingBandRows) {
        const int rows = std::min(kShadingBandRows, canvas.height - top);
        std::vector<std::uint32_t> band;
        {
            std::lock_guard lock(m_lock);
            band = distinctCounts(PlotSurface{counts.bits + top * counts.stride, counts.stride, counts.width, rows});
        }
        std::vector<std::uint32_t> merged;
        merged.reserve(distinct.size() + band.size());
        std::set_union(distinct.begin(), distinct.end(), band.begin(), band.end(), std::back_inserter(merged));
        distinct.swap(merged);
    }
    if (distinct.empty())
        return;
    const DensityShading shading = DensityShading::equalized(distinct, m_densityLook.map);
    for (int top = 0; top < canvas.height; top += kShadingBandRows) {
        const int rows = std::min(kShadingBandRows, canvas.height - top);
        std::lock_guard lock(m_lock);
        shading.shade(PlotSurface{counts.bits + top * counts.stride, counts.stride, counts.width, rows},
                      PlotSurface{canvas.bits + top * canvas.stride, canvas.stride, canvas.width, rows});
    }
}

void LiveCanvas::shadeByPeriods()
{
    const PlotSurface counts = m_counts.surface();
    const PlotSurface canvas = canvasSurface();
    const std::vector<std::int64_t> periods = m_periods ? m_periods->columns() : std::vector<std::int64_t>{};
    for (int top = 0; top < canvas.height; top += kShadingBandRows) {
        const int rows = std::min(kShadingBandRows, canvas.height - top);
        std::lock_guard lock(m_lock);
        shadeByPeriod(PlotSurface{counts.bits + top * counts.stride, counts.stride, counts.width, rows},
                      PlotSurface{canvas.bits + top * canvas.stride, canvas.stride, canvas.width, rows}, periods,
                      0xFF000000u);
    }
    std::lock_guard lock(m_lock);
    drawPeriodLegend(m_image, m_font, m_geometry);
}

std::int64_t LiveCanvas::periodAt(int column) const
{
    return m_periods ? m_periods->at(column) : PeriodColumns::kNone;
}

std::uint32_t LiveCanvas::shadeFinal(std::uint32_t likelyLargest)
{
    m_white = false;
    if (m_byPeriod) {
        if (!m_counts.isNull() && m_bits && m_counts.size() == m_image.size())
            shadeByPeriods();
        return 0;
    }
    std::lock_guard lock(m_lock);
    if (m_counts.isNull() || !m_bits || m_counts.size() != m_image.size())
        return 0;
    m_shadingMax = shadeDensity(m_counts.surface(), canvasSurface(), likelyLargest, m_densityLook);
    return m_shadingMax;
}

void LiveCanvas::zeroCounts()
{
    std::lock_guard lock(m_lock);
    if (!m_counts.isNull() && !m_countsZeroed)
        m_counts.clear();
    m_countsZeroed = true;
}

DensityCounts LiveCanvas::takeCounts()
{
    std::lock_guard lock(m_lock);
    m_countsZeroed = true;
    DensityCounts counts = std::move(m_counts);
    m_counts = DensityCounts();
    return counts;
}

QImage LiveCanvas::picture() const
{
    QImage image;
    read([&image](const QImage& canvas) { image = canvas.copy(); });  // deep: the canvas stays the run's
    if (!image.isNull() && m_lyapunov) {
        QPainter painter(&image);
        drawLyapunov(painter);
    }
    return image;
}

QImage LiveCanvas::takePicture()
{
    m_white = false;
    QImage image;
    {
        std::lock_guard lock(m_lock);
        image = std::move(m_image);
        m_image = QImage();
        m_bits = nullptr;
    }
    if (!image.isNull() && m_lyapunov) {
        QPainter painter(&image);
        drawLyapunovCurve(painter, m_lyapunov->geometry(), m_lyapunov->canvas(), m_lyapunov->curve(), image.height());
    }
    return image;
}

void LiveCanvas::drawLyapunov(QPainter& painter) const
{
    if (m_lyapunov)
        drawLyapunovCurve(painter, m_lyapunov->geometry(), m_lyapunov->canvas(), m_lyapunov->curve(), m_image.height());
}

double LiveCanvas::lyapunovAt(int column) const
{
    return m_lyapunov ? m_lyapunov->at(column) : std::nan("");
}
