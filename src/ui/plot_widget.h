#pragma once
// PlotWidget: the plot area of the main window. It shows a live canvas
// (live_canvas.h) of its own size -- the only stored copy of the picture --,
// starts and stops runs, reads world coordinates under the pointer and turns
// a dragged rectangle into the parameters of the next run.
//
// Runs. startRun() takes a copy of the current parameter set, has the canvas
// whitened, the geometry laid out and the axes drawn, and hands the set to a
// worker thread (run_worker.h) that plots into the canvas; once it has started, the
// ExplorerState records the set in the history. While a run goes the widget
// shows the canvas at display rate, so the picture grows while the user
// watches; when none goes, nothing wakes it but the user. Completion and
// progress come back as queued calls on the user-interface thread. A resize
// rebuilds the canvas white under the worker, whose later points land on the
// new canvas with their rows counted from its new bottom edge. Closing
// during a run stops the worker and waits for it before the canvas goes.
//
// Rubber band. After a run, a drag with the left button over the plot area
// draws a band in red with the inverting operation (red over white, cyan over
// black), kept above the canvas on screen only: the canvas, and with it every
// saved or printed picture, never holds it. The band that stays after the
// release is the rectangle the zoom used; the next press, a run start, the
// redraw command and a resize take it away. A release with both corners in
// the plot area rewrites the current set's display range (and in the a-X
// graph the a range, with one a per pixel column) for the next run. A click
// -- a release less than the desktop's drag distance
// (QApplication::startDragDistance(), counted as a Manhattan length) from
// the press -- is no drag: it zooms nothing and leaves no band.
//
// Display settings. Each run takes a copy of the settings given last
// (setDisplaySettings): iterates left out, points or density shading, and in
// the a-X graph the Lyapunov exponent. A density run's canvas is shaded from
// its counts at display rate while the run grows, and once more from the
// final largest count when it ends or is stopped. An a-X run with the
// exponent draws its scale with the axes and shows the red curve of its
// exponents above the canvas like the band: the canvas never holds it, but
// picture() -- what saving, printing and the preview take -- has it drawn
// in, so they show what the window shows. The exponent of the column under
// the pointer goes to lyapunovReadoutChanged.
//
// Wheel and keys. After a run, each wheel notch over the plot area zooms in
// (forward) or out (backward) by two about the world point under the pointer,
// the arrow keys pan by a quarter of a range, + and - (also = and the keypad's)
// zoom by two about the centre, and the same graph runs again at once from the
// new set, which becomes the current set; the run records it in the history
// like every run. In the N-X graph Left and Right do nothing: n's range is the
// run's own count of points. Escape stops a run. The widget takes the focus
// when a run starts and on a click or a wheel turn, so that the keys work
// right after a run started from the menu or the toolbar. Where the ranges
// come from and how they are held inside the dialog's bounds is
// view_navigation.h's business; a zoom in refused at the limit of
// double-double precision is reported through message().
//
// Depth. On an axis whose range doubles no longer resolve (isDeepRange,
// plot_geometry.h) the pointer reads its world point in double-double, so
// the readout, the wheel's zoom and the rubber band keep the digits that
// tell the pixels apart; on every other axis it reads doubles, exactly as
// it always did. A rubber band that would make a range narrower than the
// wheel may is refused the same way.
//
// Redrawing by itself, each by a display setting of its own: after a resize
// the shown graph runs again once the size has stayed still for
// kResizeSettleMs (a drag through many sizes gives one run, at the last);
// back, forward and a rubber band's zoom run the shown graph at once from
// the new set, as the wheel does. Off, they change the set for the next run.

#include "engine/canvas/live_canvas.h"
#include "engine/frame/graph_axes.h"
#include "engine/frame/plot_geometry.h"
#include "engine/frame/view_navigation.h"
#include "engine/model/display_settings.h"
#include "engine/model/explorer_state.h"
#include "engine/model/graph_kind.h"
#include "engine/model/graph_params.h"
#include "ui/run_worker.h"
#include "ui/window_display_settings.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <stop_token>
#include <thread>

class QPainter;
class QTimer;

class PlotWidget : public QWidget {
    Q_OBJECT

public:
    explicit PlotWidget(ExplorerState& state, QWidget* parent = nullptr);
    ~PlotWidget() override;

    // Starts a run of kind from the current set. A run still going is
    // stopped and waited for first. When no worker thread can be had, the
    // canvas keeps the new run's axes, the history records nothing and a
    // warning says so.
    void startRun(GraphKind kind);
    // Asks the running worker to stop; completion follows as for a run that
    // ends by itself.
    void stopRun();
    // Repaints from the canvas; the rubber band goes.
    void redraw();
    // Gives the canvas the widget's size, white (what a resize does before
    // it waits to run the graph again); the rubber band goes.
    void fitCanvasToSize();
    // The current set was moved back or forward through the history: with
    // the setting to redraw at once, the shown graph runs again from it.
    void historyStepped();

    // How long the size must stay still before a resize runs the graph
    // again (with the setting to redraw after resizing).
    static constexpr int kResizeSettleMs = 300;

    // The settings the next run takes; a run going keeps its own copy.
    void setDisplaySettings(const DisplaySettings& settings) { m_display = settings; }
    DisplaySettings displaySettings() const { return m_display; }
    // When the widget runs the graph again by itself.
    void setWindowDisplaySettings(const WindowDisplaySettings& settings) { m_window = settings; }
    WindowDisplaySettings windowDisplaySettings() const { return m_window; }

