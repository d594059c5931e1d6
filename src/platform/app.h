#pragma once
// The application object, the single-document template and the shell
// commands of the command line.
//
// Provides, in the form the program expects of the old framework:
// - CWinApp: one global object registered by its constructor; AfxWinMain
//   calls InitInstance, runs the message loop while it returned TRUE, then
//   ExitInstance, whose result is the exit code. The framework's commands
//   New, Open and Exit; WinHelp with the help file beside the program (the
//   program's path with its extension replaced by ".HLP").
// - CSingleDocTemplate: creates the one document, frame and view once and
//   re-uses the document for New and Open.
// - CCommandLineInfo/ParseCommandLine/ProcessShellCommand: no argument makes
//   a new document; a file name opens it; "/p FILE" (or "-p") prints it and
//   "/pt FILE PRINTER" prints it on the named printer (a name ending in ".pdf"
//   writes a PDF file), after which start-up reports failure so the program ends.
// - Enable3dControlsStatic and LoadStdProfileSettings exist and do nothing:
//   Qt draws its own controls and the program keeps no settings.

#include "platform/cmd_target.h"

#include <functional>
#include <memory>
#include <string>

class CDocument;
class CFrameWnd;
class CView;
class QWidget;

inline constexpr UINT HELP_CONTEXT = 0x0001;

class CSingleDocTemplate {
public:
    CSingleDocTemplate(UINT resourceId, std::function<CDocument*()> makeDoc,
                       std::function<CFrameWnd*()> makeFrame, std::function<CView*()> makeView);
    ~CSingleDocTemplate();

    // Null path: a new, untitled document. Returns null when it fails; the
    // document then stays as it was.
    CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE);
    CFrameWnd* Frame() const { return m_pFrame.get(); }
    CDocument* Document() const { return m_pDocument.get(); }
    // Destroys frame, view and document, in that order of need: the view
    // first (it may wait for its work), then the window, then the document.
    void CloseAll();

private:
    BOOL CreateWindows(BOOL makeVisible);

    UINT m_resourceId;
    std::function<CDocument*()> m_makeDoc;
    std::function<CFrameWnd*()> m_makeFrame;
    std::function<CView*()> m_makeView;
    std::unique_ptr<CDocument> m_pDocument;
    std::unique_ptr<CView> m_pView;
    std::unique_ptr<CFrameWnd> m_pFrame;
};

class CCommandLineInfo {
public:
    enum Shell { FileNew, FileOpen, FilePrint, FilePrintTo, FileNothing };
    Shell m_nShellCommand = FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
};

class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    int Run();

    void Enable3dControlsStatic() {}
    void LoadStdProfileSettings(UINT maxRecentFiles = 4) { (void)maxRecentFiles; }
    void AddDocTemplate(CSingleDocTemplate* pTemplate);
    CSingleDocTemplate* DocTemplate() const { return m_pTemplate.get(); }
    void ParseCommandLine(CCommandLineInfo& info);
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    // Shows the help file beside the program; says so when it cannot.
    void WinHelp(DWORD data, UINT command = HELP_CONTEXT);
    const std::string& HelpFilePath() const { return m_helpFilePath; }
    void SetHelpFilePath(const std::string& path) { m_helpFilePath = path; }

    BOOL OnCmdMsg(UINT id, CCmdUI* pCmdUI) override;

    CFrameWnd* m_pMainWnd = nullptr;
    int m_argc = 0;
    char** m_argv = nullptr;

private:
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    std::string m_helpFilePath;
};

CWinApp* AfxGetApp();
std::string AfxGetAppName();
QWidget* AfxGetMainWindow();

// The help file for a program file: its extension replaced by ".HLP", or
// ".HLP" appended when it has none.
std::string HelpFileFor(const std::string& programPath);

// The program's entry: QApplication must exist. Returns the exit code.
int AfxWinMain(int argc, char** argv);
