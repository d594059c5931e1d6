#include "view/zarn_view.h"

#include "frame/main_frame.h"

// The rubber band goes into the window only, never into the canvas: a pen
// of pure red, no fill, and the inverting operation, so drawing the same
// rectangle again restores every pixel (red over white, cyan over black).
void CZarnView::DrawRubberBand(const RECT& rc)
{
    CRect band(rc);
    band.NormalizeRect();
    CClientDC dc(this);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    dc.Rectangle(band.left, band.top, band.right, band.bottom);
    dc.SetROP2(oldRop);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void CZarnView::OnMouseMove(UINT flags, CPoint point)
{
    if (m_mode != GRAPH_NONE) {
        double x;
        double y;
        if (PixelToWorld(point.x, point.y, &x, &y)) {
            if (auto* frame = dynamic_cast<CMainFrame*>(GetParent())) {
                if (m_mode == GRAPH_NX)
                    frame->ShowReadout(y, x, m_params.nxA, m_strFormatV.c_str(), nullptr);
                else
                    frame->ShowReadout(y, m_params.axNMax, x, m_strFormatV.c_str(), m_strFormatH.c_str());
            }
        }
        if (m_bDragging == TRUE) {
            DrawRubberBand(m_rcRubber);
            m_rcRubber.right = point.x;
            m_rcRubber.bottom = point.y;
            DrawRubberBand(m_rcRubber);
        }
    }
    CView::OnMouseMove(flags, point);
}

void CZarnView::OnLButtonDown(UINT flags, CPoint point)
{
    double x;
    double y;
    if (PixelToWorld(point.x, point.y, &x, &y) && m_mode != GRAPH_NONE && m_bRunning == FALSE) {
        // Erase the band the last drag left on screen. A run start and a
        // repaint leave a band of no extent, which draws nothing.
        DrawRubberBand(m_rcRubber);
        // The new band starts with no extent, which draws nothing; so every
        // move can erase the band before it without asking whether one was
        // drawn, and a corner at the client's (0, 0) is a corner like any
        // other.
        SetRect(&m_rcRubber, point.x, point.y, point.x, point.y);
        m_bDragging = TRUE;
    }
    CView::OnLButtonDown(flags, point);
}

// The view sees every release of a drag it started (the press captures the
// pointer), so a drag always ends here; the zoom applies only when both
// corners lie in the plot area. The release need not come where the last
// move was: the band is redrawn to it, so that what stays on screen is the
// rectangle the zoom used and the next press erases.
void CZarnView::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bDragging == TRUE) {
        DrawRubberBand(m_rcRubber);
        m_rcRubber.right = point.x;
        m_rcRubber.bottom = point.y;
        DrawRubberBand(m_rcRubber);
        m_bDragging = FALSE;
        CRect band(m_rcRubber);
        band.NormalizeRect();
        m_rcRubber = band;
        double x1;
        double y1;
        double x2;
        double y2;
        if (PixelToWorld(band.left, band.bottom, &x1, &y1) && PixelToWorld(band.right, band.top, &x2, &y2)) {
            if (m_mode == GRAPH_NX) {
                g_curParams.nxDispXMin = y1;
                g_curParams.nxDispXMax = y2;
            } else if (m_mode == GRAPH_AX) {
                g_curParams.axDispXMin = y1;
                g_curParams.axDispXMax = y2;
                g_curParams.axAMin = x1;
                g_curParams.axAMax = x2;
                g_curParams.axAStep = WorldSpanPerPixel(x2, x1);
            }
        }
    }
    CView::OnLButtonUp(flags, point);
}
