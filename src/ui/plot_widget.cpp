#include "ui/plot_widget.h"

#include "engine/canvas_image.h"
#include "engine/orbit_run.h"
#include "engine/readout.h"
#include "res/resource.h"
#include "res/resource_tables.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <shared_mutex>
#include <system_error>

namespace {

// The canvas goes to the screen about 60 times a second while it changes.
// A large window takes milliseconds to show, time a run's plotting thread on
// the same core loses: the pictures are then spaced so that showing them
// takes about a quarter of that core, but never fewer than 50 a second.
constexpr int kDisplayIntervalMs = 16;
constexpr int kLongestDisplayIntervalMs = 20;
constexpr qint64 kDisplayShareDivisor = 4;
constexpr int kProgressIntervalMs = 100;

// Rows of a density canvas shaded under one taking of the canvas lock while
// a run grows: some tenths of a millisecond on a 4000-pixel-wide canvas; a
// multiple of the most rows a pass may step over. A pass is meant to take
// at most a quarter of a picture's time at 60 a second.
constexpr int kShadingBandRows = 256;
constexpr int kMostShadingPhases = 8;
constexpr qint64 kShadingShareNs = 4000000;

// One notch of a mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

int displayIntervalAfter(qint64 paintNs)
{
    const qint64 spaced = paintNs * kDisplayShareDivisor / 1000000;
    return static_cast<int>(std::clamp<qint64>(spaced, kDisplayIntervalMs, kLongestDisplayIntervalMs));
}

// The band's outline: the edge pixels of columns left .. right - 1 and rows
// top .. bottom - 1, as strips that never overlap, so that inverting each
// pixel once shows the outline and nothing is inverted twice.
QList<QRect> bandStrips(const QRect& band)
{
    const int left = band.left();
    const int top = band.top();
    const int right = band.left() + band.width();
    const int bottom = band.top() + band.height();
    QList<QRect> strips;
    if (right <= left || bottom <= top)
        return strips;
    strips.append(QRect(QPoint(left, top), QPoint(right - 1, top)));
    if (bottom - 1 > top)
        strips.append(QRect(QPoint(left, bottom - 1), QPoint(right - 1, bottom - 1)));
    if (bottom - 2 > top) {
        strips.append(QRect(QPoint(left, top + 1), QPoint(left, bottom - 2)));
        if (right - 1 > left)
            strips.append(QRect(QPoint(right - 1, top + 1), QPoint(right - 1, bottom - 2)));
    }
    return strips;
}

// The inverting red pen: each pixel's colour bits exclusive-ored with the
// pen's complement, so red shows over white, cyan over black, and the band
// inverted again is the picture again.
constexpr QRgb kBandInversion = ~QRgb{0xFFFF0000u} & 0x00FFFFFFu;

QImage invertedStrip(const QImage& canvas, const QRect& strip)
{
    QImage pixels = canvas.copy(strip);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            line[x] = 0xFF000000u | ((line[x] ^ kBandInversion) & 0x00FFFFFFu);
    }
    return pixels;
}

}  // namespace

// How a run's plotting threads reach the canvas: shared among them, one
// chunk of work at a time; between chunks a rebuild waiting for the canvas
// alone goes first, and the next chunk gets the new canvas and its height.
class PlotWidget::CanvasAccess final : public PlotSurfaceAccess {
public:
    explicit CanvasAccess(PlotWidget& widget) : m_widget(widget) {}

    PlotSurfaces open() override
    {
        m_widget.m_canvasLock.lock_shared();
        const QImage& canvas = m_widget.m_canvas;
        PlotSurfaces surfaces;
        if (m_widget.m_canvasBits) {
            surfaces.canvas =
                PlotSurface{m_widget.m_canvasBits, static_cast<std::ptrdiff_t>(canvas.bytesPerLine() / sizeof(QRgb)),
                            canvas.width(), canvas.height()};
            surfaces.clientH = canvas.height();
        }
        surfaces.counts = m_widget.m_counts.surface();
        return surfaces;
    }

    void close() override
    {
        m_widget.m_canvasLock.unlock_shared();
        m_widget.m_canvasChanged.store(true, std::memory_order_release);
        m_widget.m_canvasLock.yieldToWaiters();
    }

private:
    PlotWidget& m_widget;
};

