#include "view/zarn_view.h"

#include "res/resource.h"

#include <QBuffer>
#include <QImage>

CZarnView::CZarnView() : m_brBackground(RGB(255, 255, 255)) {}

CZarnView::~CZarnView()
{
    // The worker borrows this view: it must be gone before the canvas is.
    StopAndWaitForWorker();
    std::lock_guard lock(m_canvasLock);
    ShowMemoryPixels(nullptr); // the window must not show a canvas that is going
    if (m_bCanvasSelected == TRUE)
        m_dcMem.SelectObject(m_hOldBitmap);
    m_bmpCanvas.DeleteObject();
    m_dcMem.DeleteDC();
}

void CZarnView::OnSize(UINT, int cx, int cy)
{
    if (cx != 0 && cy != 0)
        RebuildCanvas();
}

// The window shows the canvas's own pixels, so a point plotted into the
// canvas is on screen at once and every picture is written once; the rubber
// band stays above them in the window (it never reaches the canvas).
void CZarnView::RebuildCanvas()
{
    std::lock_guard lock(m_canvasLock);
    GetClientRect(&m_rcClient);
    CClientDC dc(this);
    if (dc.SharesPixelsWith(m_dcMem))
        ShowMemoryPixels(nullptr); // not the canvas that is about to go
    if (m_bDcMemCreated == FALSE) {
        m_dcMem.CreateCompatibleDC(&dc);
        m_bDcMemCreated = TRUE;
    }
    if (m_bCanvasSelected == TRUE)
        m_dcMem.SelectObject(m_hOldBitmap);
    m_bmpCanvas.DeleteObject();
    m_bmpCanvas.CreateCompatibleBitmap(&dc, m_rcClient.right - m_rcClient.left,
                                       m_rcClient.bottom - m_rcClient.top);
    m_hOldBitmap = m_dcMem.SelectObject(&m_bmpCanvas);
    m_bCanvasSelected = TRUE;
    m_dcMem.FillRect(&m_rcClient, &m_brBackground);
    ShowMemoryPixels(&m_dcMem);
}

void CZarnView::ClearCanvas(CDC* pDC)
{
    RECT rc;
    GetClientRect(&rc);
    std::lock_guard lock(m_canvasLock);
    pDC->FillRect(&rc, &m_brBackground);
    if (m_bDcMemCreated == TRUE && !pDC->SharesPixelsWith(m_dcMem))
        m_dcMem.FillRect(&m_rcClient, &m_brBackground);
}

void CZarnView::OnDraw(CDC* pDC)
{
    if (m_bRunning == TRUE)
        return;
    std::lock_guard lock(m_canvasLock);
    if (m_bCanvasSelected != TRUE)
        return;
    pDC->BitBlt(0, 0, m_rcClient.right - m_rcClient.left, m_rcClient.bottom - m_rcClient.top,
                &m_dcMem, 0, 0, SRCCOPY);
}

void CZarnView::OnPaintClient(CDC* pDC)
{
    // A repaint from the canvas wipes the rubber band off the screen, so the
    // view forgets it too: the next erase must not draw back a band that is
    // no longer there. The band shrinks to its anchor, so a drag under way
    // keeps its press point and goes on drawing from there.
    m_rcRubber.right = m_rcRubber.left;
    m_rcRubber.bottom = m_rcRubber.top;
    OnDraw(pDC);
}

BOOL CZarnView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CZarnView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CZarnView::OnEndPrinting(CDC*, CPrintInfo*) {}

QImage CZarnView::CanvasSnapshot()
{
    std::lock_guard lock(m_canvasLock);
    if (m_bCanvasSelected != TRUE)
        return {};
    return m_bmpCanvas.Image().copy(); // a deep copy: the canvas stays the worker's
}

NewFileResult CZarnView::SaveCanvasPng(const std::string& path)
{
    const QImage picture = CanvasSnapshot();
    if (picture.isNull())
        return NewFileResult::Failed;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return NewFileResult::Failed;
    return WriteNewFile(path, bytes);
}

BOOL CZarnView::OnCmdMsg(UINT id, CCmdUI* pCmdUI)
{
    switch (id) {
    case ID_GRAPH_NX:
        return HandleCommand(pCmdUI, [this] { OnGraphNX(); }, [this](CCmdUI* ui) { OnUpdateGraphRun(ui); });
    case ID_GRAPH_AX:
        return HandleCommand(pCmdUI, [this] { OnGraphAX(); }, [this](CCmdUI* ui) { OnUpdateGraphRun(ui); });
    case ID_GRAPH_STOP:
        return HandleCommand(pCmdUI, [this] { OnGraphStop(); }, [this](CCmdUI* ui) { OnUpdateGraphStop(ui); });
    case ID_VIEW_REDRAW:
        return HandleCommand(pCmdUI, [this] { OnViewRedraw(); }, [this](CCmdUI* ui) { OnUpdateViewRedraw(ui); });
    case ID_PARAM_SETTINGS:
        return HandleCommand(pCmdUI, [this] { OnParamSettings(); });
    case ID_PARAM_BACK:
        return HandleCommand(pCmdUI, [this] { OnParamBack(); }, [this](CCmdUI* ui) { OnUpdateParamBack(ui); });
    case ID_PARAM_FORWARD:
        return HandleCommand(pCmdUI, [this] { OnParamForward(); },
                             [this](CCmdUI* ui) { OnUpdateParamForward(ui); });
    default:
        return CView::OnCmdMsg(id, pCmdUI);
    }
}

LRESULT CZarnView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_GRAPH_DONE)
        return OnGraphDone(wParam, lParam);
    return CView::WindowProc(msg, wParam, lParam);
}
