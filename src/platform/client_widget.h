#pragma once
// The Qt widget behind a CWnd's client area: shows the retained surface and
// turns Qt's events into the window's messages.

#include <QWidget>

class CWnd;
class QTimer;

class ClientWidget : public QWidget {
public:
    ClientWidget(CWnd* owner, QWidget* parent);
    void Detach() { m_owner = nullptr; }

    static constexpr int kPrivateMessageEvent = 1000 + 0x0404; // QEvent::User range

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
