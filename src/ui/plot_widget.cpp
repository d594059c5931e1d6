#include "ui/plot_widget.h"

#include "engine/canvas/run_start.h"
#include "engine/frame/readout.h"
#include "engine/run/orbit_run.h"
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
#include <system_error>
#include <utility>

namespace {

// The canvas goes to the screen about 60 times a second while it changes.
// A large window takes milliseconds to show, time a run's plotting thread on
// the same core loses: the pictures are then spaced so that showing them
// takes about a quarter of that core, but never fewer than 50 a second.
constexpr int kDisplayIntervalMs = 16;
constexpr int kLongestDisplayIntervalMs = 20;
constexpr qint64 kDisplayShareDivisor = 4;
constexpr int kProgressIntervalMs = 100;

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

PlotWidget::PlotWidget(ExplorerState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_displayTimer(new QTimer(this)), m_progressTimer(new QTimer(this)),
      m_resizeTimer(new QTimer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    // Both timers run only while a run goes: an idle window sleeps.
    connect(m_displayTimer, &QTimer::timeout, this, &PlotWidget::showProgress);
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        if (isRunning())
            emit progressChanged(m_runner.progressPermille());
    });
    connect(&m_runner, &RunWorker::finished, this, &PlotWidget::finishRun);
    m_resizeTimer->setSingleShot(true);
    m_resizeTimer->setInterval(kResizeSettleMs);
    connect(m_resizeTimer, &QTimer::timeout, this, [this] {
        if (m_window.redrawAfterResize && m_kind != GraphKind::None)
            startRun(m_kind);
    });
}

PlotWidget::~PlotWidget()
{
    m_runner.stopAndJoin();
}

void PlotWidget::showProgress()
{
    if (!m_canvas.takeChanged())
        return;
    if (isRunning() && countsPoints(m_runDisplay.shading))
        m_canvas.shadeWhileGrowing();
    update();
    updateLyapunovReadout();
}

void PlotWidget::updatePeriodReadout()
{
    const qint64 period = m_canvas.periods() ? std::max<qint64>(m_canvas.periodAt(m_pointerColumn), 0) : -1;
    if (period == m_periodShown)
        return;
    m_periodShown = period;
    emit periodReadoutChanged(period);
}

void PlotWidget::updateLyapunovReadout()
{
    // The period's pane reads the same column.
    updatePeriodReadout();
    QString text;
    if (m_canvas.showsLyapunov())
        text = QString::fromStdString(lyapunovReadout(m_canvas.lyapunovAt(m_pointerColumn)));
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
    m_runner.stopAndJoin();
    if (m_canvas.isNull())
        m_canvas.resize(size().expandedTo(QSize(1, 1)));
    m_runParams = m_state.params();
    m_runDisplay = m_display;
    // The worker is gone, so nothing plots while the canvas is set up.
    const RunRequest request = m_canvas.prepareRun(font(), kind, m_runParams, m_runDisplay);
    m_geometry = request.geometry;
    m_geometryValid = true;
    const GraphAxes axes = axesOf(kind, m_runParams);
    m_readoutFormats = readoutFormatsOf(axes);
    m_deepH = isDeepRange(axes.hMin, axes.hMax);
    m_deepV = isDeepRange(axes.vMin, axes.vMax);

    m_kind = kind;
    m_wheelAngle = 0;
    // The keys move the graph just started, whatever command started it.
    if (isVisible() && !hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_bandAnchor = m_bandCorner = QPoint(0, 0);

    m_pointerColumn = -1;
    updateLyapunovReadout();

    auto run = std::make_shared<OrbitRun>(request, m_canvas, m_canvas.lyapunov());
    run->setPeriodSink(m_canvas.periods());
    try {
        m_runner.start(std::move(run),
                       [this](std::function<void(std::stop_token)> work) { return startWorker(std::move(work)); });
    } catch (const std::system_error&) {
        // The canvas shows the new run's axes, which the graph kind, the
        // geometry and the readout now follow; no run, so nothing recorded.
        update();
        emit runningChanged(false);
        showWarning(this, tr("計算を始められませんでした。ﾒﾓﾘなどの空きを確かめてください。"));
        return;
    }
    m_state.recordRun(m_runParams);
    m_displayTimer->start(kDisplayIntervalMs);
    m_progressTimer->start(kProgressIntervalMs);
    update();
    emit runningChanged(true);
}

std::jthread PlotWidget::startWorker(std::function<void(std::stop_token)> work)
{
    return std::jthread(std::move(work));
}

void PlotWidget::stopRun()
{
    m_runner.requestStop();
}

void PlotWidget::finishRun(std::uint32_t likelyLargestCount)
{
    if (countsPoints(m_runDisplay.shading)) {
        m_canvas.shadeFinal(likelyLargestCount);
        // The picture holds the greys now; the counts start the next run.
        m_canvas.zeroCounts();
    }
    m_displayTimer->stop();
    m_progressTimer->stop();
    m_canvas.takeChanged();  // shown by the update below
    update();
    emit progressChanged(-1);
    emit runningChanged(false);
}

void PlotWidget::historyStepped()
{
    if (m_window.redrawAtOnce && m_kind != GraphKind::None)
        startRun(m_kind);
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
    return m_canvas.picture();
}

long long PlotWidget::pointsPlotted() const
{
    return m_runner.pointsPlotted();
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
        m_canvas.read([&](const QImage& canvas) {
            const QRegion uncovered = QRegion(event->rect()).subtracted(QRegion(canvas.rect()));
            for (const QRect& r : uncovered)
                p.fillRect(r, Qt::white);
            if (!canvas.isNull())
                p.drawImage(QPoint(0, 0), canvas);
            m_canvas.drawLyapunov(p);
            for (const QRect& strip : bandStrips(rubberBand())) {
                const QRect shown = strip.intersected(canvas.rect());
                if (!shown.isEmpty())
                    p.drawImage(shown.topLeft(), invertedStrip(canvas, shown));
            }
        });
    }
    m_displayTimer->setInterval(displayIntervalAfter(clock.nsecsElapsed()));
}

