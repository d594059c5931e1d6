#pragma once
// CMainFrame: the program's one top-level window. It carries the menu bar,
// the dockable toolbar of the graph commands and the status bar (the message
// pane and three readout panes for X, n and a under the pointer), holds the
// plot view as its client and answers the Help command.

#include "platform/frame_wnd.h"

class QLabel;

class CMainFrame : public CFrameWnd {
public:
    int OnCreate() override;
    BOOL OnCmdMsg(UINT id, CCmdUI* pCmdUI) override;

    // Writes readout panes 1 to 3 and gives each the width of its text.
    // A null format stands for "%lf".
    void ShowReadout(double x, double n, double a, const char* formatX, const char* formatA);
    // A running graph's share done, in thousandths; negative hides it. It
    // sits right of the readout panes and leaves them as they are.
    void ShowProgress(int permille);

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

private:
    void OnHelp();
    QLabel* m_pProgress = nullptr;
};