    bool isRunning() const { return m_runner.isRunning(); }
    // The graph started last; None before the first run.
    GraphKind graphKind() const { return m_kind; }
    // The parameter set the graph on show was started with.
    const GraphParams& runParams() const { return m_runParams; }
    // A copy of the canvas as it stands, with the Lyapunov curve drawn in
    // when the graph shows one (null before the widget has a size).
    QImage picture() const;
    // Points the running or last run has passed on for plotting (whether or
    // not they were visible).
    long long pointsPlotted() const;
    // The band on screen: its outline runs along the rectangle's edge pixels
    // (empty when none shows).
    QRect rubberBand() const;

signals:
    // A run started (true), or its completion was handled or its worker
    // could not start (false).
    void runningChanged(bool running);
    // The running graph's share done, in thousandths; -1 when no run goes.
    void progressChanged(int permille);
    // The readout texts of panes 1 to 3 for the point under the pointer:
    // "X ...", "N ..." and "a ...".
    void readoutChanged(const QString& x, const QString& n, const QString& a);
    // A line for the status bar's first pane, e.g. why a zoom was refused.
    void message(const QString& text);
    // The fourth pane's text: the Lyapunov exponent of the column under the
    // pointer ("λ 0.1234") while the graph shown is an a-X run with the
    // exponent; empty when the graph shown has none. Sent when it changes.
    void lyapunovReadoutChanged(const QString& text);
    // The period of the orbit of the column under the pointer while the
    // graph shown is an a-X run: 0 for none (no exact repeat, or no orbit in
    // the column); -1 when the graph shown is not an a-X run. Sent when it
    // changes.
    void periodReadoutChanged(qint64 period);
    // The orbit under the pointer over the plot area: in the a-X graph the
    // a of the pointer's column, in the N-X graph the graph's own a, each
    // with the X[0] of the run on show. Sent on every move.
    void orbitPointed(double a, double x0);
    // The same for a click (a release near its press) on the plot area.
    void orbitClicked(double a, double x0);
    // The context menu's "このaでN-Xグラフ" on the a-X graph at a.
    void nxGraphAsked(double a);
    // Escape, whether or not it stopped a run.
    void escapePressed();

protected:
    // Starts the thread that runs work; throws std::system_error when no
    // thread can be had.
    virtual std::jthread startWorker(std::function<void(std::stop_token)> work);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The run's completion, its thread joined.
    void finishRun(std::uint32_t likelyLargestCount);
    // Shows what the run plotted since the last picture.
    void showProgress();
    // Sends the fourth pane's text for the column under the pointer, or an
    // empty text when the graph shown has no exponent; only when it changed.
    void updateLyapunovReadout();
    // The same for the period's pane.
    void updatePeriodReadout();
    bool pixelToWorld(QPoint pixel, double* x, double* y) const;
    // The world point under a pixel of the plot area, each coordinate with
    // the digits of a deep axis of the graph shown.
    bool pointAt(QPoint pixel, ViewPoint* point) const;
    // The orbit the graph shows at a world point's horizontal value.
    double orbitAAt(double worldH) const;
    double orbitX0() const;
    void clearBand() { m_bandCorner = m_bandAnchor; }
    // Whether the pointer at point is the desktop's drag distance or more
    // from the press that started the band.
    bool isDrag(QPoint point) const;
    // The current set with the shown graph's ranges as the last run drew
    // them: what the wheel and the keys move.
    GraphParams viewShown() const;
    int plotColumns() const;
    // Runs the shown graph again from a moved view, or says why not.
    void applyView(const ViewResult& result);

    ExplorerState& m_state;

    // The canvas, its counts and the exponents of the graph shown.
    LiveCanvas m_canvas;

    DisplaySettings m_display;     // what the next run takes
    DisplaySettings m_runDisplay;  // what the last run took
    WindowDisplaySettings m_window;
    int m_pointerColumn = -1;   // the last column read out in the plot area
    QString m_lyapunovText;     // the fourth pane's text as last sent
    qint64 m_periodShown = -1;  // the period as last sent

    GraphParams m_runParams{};  // the set the last run started with
    GraphKind m_kind = GraphKind::None;
    PlotGeometry m_geometry;
    bool m_geometryValid = false;
    // Whether the graph shown has a deep horizontal or vertical range.
    bool m_deepH = false;
    bool m_deepV = false;
    ReadoutFormats m_readoutFormats;

    // The rubber band: from the press point to the pointer; no extent, no band.
    bool m_dragging = false;
    QPoint m_bandAnchor;
    QPoint m_bandCorner;
    // Where the left button went down last, to tell a click from a drag.
    QPoint m_pressPoint;

    // Wheel turns smaller than a notch (fine-grained wheels and touch pads),
    // in eighths of a degree, kept until they add up to one.
    int m_wheelAngle = 0;

    QTimer* m_displayTimer = nullptr;
    QTimer* m_progressTimer = nullptr;
    // Restarted by every resize; runs the graph again when it times out.
    QTimer* m_resizeTimer = nullptr;

    // Last, so that its thread is joined before anything it draws into goes.
    RunWorker m_runner;
};
