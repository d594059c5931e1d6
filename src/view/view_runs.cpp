#include "view/zarn_view.h"

#include "frame/main_frame.h"
#include "platform/message_box.h"
#include "res/resource.h"
#include "res/resource_tables.h"
#include "engine/orbit_kernels.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// a values produced and plotted per round of an a-X run: many orbits for
// the vector kernels and both cores, few enough to produce in microseconds.
constexpr std::size_t kAValuesPerRound = 1 << 14;

PlotSurface ToPlotSurface(const CDC::PixelBuffer& pixels)
{
    return PlotSurface{pixels.bits, pixels.stride, pixels.width, pixels.height};
}

// How a run's plotting threads reach the view's two surfaces: the canvas
// under the view's canvas lock and the window through the worker's own
// client-area context, both shared among the plotting threads and taken for
// one chunk of work at a time; between chunks every thread waiting for a lock
// alone (a resize, a repaint) goes first. A resize between chunks hands out
// the new surfaces. The window normally shows the canvas's pixels; holding
// its pixels still keeps it from repainting or resizing under the chunk, and
// letting them go tells it that they changed.
class ViewPlotSurfaces final : public PlotSurfaceAccess {
public:
    ViewPlotSurfaces(CZarnView& view, CDC& window) : m_view(view), m_window(window) {}

    PlotSurfaces Open() override
    {
        m_view.m_canvasLock.lock_shared();
        PlotSurfaces surfaces;
        surfaces.canvas = ToPlotSurface(m_view.m_dcMem.MemoryPixels());
        surfaces.window = ToPlotSurface(m_window.LockSharedPixels());
        return surfaces;
    }

    void Close() override
    {
        m_window.UnlockSharedPixels();
        m_view.m_canvasLock.unlock_shared();
        m_view.m_canvasLock.YieldToWaiters();
        m_window.YieldToWaiters();
    }

private:
    CZarnView& m_view;
    CDC& m_window;
};

// The run's mapping: the geometry set at its start and the client height
// rows count from.
OrbitMapping RunMapping(CZarnView& view)
{
    view.m_canvasLock.lock_shared();
    const OrbitMapping mapping{view.m_geom, view.m_rcClient.bottom - view.m_rcClient.top};
    view.m_canvasLock.unlock_shared();
    return mapping;
}

long long PointsOf(std::uint64_t orbits, std::uint64_t pointsPerOrbit)
{
    const auto limit = static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
    if (pointsPerOrbit != 0 && orbits > limit / pointsPerOrbit)
        return std::numeric_limits<long long>::max();
    return static_cast<long long>(orbits * pointsPerOrbit);
}

// The total a run's progress counts toward: the orbit's points (N-X) or the
// number of a values (a-X); 0 when there is no sensible total (an endless run).
double RunProgressTotal(GraphMode mode, const GraphParams& p)
{
    if (mode == GRAPH_NX) {
        const std::uint64_t points = OrbitPointCount(p.nxNMax);
        return points == UINT64_MAX ? 0.0 : static_cast<double>(points);
    }
    const double columns = std::ceil((p.axAMax - p.axAMin) / p.axAStep);
    return std::isfinite(columns) && columns > 0.0 ? columns : 0.0;
}

int ProgressPermille(std::uint64_t done, double total)
{
    if (!(total > 0.0))
        return 0;
    const double share = static_cast<double>(done) / total;
    return static_cast<int>(std::clamp(share, 0.0, 1.0) * 1000.0);
}

bool StopRequested(const std::atomic<BOOL>* pStop)
{
    return pStop->load(std::memory_order_relaxed) == TRUE;
}

} // namespace

void CZarnView::OnGraphNX()
{
    StartRun(GRAPH_NX);
}

void CZarnView::OnGraphAX()
{
    StartRun(GRAPH_AX);
}

void CZarnView::StartRun(GraphMode mode)
{
    // A finished worker may not have been joined yet if this run was started
    // before its completion was handled; nothing may plot while the geometry
    // and canvas are set up anew.
    StopAndWaitForWorker();
    CClientDC dc(this);
    ClearCanvas(&dc);
    m_params = g_curParams;
    PushParamHistory();
    if (mode == GRAPH_NX) {
        SetupGeometry(&dc, m_params.nxNMax, 0.0, m_params.nxDispXMax, m_params.nxDispXMin);
        DrawAxes(&dc, 0.0, m_params.nxNMax, "N", m_params.nxDispXMin, m_params.nxDispXMax, "X");
    } else {
        SetupGeometry(&dc, m_params.axAMax, m_params.axAMin, m_params.axDispXMax, m_params.axDispXMin);
        DrawAxes(&dc, m_params.axAMin, m_params.axAMax, "a", m_params.axDispXMin, m_params.axDispXMax, "X");
    }
    m_args = WorkerArgs{this, &m_params, &m_bStop};
    m_bStop = FALSE;
    m_bRunning = TRUE;
    m_mode = mode;
    SetRect(&m_rcRubber, 0, 0, 0, 0);
    m_progressDone.store(0);
    m_progressTotal = RunProgressTotal(mode, m_params);
    m_pointsPlotted.store(0);
    m_pWorker = AfxBeginThread(mode == GRAPH_NX ? GraphNXThreadProc : GraphAXThreadProc, &m_args);
    if (!m_pWorker) {
        m_bRunning = FALSE;
        const char* text = LoadResString(IDS_WORKER_START_FAILED);
        AfxMessageBox(text ? text : "", MB_ICONEXCLAMATION);
        return;
    }
    StartProgressDisplay();
}

