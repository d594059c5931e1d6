#include "view/zarn_view.h"

#include "frame/main_frame.h"
#include "platform/message_box.h"
#include "res/resource.h"
#include "res/resource_tables.h"
#include "view/logistic_map.h"

#include <QTimer>
#include <QWidget>

#include <optional>

namespace {

// Points (or empty loop turns) plotted under one taking of the locks: small
// enough that a resize or a repaint waits only microseconds, large enough
// that locking costs nothing per point.
constexpr int kPointsPerBatch = 4096;

// Holds the canvas lock and the worker's window surface for a batch, and
// hands both over to waiting threads between batches.
class BatchLock {
public:
    BatchLock(HandoffMutex& canvas, CDC& window) : m_canvas(canvas), m_window(window) { Take(); }
    ~BatchLock() { Release(); }
    BatchLock(const BatchLock&) = delete;
    BatchLock& operator=(const BatchLock&) = delete;

    // Counts one turn of a run's loop; every batch lets others in and
    // returns true.
    bool Tick()
    {
        if (++m_turns < kPointsPerBatch)
            return false;
        m_turns = 0;
        Release();
        m_canvas.YieldToWaiters();
        m_window.YieldToWaiters();
        Take();
        return true;
    }

private:
    void Take()
    {
        m_canvas.lock();
        m_hold.emplace(m_window);
    }
    void Release()
    {
        m_hold.reset();
        m_canvas.unlock();
    }

    HandoffMutex& m_canvas;
    CDC& m_window;
    std::optional<CDC::Hold> m_hold;
    int m_turns = 0;
};

void StoreProgress(std::atomic<int>& permille, double done)
{
    const double clamped = done > 0.0 ? (done < 1.0 ? done : 1.0) : 0.0; // NaN gives 0
    permille.store(static_cast<int>(clamped * 1000.0), std::memory_order_relaxed);
}

void StorePoints(std::atomic<long long>& counter, long long points)
{
    counter.store(points, std::memory_order_relaxed);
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
    m_progressPermille.store(0);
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
                ShowProgress(m_progressPermille.load(std::memory_order_relaxed));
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
    const std::atomic<BOOL>* pStop = args->pStop;
    CClientDC dc(pView);
    const double a = pParams->nxA;
    double x = pParams->nxX0;
    double n = 0.0;
    long long points = 0;
    if (0.0 < pParams->nxNMax) {
        BatchLock batch(pView->m_canvasLock, dc);
        do {
            if (StopRequested(pStop))
                break;
            pView->PlotPoint(&dc, n, x);
            ++points;
            x = NxMapStep(x, a);
            n = n + 1.0;
            if (batch.Tick()) {
                StoreProgress(pView->m_progressPermille, n / pParams->nxNMax);
                StorePoints(pView->m_pointsPlotted, points);
            }
        } while (n < pParams->nxNMax);
    }
    StorePoints(pView->m_pointsPlotted, points);
    pView->PostMessage(WM_GRAPH_DONE, 0, 0);
    return 0;
}

UINT CZarnView::GraphAXThreadProc(void* pParam)
{
    const auto* args = static_cast<const WorkerArgs*>(pParam);
    CZarnView* pView = args->pView;
    const GraphParams* pParams = args->pParams;
    const std::atomic<BOOL>* pStop = args->pStop;
    CClientDC dc(pView);
    double a = pParams->axAMin;
    long long points = 0;
    if (a < pParams->axAMax) {
        BatchLock batch(pView->m_canvasLock, dc);
        const double span = pParams->axAMax - pParams->axAMin;
        do {
            if (StopRequested(pStop))
                break;
            double x = pParams->axX0;
            double n = 0.0;
            if (0.0 < pParams->axNMax) {
                do {
                    if (StopRequested(pStop))
                        break;
                    pView->PlotPoint(&dc, a, x);
                    ++points;
                    x = AxMapStep(x, a);
                    n = n + 1.0;
                    if (batch.Tick())
                        StorePoints(pView->m_pointsPlotted, points);
                } while (n < pParams->axNMax);
            }
            a = a + pParams->axAStep;
            batch.Tick();
            StoreProgress(pView->m_progressPermille, (a - pParams->axAMin) / span);
        } while (a < pParams->axAMax);
    }
    StorePoints(pView->m_pointsPlotted, points);
    pView->PostMessage(WM_GRAPH_DONE, 0, 0);
    return 0;
}