void PlotWidget::fitCanvasToSize()
{
    if (width() != 0 && height() != 0) {
        // The curve goes with the picture; a run going fills it again.
        m_canvas.resize(size());
        updateLyapunovReadout();
    }
    clearBand();
    update();
}

void PlotWidget::resizeEvent(QResizeEvent*)
{
    fitCanvasToSize();
    if (width() != 0 && height() != 0 && m_window.redrawAfterResize && m_kind != GraphKind::None)
        m_resizeTimer->start();
}

bool PlotWidget::pixelToWorld(QPoint pixel, double* x, double* y) const
{
    if (!m_geometryValid)
        return false;
    const QSize canvas = m_canvas.size();
    return ::pixelToWorld(m_geometry, canvas.width(), canvas.height(), pixel.x(), pixel.y(), x, y);
}

bool PlotWidget::pointAt(QPoint pixel, ViewPoint* point) const
{
    double x;
    double y;
    DeepNumber deepX;
    DeepNumber deepY;
    if (!pixelToWorld(pixel, &x, &y))
        return false;
    const QSize canvas = m_canvas.size();
    pixelToWorldDeep(m_geometry, canvas.width(), canvas.height(), pixel.x(), pixel.y(), &deepX, &deepY);
    *point = {m_deepH ? deepX : DeepNumber(x), m_deepV ? deepY : DeepNumber(y)};
    return true;
}

double PlotWidget::orbitAAt(double worldH) const
{
    return m_kind == GraphKind::Ax ? worldH : double(m_runParams.nxA);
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
    ViewPoint world;
    if (pointAt(point, &world)) {
        const double x = world.h;
        const ReadoutTexts texts = readoutAt(m_kind, m_runParams, m_readoutFormats, world.h, world.v);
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
    if (pixelToWorld(point, &x, &y) && m_kind != GraphKind::None && !isRunning()) {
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
// so what stays on screen is the rectangle the zoom used. A click -- a
// release less than the drag distance from the press, as a click to give
// the window the focus is -- is no drag: no zoom and no band.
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
    const QPoint point = event->position().toPoint();
    m_dragging = false;
    if (!isDrag(point)) {
        clearBand();
        update();
        return;
    }
    m_bandCorner = point;
    const QRect band = rubberBand();
    m_bandAnchor = band.topLeft();
    m_bandCorner = QPoint(band.left() + band.width(), band.top() + band.height());
    update();
    if (!m_geometryValid)
        return;
    const QSize canvas = m_canvas.size();
    const ViewResult zoomed = bandView(m_kind, m_state.params(), m_geometry, canvas.width(), canvas.height(),
                                       m_bandAnchor.x(), m_bandAnchor.y(), m_bandCorner.x(), m_bandCorner.y());
    if (zoomed.status == ViewStatus::PrecisionLimit) {
        emit message(tr("これ以上拡大できません (倍精度の限界)"));
        return;
    }
    if (zoomed.status != ViewStatus::Changed)
        return;
    m_state.setParams(zoomed.params);
    if (m_window.redrawAtOnce && m_kind != GraphKind::None)
        startRun(m_kind);
}

bool PlotWidget::isDrag(QPoint point) const
{
    return (point - m_bandAnchor).manhattanLength() >= QApplication::startDragDistance();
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
    return m_canvas.size().width() - 2 * m_geometry.marginX;
}

void PlotWidget::applyView(const ViewResult& result)
{
    switch (result.status) {
    case ViewStatus::Changed:
        m_state.setParams(result.params);
        startRun(m_kind);  // stops a run still going first
        break;
    case ViewStatus::PrecisionLimit:
        emit message(tr("これ以上拡大できません (倍精度の限界)"));
        break;
    case ViewStatus::Unchanged:
        break;
    }
}

void PlotWidget::wheelEvent(QWheelEvent* event)
{
    ViewPoint at;
    if (m_kind == GraphKind::None || !pointAt(event->position().toPoint(), &at)) {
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
        applyView(zoomView(m_kind, viewShown(), plotColumns(), at, notches));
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
        if (!isRunning()) {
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