PlotWidget::PlotWidget(ExplorerState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_access(std::make_unique<CanvasAccess>(*this)),
      m_displayTimer(new QTimer(this)), m_progressTimer(new QTimer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    connect(m_displayTimer, &QTimer::timeout, this, [this] {
        if (!m_canvasChanged.exchange(false, std::memory_order_acq_rel))
            return;
        if (m_running && m_runDisplay.shading == Shading::Density)
            shadeCanvas(false);
        update();
        updateLyapunovReadout();
    });
    m_displayTimer->start(kDisplayIntervalMs);
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        if (m_running)
            emit progressChanged(progressPermille(m_progressDone.load(std::memory_order_relaxed), m_progressTotal));
    });
}

PlotWidget::~PlotWidget()
{
    stopAndJoinWorker();
}

void PlotWidget::stopAndJoinWorker()
{
    if (!m_worker.joinable())
        return;
    m_worker.request_stop();
    m_worker.join();
}

void PlotWidget::rebuildCanvas(QSize size)
{
    std::lock_guard lock(m_canvasLock);
    m_canvas = newCanvasImage(size);
    m_canvasBits = reinterpret_cast<std::uint32_t*>(m_canvas.bits());
    if (!m_counts.isNull()) {
        m_counts = DensityCounts(m_canvas.size());
        m_countsZeroed = true;
    }
    m_shadingMax = 0;
}

