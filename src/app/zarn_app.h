#pragma once
// CZarnApp: the application object. Start-up wires the document template
// (document, main frame, view), processes the command line, stores the
// default parameter set and captions the main window; exit releases the
// parameter history.

#include "platform/app.h"

class CZarnApp : public CWinApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnCmdMsg(UINT id, CCmdUI* pCmdUI) override;

    void OnAppAbout();
};
