/*
 * Runs the application over Qt: one global CWinApp, a single-document template that makes one
 * document, view and frame and then keeps reusing them, command-line parsing into a shell command,
 * and the entry point. AfxWinMain stores the arguments and the help path, calls InitInstance, runs
 * the event loop only when that succeeds, and then calls ExitInstance, which tears the template's
 * windows down. Once added, the template owns the document, view and frame. CloseAll also clears
 * the application's main window, so AfxGetMainWindow stops returning it.
 */
#include "platform/app.h"

#include "platform/doc.h"
#include "platform/file_dialog.h"
#include "platform/frame_wnd.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "platform/view.h"
#include "res/resource.h"
#include "res/resource_tables.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLayout>
#include <QMainWindow>
#include <QResizeEvent>

namespace {
// The one application object, set by the CWinApp constructor and cleared by its destructor; every
// Afx lookup goes through it.
CWinApp* g_pApp = nullptr;

// A window that is never shown (printing from the command line) gets no
// resize events: Qt holds them back until it is shown. The view still needs
// its client size, and with it its canvas, so the frame is laid out and the
// view told its size here.
void LayOutHidden(QMainWindow* window, QWidget* client)
{
    // Activating the layout fixes the client's size inside the frame before the view is told that
    // size.
    if (QLayout* layout = window->layout())
        layout->activate();
    if (client) {
        QResizeEvent resize(client->size(), QSize());
        QCoreApplication::sendEvent(client, &resize);
    }
}
} // namespace

// --------------------------------------------------------- CSingleDocTemplate

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, std::function<CDocument*()> makeDoc,
                                       std::function<CFrameWnd*()> makeFrame,
                                       std::function<CView*()> makeView)
    : m_resourceId(resourceId), m_makeDoc(std::move(makeDoc)), m_makeFrame(std::move(makeFrame)),
      m_makeView(std::move(makeView))
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    CloseAll();
}

void CSingleDocTemplate::CloseAll()
{
    // Destroys view, frame, then document, and clears the main window pointer so AfxGetMainWindow
    // gives null afterwards.
    m_pView.reset();
    m_pFrame.reset();
    m_pDocument.reset();
    if (g_pApp)
        g_pApp->m_pMainWnd = nullptr;
}

BOOL CSingleDocTemplate::CreateWindows(BOOL makeVisible)
{
    // The view gets its document before LoadFrame, which receives both.
    m_pDocument.reset(m_makeDoc());
    m_pView.reset(m_makeView());
    m_pFrame.reset(m_makeFrame());
    m_pView->SetDocument(m_pDocument.get());
    // A frame that fails to load tears all three objects down again.
    if (!m_pFrame->LoadFrame(m_resourceId, m_pDocument.get(), m_pView.get())) {
        CloseAll();
        return FALSE;
    }
    m_pDocument->AttachViews(m_pFrame.get(), m_pView.get());
    if (g_pApp)
        g_pApp->m_pMainWnd = m_pFrame.get();
    if (makeVisible)
        m_pFrame->ShowWindow(TRUE);
    else
        LayOutHidden(m_pFrame->MainWindow(), m_pView->Widget());
    return TRUE;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible)
{
    // Windows are made only on the first open; later opens reuse the same document, view and
    // frame.
    const bool created = !m_pFrame;
    if (created && !CreateWindows(makeVisible))
        return nullptr;
    const BOOL ok = path ? m_pDocument->OnOpenDocument(path) : m_pDocument->OnNewDocument();
    // A failed open closes only windows this call made; windows already open stay.
    if (!ok) {
        if (created)
            CloseAll();
        return nullptr;
    }
    m_pFrame->OnUpdateFrameTitle();
    m_pDocument->UpdateAllViews();
    return m_pDocument.get();
}

// ------------------------------------------------------------------- CWinApp

