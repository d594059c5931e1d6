#pragma once
// CZarnView: the single view. Everything it draws goes into an off-screen
// canvas of the client size, the only stored copy of the picture, from which
// repaints, printing, print preview and saving copy. The window shows the
// canvas's own pixels (the canvas is lent to it), so a run's picture grows on
// screen while the worker computes and every point is written once; the
// rubber band is drawn into the window with the inverting pen, which the
// window keeps above the canvas's pixels, so the canvas never holds it.
//
// The view's work is split by job into source units:
//   zarn_view.cpp     members, commands, canvas lifecycle, painting, printing
//   view_geometry.cpp the world-to-pixel mapping and plotting one point
//   view_axes.cpp     axes, ticks, labels and titles
//   view_runs.cpp     the N-X and a-X runs, their workers, stop, completion
//   view_history.cpp  back and forward through earlier runs' parameter sets
//   view_mouse.cpp    the coordinate readout and the rubber-band zoom
//   view_params.cpp   the run-parameter dialog command
//
// Threads: the user-interface thread runs every handler. A run's worker reads
// m_args, m_params and the geometry (written before it starts, unchanged
// while it runs), polls m_bStop, and plots into the canvas, holding its own
// client-area context of the window so that the window neither repaints nor
// resizes under a batch and learns when its pixels changed. m_canvasLock guards the canvas and
// m_rcClient against a resize during a run: the worker holds it for a batch
// of points, never per point, so a rebuild waits at most one batch and the
// points after it land on the new canvas.

#include "engine/graph_params.h"
#include "engine/exclusive_file.h"
#include "platform/gdi.h"
#include "engine/handoff_mutex.h"
#include "platform/thread.h"
#include "platform/view.h"
#include "engine/plot_geometry.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class CZarnView;

// Which graph the view started last; never back to None once a run started.
enum GraphMode { GRAPH_NONE = 0, GRAPH_NX = 1, GRAPH_AX = 2 };

// What a worker receives: the view, the run's parameters, the stop flag.
struct WorkerArgs {
    CZarnView* pView = nullptr;
    const GraphParams* pParams = nullptr;
    std::atomic<BOOL>* pStop = nullptr;
};

// Posted by a worker to the view's window as its last act.
inline constexpr UINT WM_GRAPH_DONE = WM_USER + 4;

class CZarnView : public CView {
public:
    CZarnView();
    ~CZarnView() override;

    // -- canvas, painting, printing
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPaintClient(CDC* pDC) override;
    void OnSize(UINT type, int cx, int cy) override;
    void RebuildCanvas();
    void ClearCanvas(CDC* pDC);
    // Writes the canvas as a PNG file under a new name; never over a file.
    NewFileResult SaveCanvasPng(const std::string& path);
    // A copy of the canvas as it stands (empty before the first size).
    QImage CanvasSnapshot();

    // -- geometry
    void SetupGeometry(CDC* pDC, double xMax, double xMin, double yMax, double yMin);
    void WorldToPixel(double x, double y, int* px, int* py) const;
    BOOL PixelToWorld(int col, int row, double* x, double* y) const;
    double WorldSpanPerPixel(double hi, double lo) const;
    void PlotPoint(CDC* pDC, double x, double y);

    // -- axes
    void DrawAxes(CDC* pDC, double hMin, double hMax, const char* hTitle,
                  double vMin, double vMax, const char* vTitle);

    // -- parameter history
    void PushParamHistory();
    void OnParamBack();
    void OnParamForward();
    void OnUpdateParamBack(CCmdUI* pCmdUI);
    void OnUpdateParamForward(CCmdUI* pCmdUI);

    // -- parameter dialog
    void OnParamSettings();

    // -- runs
    void OnGraphNX();
    void OnGraphAX();
    void OnGraphStop();
    void OnViewRedraw();
    LRESULT OnGraphDone(WPARAM wParam, LPARAM lParam);
    void OnUpdateGraphRun(CCmdUI* pCmdUI);
    void OnUpdateGraphStop(CCmdUI* pCmdUI);
    void OnUpdateViewRedraw(CCmdUI* pCmdUI);
    static UINT GraphNXThreadProc(void* pParam);
    static UINT GraphAXThreadProc(void* pParam);
    // Stops a running worker and waits for it (closing, ending the program).
    void StopAndWaitForWorker();

    // -- mouse
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

    BOOL OnCmdMsg(UINT id, CCmdUI* pCmdUI) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Members in their declared order.
    CDC m_dcMem;
    BOOL m_bDcMemCreated = FALSE;
    CBitmap m_bmpCanvas;
    CBitmap* m_hOldBitmap = nullptr;
    RECT m_rcClient{};
    BOOL m_bCanvasSelected = FALSE;
    CBrush m_brBackground;
    PlotGeometry m_geom;
    COLORREF m_crPlot = RGB(0, 0, 0);
    COLORREF m_crBackground = RGB(255, 255, 255);
    WorkerArgs m_args;
    GraphParams m_params{};
    BOOL m_bRunning = FALSE;
    std::atomic<BOOL> m_bStop{FALSE};
    BOOL m_bGeometryValid = FALSE;
    GraphMode m_mode = GRAPH_NONE;
    BOOL m_bDragging = FALSE;
    RECT m_rcRubber{};
    std::string m_strFormatH;
    std::string m_strFormatV;

    // Guards m_dcMem, m_bmpCanvas and m_rcClient between the user-interface
    // thread and a run's worker.
    HandoffMutex m_canvasLock;
    // The running worker, kept so that closing can wait for it.
    std::unique_ptr<CWinThread> m_pWorker;

    // How far the running graph is: orbits done (a-X) or points plotted
    // (N-X), raised by the plotting threads, against the run's expected total
    // (0 when it cannot be known); read for the status bar's progress.
    std::atomic<std::uint64_t> m_progressDone{0};
    double m_progressTotal = 0.0;
    // Points the running or last graph has passed to PlotPoint (whether or
    // not their row was visible). The worker counts in a local and publishes
    // once per batch and at its end, so the per-point path stays plain.
    std::atomic<long long> m_pointsPlotted{0};

private:
    void StartRun(GraphMode mode);
    void StartProgressDisplay();
    void ShowProgress(int permille);
    class QTimer* m_pProgressTimer = nullptr;
    void DrawRubberBand(const RECT& rc);
};
