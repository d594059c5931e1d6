#pragma once
// The main frame window with its menu, keys, toolbar and status bar.
//
// Provides, in the form the program expects of the old framework's frame:
// - CFrameWnd: a top-level window (QMainWindow) holding the view as its
//   client; its menu and accelerator keys come from the resource tables; one
//   action per command id drives the menu item, the toolbar button and the
//   keys of that command alike. A command goes first to the view, then the
//   document, the frame and the application; before it is routed, its update
//   handler is asked, and a disabled command is refused. An idle pass (every
//   50 ms, when a menu opens and after every command) asks the update
//   handlers and grays or checks the items and buttons.
// - The message line in status-bar pane 0: the idle text, the prompt of the
//   highlighted menu item (empty for a command with an empty prompt), the
//   prompt of the toolbar button under the pointer.
// - The View menu's toolbar and status-bar commands (show, hide, check mark).
// - CToolBar: a dockable toolbar (any edge, floatable) built from the toolbar
//   resource and its image strips, buttons of a given size, tooltips.
// - CStatusBar: panes with an id, a style (sunken border or none, stretch)
//   and a width in pixels; texts measured in the bar's font.
// Not provided: splitter panes, MDI, recent-file lists, docking to other frames.

#include "platform/afx_types.h"
#include "platform/wnd.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMainWindow;
class QToolBar;
class QStatusBar;
class FrameWindow;
class CDocument;
class CView;

inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT ID_SEPARATOR = 0;
inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_STRETCH = 0x0800;

class CFrameWnd;

class CToolBar {
public:
    BOOL Create(CFrameWnd* parent, DWORD style, UINT id);
    // Buttons from the toolbar resource, pictures from its image strips.
    BOOL LoadToolBar(UINT resourceId);
    void SetSizes(CSize button, CSize image);
    DWORD GetBarStyle() const { return m_style; }
    void SetBarStyle(DWORD style);
    void EnableDocking(DWORD align);
    QToolBar* Bar() const { return m_pBar; }

private:
    CFrameWnd* m_pFrame = nullptr;
    QToolBar* m_pBar = nullptr;
    DWORD m_style = 0;
    CSize m_buttonSize{32, 32};
};

class CStatusBar {
public:
    BOOL Create(CFrameWnd* parent, DWORD style, UINT id);
    BOOL SetIndicators(const UINT* ids, int count);
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    BOOL SetPaneText(int index, const std::string& text, BOOL update = TRUE);
    std::string GetPaneText(int index) const;
    int PaneCount() const { return static_cast<int>(m_panes.size()); }
    // The extent of a text in the bar's own font.
    CSize GetTextExtent(const std::string& text) const;
    QStatusBar* Bar() const { return m_pBar; }

private:
    struct Pane {
        QLabel* label = nullptr;
        UINT id = 0;
        UINT style = 0;
        int width = 0;
    };
    void ApplyPane(Pane& pane);

    QStatusBar* m_pBar = nullptr;
    std::vector<Pane> m_panes;
};

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window with the menu and keys of the resource, runs OnCreate
    // and puts the view in as the client. FALSE when OnCreate fails.
    BOOL LoadFrame(UINT resourceId, CDocument* pDoc, CView* pView);
    virtual int OnCreate();

    QMainWindow* MainWindow() const;
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void ShowWindow(BOOL show = TRUE);
    void DestroyWindow();

    CView* GetActiveView() const { return m_pView; }
    CDocument* GetActiveDocument() const { return m_pDocument; }
    // The caption from the document title and the application name.
    void OnUpdateFrameTitle();

    void EnableDocking(DWORD align);
    void DockControlBar(CToolBar* pBar);

    // Sends a command as a menu item, button or key would: refused when
    // disabled, else routed to view, document, frame, application.
    BOOL SendCommand(UINT id);
    // Asks whether a command is enabled (and checked), as the idle pass does.
    CCmdUI QueryCommand(UINT id);
    // The idle pass: update handlers drive every action.
    void UpdateCommandUI();
    QAction* ActionFor(UINT id);

    // Pane 0's message line.
    void SetMessageText(const std::string& text);
    void ShowIdleMessage();
    std::string MessageText() const;

    CStatusBar* StatusBarForMessages() const { return m_pMessageBar; }
    void RegisterBars(CToolBar* pToolBar, CStatusBar* pStatusBar);

    BOOL OnCmdMsg(UINT id, CCmdUI* pCmdUI) override;

private:
    friend class FrameWindow;
    void BuildMenu(UINT resourceId);
    void BuildAccelerators();
    void OnMenuHovered(QAction* action);

    FrameWindow* m_pWindow = nullptr;
    CDocument* m_pDocument = nullptr;
    CView* m_pView = nullptr;
    CToolBar* m_pToolBar = nullptr;
    CStatusBar* m_pMessageBar = nullptr;
    std::map<UINT, QAction*> m_actions;
};