CWinApp::CWinApp()
{
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

std::string AfxGetAppName()
{
    const char* name = LoadResString(AFX_IDS_APP_TITLE);
    return name ? name : "";
}

QWidget* AfxGetMainWindow()
{
    return (g_pApp && g_pApp->m_pMainWnd) ? g_pApp->m_pMainWnd->MainWindow() : nullptr;
}

std::string HelpFileFor(const std::string& programPath)
{
    const auto slash = programPath.find_last_of('/');
    const auto dot = programPath.find_last_of('.');
    // Replaces the extension only when the last dot lies in the file name itself: /usr/bin/app.exe
    // gives /usr/bin/app.HLP, /opt/v1.2/app gives /opt/v1.2/app.HLP.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return programPath.substr(0, dot) + ".HLP";
    return programPath + ".HLP";
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    if (m_pTemplate)
        m_pTemplate->CloseAll();
    return 0;
}

int CWinApp::Run()
{
    return QApplication::exec();
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* pTemplate)
{
    m_pTemplate.reset(pTemplate);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    // Argument 0 is the program. The first argument that is not a print flag becomes the file name
    // and turns a new-file command into an open; a print flag anywhere overrides open.
    for (int i = 1; i < m_argc; ++i) {
        const std::string arg = m_argv[i];
        if (arg == "/p" || arg == "-p") {
            info.m_nShellCommand = CCommandLineInfo::FilePrint;
        } else if (arg == "/pt" || arg == "-pt") {
            info.m_nShellCommand = CCommandLineInfo::FilePrintTo;
        } else if (info.m_strFileName.empty()) {
            info.m_strFileName = arg;
            if (info.m_nShellCommand == CCommandLineInfo::FileNew)
                info.m_nShellCommand = CCommandLineInfo::FileOpen;
        } else if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo && info.m_strPrinterName.empty()) {
            info.m_strPrinterName = arg; // driver and port that may follow are not needed here
        }
    }
    // A print command without a file name falls back to a new document.
    if ((info.m_nShellCommand == CCommandLineInfo::FilePrint ||
         info.m_nShellCommand == CCommandLineInfo::FilePrintTo) && info.m_strFileName.empty())
        info.m_nShellCommand = CCommandLineInfo::FileNew;
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    if (!m_pTemplate)
        return FALSE;
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        return m_pTemplate->OpenDocumentFile(nullptr) ? TRUE : FALSE;
    case CCommandLineInfo::FileOpen:
        return m_pTemplate->OpenDocumentFile(info.m_strFileName.c_str()) ? TRUE : FALSE;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        // Opened without showing the window; the view prints to the named printer, whose name
        // stays empty after /p.
        CDocument* doc = m_pTemplate->OpenDocumentFile(info.m_strFileName.c_str(), FALSE);
        if (doc && doc->GetFirstView())
            doc->GetFirstView()->PrintDirect(info.m_strPrinterName);
        return FALSE; // printed: the program ends
    }
    case CCommandLineInfo::FileNothing:
        // Opens nothing but lets the program go on.
        return TRUE;
    }
    return FALSE;
}

void CWinApp::OnFileNew()
{
    if (m_pTemplate)
        m_pTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CFileDialog dialog(TRUE);
    if (dialog.DoModal() != IDOK)
        return;
    if (m_pTemplate)
        m_pTemplate->OpenDocumentFile(dialog.GetPathName().c_str());
}

void CWinApp::OnAppExit()
{
    // Closes the main window when there is one; otherwise tells the Qt loop to quit.
    if (QWidget* w = AfxGetMainWindow())
        w->close();
    else
        QApplication::quit();
}

// Both arguments are ignored and the whole help file is opened; on failure the resource message is
// shown, or an empty one when that string is missing.
void CWinApp::WinHelp(DWORD, UINT)
{
    if (!ShowHelpFile(m_helpFilePath, AfxGetMainWindow())) {
        const char* text = LoadResString(AFX_IDP_FAILED_TO_LAUNCH_HELP);
        AfxMessageBox(text ? text : "", MB_ICONEXCLAMATION);
    }
}

BOOL CWinApp::OnCmdMsg(UINT id, CCmdUI* pCmdUI)
{
    // Only Exit is handled at application level; FALSE leaves any other command unhandled here.
    switch (id) {
    case ID_APP_EXIT:
        return HandleCommand(pCmdUI, [this] { OnAppExit(); });
    default:
        return FALSE;
    }
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    // No CWinApp was constructed before this call: exit code 1.
    if (!app)
        return 1;
    app->m_argc = argc;
    app->m_argv = argv;
    // The help file sits beside the program file itself, wherever it was started from.
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    app->SetHelpFilePath(HelpFileFor(program));
    int code = 0;
    if (app->InitInstance())
        app->Run();
    // ExitInstance runs even when InitInstance failed, and its result, not Run's, becomes the exit
    // code.
    code = app->ExitInstance();
    return code;
}
