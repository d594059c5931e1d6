#pragma once
// Windows with a client area: the view's window and its device contexts.
//
// Provides, in the form the program expects of the old windowing system:
// - CWnd: a client window with a retained Surface of its client size.
//   Resizing erases the surface with the background (white) and delivers
//   OnSize; Invalidate/InvalidateRect queue a repaint that erases with the
//   background and calls OnPaintClient with a context on the surface;
//   ShowMemoryPixels lends the window a memory bitmap's pixels to show;
//   UpdateWindow performs a queued repaint at once. The surface is pushed to
//   the screen about 60 times a second while it changes, so pixels drawn by
//   any thread show at once; an exposed window shows the retained pixels.
// - PostMessage: a private message delivered later on the user-interface
//   thread to WindowProc; callable from any thread while the window lives.
// - Mouse messages OnMouseMove/OnLButtonDown/OnLButtonUp in client pixels.
//   A press captures the pointer until the release, so a release outside the
//   window is still delivered.
// - CClientDC: a client-area context of a window, usable from any thread.
// Not provided: non-client areas, window classes, other messages.

#include "platform/afx_types.h"
#include "platform/cmd_target.h"
#include "platform/gdi.h"
#include "platform/surface.h"

class QWidget;
class ClientWidget;

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    // Creates the client window as a child of parent (may be null).
    void CreateClientWidget(QWidget* parent);
    QWidget* Widget() const;

    void GetClientRect(RECT* rc) const;
    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    void InvalidateRect(const RECT* rc, BOOL erase = TRUE);
    void UpdateWindow();
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    CWnd* GetParent() const { return m_pParent; }
    void SetParent(CWnd* parent) { m_pParent = parent; }

    Surface& ClientSurface() { return m_surface; }

    // From now on the window shows the pixels of the bitmap selected into
    // the memory context, and drawing into the window draws into them; what
    // the inverting pen draws stays above them (see Surface). A repaint then
    // drops that and calls OnPaintClient without erasing. A resize, or a
    // null or empty context, gives the window pixels of its own again, white.
    // The bitmap must stay selected while it is shown: select another only
    // after showing that one or nothing. UI thread only.
    void ShowMemoryPixels(CDC* pMemDC);
    static constexpr COLORREF kWindowBackground = RGB(255, 255, 255);

    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnPaintClient(CDC* pDC);
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);

private:
    friend class ClientWidget;
    void PaintNow();

    Surface m_surface;
    ClientWidget* m_pWidget = nullptr;
    CWnd* m_pParent = nullptr;
    bool m_paintPending = false;
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
};
