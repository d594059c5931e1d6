/*
 * Maps between world values and the view's pixels: SetupGeometry fixes margins and scales for a
 * run, and the other methods pass m_geom and the client size to the shared mapping functions.
 */
#include "view/zarn_view.h"

#include "engine/value_format.h"

void CZarnView::SetupGeometry(CDC* pDC, double xMax, double xMin, double yMax, double yMin)
{
    std::string format;
    BuildValueFormat(xMax, xMin, format, 0);
    std::string text = FormatValue(format, xMax);
    // The bottom margin is twice the height of xMax's label and the left margin twice the width of
    // yMax's label, both in the format DrawAxes uses for tick labels.
    m_geom.marginY = 2 * pDC->GetTextExtent(text.c_str(), static_cast<int>(text.size())).cy;

    BuildValueFormat(yMax, yMin, format, 0);
    text = FormatValue(format, yMax);
    m_geom.marginX = 2 * pDC->GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;

    BITMAP bm;
    {
        std::lock_guard lock(m_canvasLock);
        // The scales follow the canvas bitmap's size, read under the canvas lock so a resize
        // cannot swap the bitmap meanwhile.
        m_bmpCanvas.GetObject(&bm);
    }
    m_bGeometryValid = TRUE;
    SetScales(m_geom, bm.bmWidth, bm.bmHeight, xMax, xMin, yMax, yMin);
}

void CZarnView::WorldToPixel(double x, double y, int* px, int* py) const
{
    ::WorldToPixel(m_geom, m_rcClient.bottom - m_rcClient.top, x, y, px, py);
}

BOOL CZarnView::PixelToWorld(int col, int row, double* x, double* y) const
{
    // Before the first SetupGeometry there is no mapping, so the readout and zoom get FALSE.
    if (m_bGeometryValid != TRUE)
        return FALSE;
    return ::PixelToWorld(m_geom, m_rcClient.right - m_rcClient.left, m_rcClient.bottom - m_rcClient.top,
                          col, row, x, y)
               ? TRUE
               : FALSE;
}

double CZarnView::WorldSpanPerPixel(double hi, double lo) const
{
    return ::WorldSpanPerPixel(m_geom, m_rcClient.right - m_rcClient.left, hi, lo);
}

// Called with m_canvasLock held (by the worker for its batch, or by the
// user-interface thread), so the canvas and m_rcClient stay put.
void CZarnView::PlotPoint(CDC* pDC, double x, double y)
{
    int px;
    int py;
    WorldToPixel(x, y, &px, &py);
    // A point whose row is not visible is dropped; with a null pDC only the canvas gets it.
    if (!IsPlotRowVisible(py, m_rcClient.bottom - m_rcClient.top))
        return;
    if (pDC)
        pDC->SetPixel(px, py, m_crPlot);
    m_dcMem.SetPixel(px, py, m_crPlot);
}
