#include "view/zarn_view.h"

#include "engine/tick_step.h"
#include "engine/value_format.h"

#include <cmath>
#include <cstdlib>

namespace {

// Draws the same stroke or text on the caller's context and on the canvas.
template <class Fn>
void OnBothSurfaces(CDC* pDC, CDC* pCanvas, Fn&& fn)
{
    fn(*pDC);
    if (pCanvas)
        fn(*pCanvas);
}

void TextAt(CDC& dc, int x, int y, const std::string& text)
{
    dc.TextOut(x, y, text.c_str(), static_cast<int>(text.size()));
}

} // namespace

// An axis whose range has equal ends or no finite width has an infinite
// scale: no value maps to a pixel of it. Such an axis still shows its line
// across the plot area, its title, and one tick with its label at the plot
// area's lower edge for the range's lower end, so the user sees which single
// value the range holds and nothing suggests a spread of values.
void CZarnView::DrawAxes(CDC* pDC, double hMin, double hMax, const char* hTitle,
                         double vMin, double vMax, const char* vTitle)
{
    std::lock_guard lock(m_canvasLock);
    // A window that shows the canvas gets the axes once.
    CDC* pCanvas = m_bDcMemCreated == TRUE && !pDC->SharesPixelsWith(m_dcMem) ? &m_dcMem : nullptr;
    const int W = m_rcClient.right - m_rcClient.left;
    const int H = m_rcClient.bottom - m_rcClient.top;
    const int marginX = m_geom.marginX;
    const int marginY = m_geom.marginY;
    const bool flatH = std::isinf(m_geom.scaleX);
    const bool flatV = std::isinf(m_geom.scaleY);

    auto columnOf = [&](double t) {
        int px;
        int py;
        WorldToPixel(t, 0.0, &px, &py);
        return px;
    };
    auto rowOf = [&](double t) {
        int px;
        int py;
        WorldToPixel(0.0, t, &px, &py);
        return py;
    };

    const UINT savedAlign = pDC->GetTextAlign();
    const UINT savedCanvasAlign = pCanvas ? pCanvas->GetTextAlign() : 0;

    // Horizontal axis.
    const int px0 = flatH ? marginX : columnOf(hMin);
    const int px1 = flatH ? W - marginX : columnOf(hMax);
    const int axisRow = H - (3 * marginY) / 4;
    OnBothSurfaces(pDC, pCanvas, [&](CDC& dc) {
        dc.MoveTo(px0, axisRow);
        dc.LineTo(px1, axisRow);
        dc.SetTextAlign(TA_CENTER);
    });
    std::string formatH;
    BuildValueFormat(hMax, hMin, formatH, 0);
    BuildValueFormat(hMax, hMin, m_strFormatH, 2);
    for (double t : TickValues(hMin, hMax)) {
        const int px = flatH ? marginX : columnOf(t);
        const std::string label = FormatValue(formatH, t);
        OnBothSurfaces(pDC, pCanvas, [&](CDC& dc) {
            dc.MoveTo(px, axisRow);
            dc.LineTo(px, axisRow - 5);
            TextAt(dc, px, axisRow + 5, label);
        });
    }
    OnBothSurfaces(pDC, pCanvas, [&](CDC& dc) { TextAt(dc, px1 + marginX / 2, axisRow, hTitle); });

    // Vertical axis.
    const int py0 = flatV ? H - marginY : rowOf(vMin);
    const int py1 = flatV ? marginY : rowOf(vMax);
    const int axisCol = (3 * marginX) / 4;
    OnBothSurfaces(pDC, pCanvas, [&](CDC& dc) {
        dc.MoveTo(axisCol, py0);
        dc.LineTo(axisCol, py1);
        dc.SetTextAlign(TA_RIGHT);
    });
    const CSize zero = pDC->GetTextExtent("0", 1);
    std::string formatV;
    BuildValueFormat(vMax, vMin, formatV, 0);
    BuildValueFormat(vMax, vMin, m_strFormatV, 2);
    for (double t : TickValues(vMin, vMax)) {
        const int py = flatV ? H - marginY : rowOf(t);
        const std::string label = FormatValue(formatV, t);
        OnBothSurfaces(pDC, pCanvas, [&](CDC& dc) {
            dc.MoveTo(axisCol, py);
            dc.LineTo(axisCol + 5, py);
            TextAt(dc, axisCol - zero.cx, py - zero.cy / 2, label);
        });
    }
    OnBothSurfaces(pDC, pCanvas, [&](CDC& dc) {
        dc.SetTextAlign(TA_CENTER);
        TextAt(dc, marginX / 2, py1 - 2 * zero.cy, vTitle);
    });

    pDC->SetTextAlign(savedAlign);
    if (pCanvas)
        pCanvas->SetTextAlign(savedCanvasAlign);
}