void PlotWidget::shadeCanvas(bool final, std::uint32_t likelyLargestCount)
{
    if (m_counts.isNull() || !m_canvasBits || m_counts.size() != m_canvas.size())
        return;
    const PlotSurface counts = m_counts.surface();
    const PlotSurface canvas{m_canvasBits, static_cast<std::ptrdiff_t>(m_canvas.bytesPerLine() / sizeof(QRgb)),
                             m_canvas.width(), m_canvas.height()};
    // The counts are read with the lock taken alone: the plotting threads
    // count with plain stores, so they must be between chunks meanwhile.
    if (final) {
        std::lock_guard lock(m_canvasLock);
        m_shadingMax = shadeDensity(counts, canvas, likelyLargestCount);
        return;
    }
    if (m_shadingMax == 0) {
        // The first largest count, band by band as the passes below go.
        for (int top = 0; top < canvas.height; top += kShadingBandRows) {
            std::lock_guard lock(m_canvasLock);
            m_shadingMax = std::max(
                m_shadingMax, largestCount(PlotSurface{counts.bits + top * counts.stride, counts.stride, counts.width,
                                                       std::min(kShadingBandRows, canvas.height - top)}));
        }
        if (m_shadingMax == 0)
            return;
    }
    // While the run grows the lock is taken band by band, so that the
    // plotting threads go on between bands rather than wait for the whole
    // canvas; the greys are those of the largest count found before. A pass
    // reads all its counts from memory, which on a 4000 x 3000 canvas takes
    // longer than showing the picture while the plotting threads fill the
    // memory bus: when a pass takes more than its share of a picture's time,
    // the next ones take every other row (every fourth, ...) in turn, so
    // that pictures keep coming at display rate while a pixel waits a few
    // pictures at most for its grey.
    QElapsedTimer clock;
    clock.start();
    const int phases = m_shadingPhases;
    const int phase = m_shadingPhase % phases;
    m_shadingPhase = (phase + 1) % phases;
    const DensityShading shading(m_shadingMax);
    std::uint32_t largest = 0;
    for (int band = 0; band < canvas.height; band += kShadingBandRows) {
        const int top = band + phase;
        if (top >= canvas.height)
            break;
        const int rows = (std::min(kShadingBandRows - phase, canvas.height - top) + phases - 1) / phases;
        std::lock_guard lock(m_canvasLock);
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

void PlotWidget::drawLyapunov(QPainter& painter) const
{
    if (m_lyapunov)
        drawLyapunovCurve(painter, m_geometry, m_lyapunov->canvas(), m_lyapunov->columns(), m_canvas.height());
}

void PlotWidget::updateLyapunovReadout()
{
    QString text;
    if (m_lyapunov)
        text = QString::fromStdString(lyapunovReadout(m_lyapunov->at(m_pointerColumn)));
    if (text == m_lyapunovText)
        return;
    m_lyapunovText = text;
    emit lyapunovReadoutChanged(text);
}

void PlotWidget::startRun(GraphKind kind)
{
    // A finished worker may not have been joined yet if this run starts
    // before its completion was handled; nothing may plot while the canvas
    // and geometry are set up anew.
    stopAndJoinWorker();
    if (m_canvas.isNull())
        rebuildCanvas(size().expandedTo(QSize(1, 1)));
    m_runParams = m_state.recordRun(kind);
    m_runDisplay = m_display;
    // The worker is gone, so nothing counts while the counts are set up. They
    // are kept from run to run and zeroed as soon as a run's picture is
    // shaded, so a density run normally starts at once on zeroed counts.
    if (m_runDisplay.shading == Shading::Density) {
        if (m_counts.isNull() || m_counts.size() != m_canvas.size()) {
            m_counts = DensityCounts(m_canvas.size());
            m_countsZeroed = true;
        }
        if (!m_countsZeroed)
            m_counts.clear();
        m_countsZeroed = false;
    }
    m_shadingMax = 0;
    const RunRequest request = prepareRun(m_canvas, font(), kind, m_runParams, m_runDisplay);
    m_lyapunov = kind == GraphKind::Ax && m_runDisplay.lyapunov
                     ? std::make_shared<LyapunovColumns>(request.geometry, m_canvas.size())
                     : nullptr;
    m_geometry = request.geometry;
    m_geometryValid = true;
    m_readoutFormats = readoutFormatsOf(axesOf(kind, m_runParams));

    m_kind = kind;
    m_running = true;
    m_wheelAngle = 0;
    // The keys move the graph just started, whatever command started it.
    if (isVisible() && !hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_bandAnchor = m_bandCorner = QPoint(0, 0);
    m_pointsPlotted.store(0);
    m_progressDone.store(0);
    const unsigned serial = ++m_runSerial;

    m_pointerColumn = -1;
    updateLyapunovReadout();

    auto run = std::make_shared<OrbitRun>(request, *m_access, m_lyapunov.get());
    m_progressTotal = run->progressTotal();
    try {
        m_worker = std::jthread([this, run, serial](std::stop_token stop) {
            const RunResult result = run->run(stop, [this, &run](std::uint64_t done, std::uint64_t) {
                m_progressDone.store(done, std::memory_order_relaxed);
                m_pointsPlotted.store(run->pointsFor(done), std::memory_order_relaxed);
            });
            m_pointsPlotted.store(result.points, std::memory_order_relaxed);
            m_canvasChanged.store(true, std::memory_order_release);
            QMetaObject::invokeMethod(
                this, [this, serial, likely = result.likelyLargestCount] { finishRun(serial, likely); },
                Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        m_running = false;
        update();
        showWarning(this, QString::fromUtf8(loadResString(IDS_WORKER_START_FAILED)));
        return;
    }
    m_progressTimer->start(kProgressIntervalMs);
    update();
    emit runningChanged(true);
}

void PlotWidget::stopRun()
{
    m_worker.request_stop();
}

void PlotWidget::finishRun(unsigned serial, std::uint32_t likelyLargestCount)
{
    if (serial != m_runSerial || !m_running)
        return;       // a run that was replaced before its completion arrived
    m_worker.join();  // its last act was to send this: joining is immediate
    m_running = false;
    if (m_runDisplay.shading == Shading::Density) {
        shadeCanvas(true, likelyLargestCount);
        // The picture holds the greys now; the counts start the next run.
        m_counts.clear();
        m_countsZeroed = true;
    }
    m_progressTimer->stop();
    update();
    emit progressChanged(-1);
    emit runningChanged(false);
}

void PlotWidget::redraw()
{
    // A repaint from the canvas wipes the band off the screen, so the widget
    // forgets it too; a drag under way keeps its press point and goes on
    // drawing from there.
    clearBand();
    update();
}

QImage PlotWidget::picture() const
{
    QImage image;
    {
        std::shared_lock lock(m_canvasLock);
        image = m_canvas.copy();  // a deep copy: the canvas stays the worker's
    }
    if (!image.isNull() && m_lyapunov) {
        QPainter painter(&image);
        drawLyapunov(painter);
    }
    return image;
}

long long PlotWidget::pointsPlotted() const
{
    return m_pointsPlotted.load(std::memory_order_relaxed);
}

QRect PlotWidget::rubberBand() const
{
    const QPoint topLeft(std::min(m_bandAnchor.x(), m_bandCorner.x()), std::min(m_bandAnchor.y(), m_bandCorner.y()));
    const QPoint bottomRight(std::max(m_bandAnchor.x(), m_bandCorner.x()),
                             std::max(m_bandAnchor.y(), m_bandCorner.y()));
    return QRect(topLeft.x(), topLeft.y(), bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y());
}

void PlotWidget::paintEvent(QPaintEvent* event)
{
    QElapsedTimer clock;
    clock.start();
    QPainter p(this);
    {
        // Showing the canvas only reads it, so it shares the lock with a
        // run's plotting threads instead of stopping them for the whole
        // copy: a pixel set during the copy shows now or at the next picture,
        // and either is the run's picture. A rebuild still waits for everyone.
        std::shared_lock lock(m_canvasLock);
        const QRegion uncovered = QRegion(event->rect()).subtracted(QRegion(m_canvas.rect()));
        for (const QRect& r : uncovered)
            p.fillRect(r, Qt::white);
        if (!m_canvas.isNull())
            p.drawImage(QPoint(0, 0), m_canvas);
        drawLyapunov(p);
        for (const QRect& strip : bandStrips(rubberBand())) {
            const QRect shown = strip.intersected(m_canvas.rect());
            if (!shown.isEmpty())
                p.drawImage(shown.topLeft(), invertedStrip(m_canvas, shown));
        }
    }
    m_displayTimer->setInterval(displayIntervalAfter(clock.nsecsElapsed()));
}

void PlotWidget::resizeEvent(QResizeEvent*)
{
    if (width() != 0 && height() != 0) {
        rebuildCanvas(size());
        // The curve goes with the picture; a run going fills it again.
        if (m_lyapunov)
            m_lyapunov->clear();
        updateLyapunovReadout();
    }
    clearBand();
    update();
}

bool PlotWidget::pixelToWorld(QPoint pixel, double* x, double* y) const
{
    if (!m_geometryValid)
        return false;
    return ::pixelToWorld(m_geometry, m_canvas.width(), m_canvas.height(), pixel.x(), pixel.y(), x, y);
}

double PlotWidget::orbitAAt(double worldH) const
{
    return m_kind == GraphKind::Ax ? worldH : m_runParams.nxA;
}

double PlotWidget::orbitX0() const
{
    return m_kind == GraphKind::Ax ? m_runParams.axX0 : m_runParams.nxX0;
}

void PlotWidget::contextMenuEvent(QContextMenuEvent* event)
{
    double a;
    double x;
    if (m_kind != GraphKind::Ax || !pixelToWorld(event->pos(), &a, &x)) {
        QWidget::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    const QAction* nxHere = menu.addAction(tr("このaでN-Xグラフ"));
    if (menu.exec(event->globalPos()) == nxHere)
        emit nxGraphAsked(a);
}

void PlotWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_kind == GraphKind::None)
        return;
    const QPoint point = event->position().toPoint();
    double x;
    double y;
    if (pixelToWorld(point, &x, &y)) {
        const ReadoutTexts texts = readoutAt(m_kind, m_runParams, m_readoutFormats, x, y);
        emit readoutChanged(QString::fromStdString(texts.x), QString::fromStdString(texts.n),
                            QString::fromStdString(texts.a));
        m_pointerColumn = point.x();
        updateLyapunovReadout();
        emit orbitPointed(orbitAAt(x), orbitX0());
    }
    if (m_dragging) {
        m_bandCorner = point;
        update();
    }
}

void PlotWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    m_pressPoint = point;
    double x;
    double y;
    if (pixelToWorld(point, &x, &y) && m_kind != GraphKind::None && !m_running) {
        // The new band starts with no extent, which draws nothing, and takes
        // the place of the one the last drag left.
        m_bandAnchor = m_bandCorner = point;
        m_dragging = true;
        update();
    }
}

// The widget sees every release of a drag it started (the press grabs the
// pointer), so a drag always ends here; the zoom applies only when both
// corners lie in the plot area. The band moves to where the release came,
// so what stays on screen is the rectangle the zoom used.
void PlotWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_kind != GraphKind::None) {
        const QPoint point = event->position().toPoint();
        double x;
        double y;
        if ((point - m_pressPoint).manhattanLength() < QApplication::startDragDistance() && pixelToWorld(point, &x, &y))
            emit orbitClicked(orbitAAt(x), orbitX0());
    }
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_bandCorner = event->position().toPoint();
    m_dragging = false;
    const QRect band = rubberBand();
    m_bandAnchor = band.topLeft();
    m_bandCorner = QPoint(band.left() + band.width(), band.top() + band.height());
    update();
    double x1;
    double y1;
    double x2;
    double y2;
    // The lower left corner gives the new minimum, the upper right the maximum.
    if (!pixelToWorld(QPoint(m_bandAnchor.x(), m_bandCorner.y()), &x1, &y1) ||
        !pixelToWorld(QPoint(m_bandCorner.x(), m_bandAnchor.y()), &x2, &y2))
        return;
    GraphParams p = m_state.params();
    if (m_kind == GraphKind::Nx) {
        p.nxDispXMin = y1;
        p.nxDispXMax = y2;
    } else if (m_kind == GraphKind::Ax) {
        p.axDispXMin = y1;
        p.axDispXMax = y2;
        p.axAMin = x1;
        p.axAMax = x2;
        p.axAStep = worldSpanPerPixel(m_geometry, m_canvas.width(), x2, x1);
    }
    m_state.setParams(p);
}

GraphParams PlotWidget::viewShown() const
{
    GraphParams p = m_state.params();
    if (m_kind == GraphKind::Nx) {
        p.nxDispXMin = m_runParams.nxDispXMin;
        p.nxDispXMax = m_runParams.nxDispXMax;
    } else if (m_kind == GraphKind::Ax) {
        p.axDispXMin = m_runParams.axDispXMin;
        p.axDispXMax = m_runParams.axDispXMax;
        p.axAMin = m_runParams.axAMin;
        p.axAMax = m_runParams.axAMax;
        p.axAStep = m_runParams.axAStep;
    }
    return p;
}

int PlotWidget::plotColumns() const
{
    return m_canvas.width() - 2 * m_geometry.marginX;
}

void PlotWidget::applyView(const ViewResult& result)
{
    switch (result.status) {
    case ViewStatus::Changed:
        m_state.setParams(result.params);
        startRun(m_kind);  // stops a run still going first
        break;
    case ViewStatus::PrecisionLimit:
        emit message(QString::fromUtf8(loadResString(IDS_ZOOM_PRECISION_LIMIT)));
        break;
    case ViewStatus::Unchanged:
        break;
    }
}

void PlotWidget::wheelEvent(QWheelEvent* event)
{
    double x;
    double y;
    if (m_kind == GraphKind::None || !pixelToWorld(event->position().toPoint(), &x, &y)) {
        event->ignore();
        return;
    }
    event->accept();
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    m_wheelAngle += event->angleDelta().y();
    const int notches = m_wheelAngle / kWheelNotch;
    m_wheelAngle -= notches * kWheelNotch;
    if (notches != 0)
        applyView(zoomView(m_kind, viewShown(), plotColumns(), ViewPoint{x, y}, notches));
}

void PlotWidget::keyPressEvent(QKeyEvent* event)
{
    // Alt, Ctrl and Meta combinations belong to the window (Alt+Left and
    // Alt+Right are back and forward); Shift and the keypad make no
    // difference, since + needs Shift on many keyboards.
    const Qt::KeyboardModifiers commandModifiers = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    if (m_kind == GraphKind::None || (event->modifiers() & commandModifiers)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const GraphParams shown = viewShown();
    switch (event->key()) {
    case Qt::Key_Escape:
        emit escapePressed();
        if (!m_running) {
            QWidget::keyPressEvent(event);
            return;
        }
        stopRun();
        break;
    case Qt::Key_Left:
        applyView(panView(m_kind, shown, -1, 0));
        break;
    case Qt::Key_Right:
        applyView(panView(m_kind, shown, 1, 0));
        break;
    case Qt::Key_Up:
        applyView(panView(m_kind, shown, 0, 1));
        break;
    case Qt::Key_Down:
        applyView(panView(m_kind, shown, 0, -1));
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        applyView(zoomView(m_kind, shown, plotColumns(), viewCentre(m_kind, shown), 1));
        break;
    case Qt::Key_Minus:
        applyView(zoomView(m_kind, shown, plotColumns(), viewCentre(m_kind, shown), -1));
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
