#pragma once
// The Qt widget behind a CWnd's client area: shows the retained surface and
// turns Qt's events into the window's messages.

#include <QEvent>
#include <QWidget>

class CWnd;
class QTimer;

class ClientWidget : public QWidget {
public:
    ClientWidget(CWnd* owner, QWidget* parent);
    void Detach() { m_owner = nullptr; }

    // The events behind a queued repaint and a posted private message.
    static constexpr QEvent::Type kPaintRequestEvent = static_cast<QEvent::Type>(QEvent::User + 1);
    static constexpr QEvent::Type kPrivateMessageEvent = static_cast<QEvent::Type>(QEvent::User + 2);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    CWnd* m_owner;
    QTimer* m_displayTimer;
};
