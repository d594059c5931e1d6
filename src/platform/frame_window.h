#pragma once
// The QMainWindow behind a CFrameWnd: turns status tips into the message
// line and a close request into the frame's close handling.

#include <QMainWindow>

class CFrameWnd;

class FrameWindow : public QMainWindow {
public:
    explicit FrameWindow(CFrameWnd* owner);
    void Detach() { m_owner = nullptr; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CFrameWnd* m_owner;
};
