/*
 * Drives start-up, shutdown and three application-level commands. InitInstance registers one
 * single-document template built from three factories and processes the command line, then stores
 * the default parameters and captions the main window; ExitInstance releases the parameter history
 * before the base class finishes.
 */
#include "app/zarn_app.h"

#include "app/version_info_dialog.h"
#include "app/zarn_doc.h"
#include "frame/main_frame.h"
#include "engine/graph_params.h"
#include "engine/param_history.h"
#include "res/resource.h"
#include "view/zarn_view.h"

BOOL CZarnApp::InitInstance()
{
    Enable3dControlsStatic();
    LoadStdProfileSettings(0);
    AddDocTemplate(new CSingleDocTemplate(
        IDR_MAINFRAME, [] { return new CZarnDoc; }, [] { return new CMainFrame; },
        [] { return new CZarnView; }));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // A failed shell command ends start-up here, so no defaults are stored and no caption is set.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    StoreDefaultParams();
    if (m_pMainWnd)
        m_pMainWnd->SetWindowText(AfxGetAppName());
    return TRUE;
}

int CZarnApp::ExitInstance()
{
    ReleaseParamHistory();
    return CWinApp::ExitInstance();
}

BOOL CZarnApp::OnCmdMsg(UINT id, CCmdUI* pCmdUI)
{
    switch (id) {
    case ID_APP_ABOUT:
        return HandleCommand(pCmdUI, [this] { OnAppAbout(); });
    case ID_FILE_NEW:
        return HandleCommand(pCmdUI, [this] { OnFileNew(); });
    case ID_FILE_OPEN:
        return HandleCommand(pCmdUI, [this] { OnFileOpen(); });
    default:
        return CWinApp::OnCmdMsg(id, pCmdUI);
    }
}

void CZarnApp::OnAppAbout()
{
    CVersionInfoDialog dialog;
    dialog.DoModal();
}