void CZarnView::OnGraphStop()
{
    m_bStop = TRUE;
}

void CZarnView::OnViewRedraw()
{
    InvalidateRect(nullptr, TRUE);
}

LRESULT CZarnView::OnGraphDone(WPARAM, LPARAM)
{
    m_bRunning = FALSE;
    m_pWorker.reset(); // it has posted this as its last act: joining is immediate
    ShowProgress(-1);
    return 0;
}

void CZarnView::OnUpdateGraphRun(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bRunning == FALSE ? TRUE : FALSE);
}

void CZarnView::OnUpdateGraphStop(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bRunning == TRUE ? TRUE : FALSE);
}

void CZarnView::OnUpdateViewRedraw(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_mode != GRAPH_NONE && m_bRunning == FALSE ? TRUE : FALSE);
}

void CZarnView::StopAndWaitForWorker()
{
    if (!m_pWorker)
        return;
    m_bStop = TRUE;
    m_pWorker.reset();
}

void CZarnView::StartProgressDisplay()
{
    if (!Widget())
        return;
    if (!m_pProgressTimer) {
        m_pProgressTimer = new QTimer(Widget());
        QObject::connect(m_pProgressTimer, &QTimer::timeout, Widget(), [this] {
            if (m_bRunning == TRUE)
                ShowProgress(ProgressPermille(m_progressDone.load(std::memory_order_relaxed), m_progressTotal));
        });
    }
    m_pProgressTimer->start(100);
}

void CZarnView::ShowProgress(int permille)
{
    if (permille < 0 && m_pProgressTimer)
        m_pProgressTimer->stop();
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParent()))
        frame->ShowProgress(permille);
}

UINT CZarnView::GraphNXThreadProc(void* pParam)
{
    const auto* args = static_cast<const WorkerArgs*>(pParam);
    CZarnView* pView = args->pView;
    const GraphParams* pParams = args->pParams;
    CClientDC dc(pView);
    if (0.0 < pParams->nxNMax) {
        ViewPlotSurfaces surfaces(*pView, dc);
        OrbitRunControl control;
        control.stop = args->pStop;
        control.progress = &pView->m_progressDone;
        const bool finished = PlotNxOrbit(pParams->nxA, pParams->nxX0, pParams->nxNMax, RunMapping(*pView),
                                          surfaces, ToQRgb(pView->m_crPlot), control);
        const std::uint64_t points =
            finished ? OrbitPointCount(pParams->nxNMax) : pView->m_progressDone.load(std::memory_order_relaxed);
        pView->m_pointsPlotted.store(PointsOf(points, 1), std::memory_order_relaxed);
    }
    pView->PostMessage(WM_GRAPH_DONE, 0, 0);
    return 0;
}

// The a values come from repeated addition in order, a round at a time, as
// the one-orbit-at-a-time loop makes them; the kernels plot each round's
// orbits side by side on both cores. An a step that no longer moves a
// repeats the last orbit into its column until the run is stopped.
UINT CZarnView::GraphAXThreadProc(void* pParam)
{
    const auto* args = static_cast<const WorkerArgs*>(pParam);
    CZarnView* pView = args->pView;
    const GraphParams* pParams = args->pParams;
    const std::atomic<BOOL>* pStop = args->pStop;
    CClientDC dc(pView);
    ViewPlotSurfaces surfaces(*pView, dc);
    const OrbitMapping mapping = RunMapping(*pView);
    const std::uint32_t color = ToQRgb(pView->m_crPlot);
    const std::uint64_t pointsPerOrbit = OrbitPointCount(pParams->axNMax);
    OrbitRunControl control;
    control.stop = pStop;
    control.progress = &pView->m_progressDone;
    const int helpers = DefaultHelperThreads();
    std::vector<double> aValues;
    aValues.reserve(kAValuesPerRound);
    double a = pParams->axAMin;
    bool stopped = false;
    while (!stopped && a < pParams->axAMax) {
        aValues.clear();
        const AValuesAppended round =
            AppendAValues(a, pParams->axAMax, pParams->axAStep, kAValuesPerRound, aValues);
        do {
            stopped = StopRequested(pStop) ||
                      !PlotAxOrbitsParallel(aValues.data(), aValues.size(), pParams->axX0, pParams->axNMax,
                                            mapping, surfaces, color, control, helpers);
            pView->m_pointsPlotted.store(PointsOf(pView->m_progressDone.load(std::memory_order_relaxed),
                                                  pointsPerOrbit),
                                         std::memory_order_relaxed);
            if (round.endless && !aValues.empty())
                aValues.erase(aValues.begin(), aValues.end() - 1);
        } while (!stopped && round.endless);
        a = round.next;
    }
    pView->PostMessage(WM_GRAPH_DONE, 0, 0);
    return 0;
}
