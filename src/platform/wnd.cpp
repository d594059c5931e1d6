#include "platform/wnd.h"

#include "platform/client_widget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>

#include <algorithm>
#include <mutex>
#include <shared_mutex>

namespace {

class PrivateMessageEvent : public QEvent {
public:
    PrivateMessageEvent(UINT msg, WPARAM w, LPARAM l)
        : QEvent(ClientWidget::kPrivateMessageEvent), message(msg), wParam(w), lParam(l)
    {
    }
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The surface goes to the screen about 60 times a second while it changes.
// A large window takes milliseconds to show, time a run's plotting thread on
// the same core loses: the pictures are then spaced so that showing them
// takes about a quarter of that core, but never fewer than 50 a second.
constexpr int kDisplayIntervalMs = 16;
constexpr int kLongestDisplayIntervalMs = 20;
constexpr qint64 kDisplayShareDivisor = 4;

int DisplayIntervalAfter(qint64 paintNs)
{
    const qint64 spaced = paintNs * kDisplayShareDivisor / 1000000;
    return static_cast<int>(std::clamp<qint64>(spaced, kDisplayIntervalMs, kLongestDisplayIntervalMs));
}

} // namespace

ClientWidget::ClientWidget(CWnd* owner, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_displayTimer(new QTimer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    connect(m_displayTimer, &QTimer::timeout, this, [this] {
        if (m_owner && m_owner->ClientSurface().TakeDirty())
            update();
    });
    m_displayTimer->start(kDisplayIntervalMs);
}

void ClientWidget::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (!m_owner) {
        p.fillRect(event->rect(), Qt::white);
        return;
    }
    // Showing the surface only reads it, so it shares the lock with a run's
    // plotting threads instead of stopping them for the whole copy: a pixel
    // set during the copy shows now or at the next picture, and either is
    // the run's picture. Resizing the surface still waits for everyone.
    QElapsedTimer clock;
    clock.start();
    Surface& s = m_owner->ClientSurface();
    std::shared_lock lock(s.Mutex());
    const QImage& image = s.Image();
    // Whatever the pixels do not cover (a lent bitmap smaller than the
    // window, no pixels at all) shows the background.
    const QRegion uncovered = QRegion(event->rect()).subtracted(QRegion(image.rect()));
    for (const QRect& r : uncovered)
        p.fillRect(r, Qt::white);
    if (!image.isNull())
        p.drawImage(QPoint(0, 0), image);
    s.ForEachInvertedStrip([&](const QPoint& at, const QImage& strip) { p.drawImage(at, strip); });
    m_displayTimer->setInterval(DisplayIntervalAfter(clock.nsecsElapsed()));
}

void ClientWidget::resizeEvent(QResizeEvent*)
{
    if (!m_owner)
        return;
    m_owner->ClientSurface().Reset(width(), height(), ToQRgb(CWnd::kWindowBackground));
    m_owner->OnSize(0, width(), height());
    m_owner->Invalidate(TRUE);
}

void ClientWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_owner)
        m_owner->OnMouseMove(0, CPoint(event->position().toPoint().x(), event->position().toPoint().y()));
}

void ClientWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_owner && event->button() == Qt::LeftButton)
        m_owner->OnLButtonDown(0, CPoint(event->position().toPoint().x(), event->position().toPoint().y()));
}

void ClientWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_owner && event->button() == Qt::LeftButton)
        m_owner->OnLButtonUp(0, CPoint(event->position().toPoint().x(), event->position().toPoint().y()));
}

void ClientWidget::customEvent(QEvent* event)
{
    if (!m_owner)
        return;
    if (event->type() == kPaintRequestEvent) {
        m_owner->PaintNow();
    } else if (event->type() == kPrivateMessageEvent) {
        auto* msg = static_cast<PrivateMessageEvent*>(event);
        m_owner->WindowProc(msg->message, msg->wParam, msg->lParam);
    }
}

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_pWidget) {
        m_pWidget->Detach();
        QCoreApplication::removePostedEvents(m_pWidget);
    }
}

void CWnd::CreateClientWidget(QWidget* parent)
{
    m_pWidget = new ClientWidget(this, parent);
}

QWidget* CWnd::Widget() const
{
    return m_pWidget;
}

void CWnd::GetClientRect(RECT* rc) const
{
    *rc = RECT{0, 0, m_pWidget ? m_pWidget->width() : 0, m_pWidget ? m_pWidget->height() : 0};
}

void CWnd::InvalidateRect(const RECT*, BOOL)
{
    // The whole client area is repainted; a partial repaint would only save
    // a copy of at most one client area.
    if (!m_pWidget || m_paintPending)
        return;
    m_paintPending = true;
    QCoreApplication::postEvent(m_pWidget, new QEvent(ClientWidget::kPaintRequestEvent));
}

void CWnd::UpdateWindow()
{
    if (m_paintPending)
        PaintNow();
}

void CWnd::PaintNow()
{
    if (!m_paintPending)
        return;
    m_paintPending = false;
    bool lent = false;
    {
        std::lock_guard lock(m_surface.Mutex());
        m_surface.DropInverted();
        m_surface.MarkDirty();
        lent = m_surface.IsLent();
    }
    CClientDC dc(this);
    // Lent pixels are someone else's picture: the repaint draws over them
    // but never erases them.
    if (!lent) {
        RECT rc;
        GetClientRect(&rc);
        CBrush background(kWindowBackground);
        dc.FillRect(&rc, &background);
    }
    OnPaintClient(&dc);
}

void CWnd::ShowMemoryPixels(CDC* pMemDC)
{
    const CDC::PixelBuffer pixels = pMemDC ? pMemDC->MemoryPixels() : CDC::PixelBuffer{};
    if (!pixels.bits) {
        RECT rc;
        GetClientRect(&rc);
        m_surface.Reset(rc.right, rc.bottom, ToQRgb(kWindowBackground));
        return;
    }
    m_surface.Lend(pixels.bits, pixels.width, pixels.height,
                   pixels.stride * static_cast<qsizetype>(sizeof(std::uint32_t)));
}

BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!m_pWidget)
        return FALSE;
    QCoreApplication::postEvent(m_pWidget, new PrivateMessageEvent(msg, wParam, lParam));
    return TRUE;
}

void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnPaintClient(CDC*) {}
LRESULT CWnd::WindowProc(UINT, WPARAM, LPARAM) { return 0; }
void CWnd::OnMouseMove(UINT, CPoint) {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}

CClientDC::CClientDC(CWnd* pWnd)
{
    AttachSurface(&pWnd->ClientSurface());
}
