/*
 * Builds the main window from the menu, accelerator and toolbar resources, and routes commands.
 * Each command id gets one QAction from ActionFor, which its menu item, its keys and its toolbar
 * button share. Triggering the action calls SendCommand, which checks enablement through
 * QueryCommand and then offers the command to the view, the document, the frame and the
 * application, in that order. UpdateCommandUI refreshes enabled and check states on a 50 ms timer,
 * when a menu opens and after each command. Status pane 0 is the message line, fed by menu
 * hovering, status tips and the idle text.
 */
#include "platform/frame_wnd.h"

#include "platform/app.h"
#include "platform/doc.h"
#include "platform/frame_window.h"
#include "platform/view.h"
#include "res/resource.h"
#include "res/resource_tables.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// On each pass every action is queried through the whole route again.
constexpr int kIdlePassIntervalMs = 50;

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString FromUtf8(const char* s) { return QString::fromUtf8(s ? s : ""); }

// Maps a resource accelerator to a Qt key sequence: key 'C' with MOD_CONTROL gives Ctrl+C. The
// named virtual keys are translated, and any other key is used as its own Qt code.
QKeySequence KeyFor(const AcceleratorRes& acc)
{
    int key = 0;
    switch (acc.key) {
    case VK_BACK: key = Qt::Key_Backspace; break;
    case VK_INSERT: key = Qt::Key_Insert; break;
    case VK_DELETE: key = Qt::Key_Delete; break;
    case VK_LEFT: key = Qt::Key_Left; break;
    case VK_RIGHT: key = Qt::Key_Right; break;
    case VK_F6: key = Qt::Key_F6; break;
    default: key = acc.key; break; // 'A'..'Z' equal Qt::Key_A..Key_Z
    }
    int mods = 0;
    if (acc.modifiers & MOD_CONTROL) mods |= Qt::CTRL;
    if (acc.modifiers & MOD_SHIFT) mods |= Qt::SHIFT;
    if (acc.modifiers & MOD_ALT) mods |= Qt::ALT;
    return QKeySequence(key | mods);
}

// Images sit side by side in one strip, so index 3 at size 16 is the square from x = 48 to 63. A
// strip that fails to load gives a null pixmap.
QPixmap ToolbarPicture(const char* strip, int index, int size)
{
    const QPixmap all(QString::fromUtf8(strip));
    if (all.isNull())
        return {};
    return all.copy(index * size, 0, size, size);
}

} // namespace

// ---------------------------------------------------------------- FrameWindow

FrameWindow::FrameWindow(CFrameWnd* owner) : m_owner(owner) {}

// Once the window is detached, a status tip falls through to QMainWindow's own handling. Otherwise
// it is consumed, so QMainWindow does not also show the tip itself.
bool FrameWindow::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip && m_owner) {
        // Menus report their highlighted item through hovered(); a status tip
        // sent while a menu is open would overwrite an empty prompt with the
        // idle text.
        if (!qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
            if (tip.isEmpty())
                m_owner->ShowIdleMessage();
            else
                m_owner->SetMessageText(tip.toStdString());
        }
        return true;
    }
    return QMainWindow::event(event);
}

// Qt accepts the close by default, and an accepted close ends the whole application.
void FrameWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        QApplication::quit();
}

// ------------------------------------------------------------------- CToolBar

BOOL CToolBar::Create(CFrameWnd* parent, DWORD style, UINT)
{
    // The frame must have run LoadFrame, since the bar is a child of its main window.
    if (!parent || !parent->MainWindow())
        return FALSE;
    m_pFrame = parent;
    m_style = style;
    m_pBar = new QToolBar(parent->MainWindow());
    m_pBar->setObjectName(QStringLiteral("toolbar"));
    // The bar's window title, taken from the prompt of the toolbar-toggle command, is the name Qt
    // shows for it, for example in the main window's context menu.
    m_pBar->setWindowTitle(FromUtf8(ResPrompt(ID_VIEW_TOOLBAR)));
    m_pBar->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT)
{
    if (!m_pBar)
        return FALSE;
    // An id of 0 is a separator. Buttons reuse the frame's actions, so a button and its menu item
    // share text, keys and enabled state.
    for (unsigned id : MainToolbarResource()) {
        if (id == 0) {
            m_pBar->addSeparator();
            continue;
        }
        QAction* action = m_pFrame->ActionFor(id);
        // An id without an image gets a text-only button. If neither the normal nor the
        // double-size picture loads, loading stops with FALSE and keeps the buttons added so far.
        if (const ToolbarImageRes* image = FindToolbarImage(id)) {
            QIcon icon;
            icon.addPixmap(ToolbarPicture(image->strip, image->index, ToolbarImageSize));
            const QPixmap big = ToolbarPicture(image->strip2x, image->index, 2 * ToolbarImageSize);
            if (!big.isNull())
                icon.addPixmap(big);
            if (icon.isNull())
                return FALSE;
            action->setIcon(icon);
        }
        m_pBar->addAction(action);
    }
    return TRUE;
}

// The size is stored even without a bar. It is applied only to buttons that already exist, so this
// must follow LoadToolBar.
void CToolBar::SetSizes(CSize button, CSize image)
{
    m_buttonSize = button;
    if (!m_pBar)
        return;
    m_pBar->setIconSize(QSize(image.cx, image.cy));
    for (QAction* action : m_pBar->actions())
        if (QWidget* w = m_pBar->widgetForAction(action))
            if (auto* b = qobject_cast<QToolButton*>(w))
                b->setFixedSize(button.cx, button.cy);
}

void CToolBar::SetBarStyle(DWORD style)
{
    m_style = style;
    if (!m_pBar)
        return;
    // Tooltips and fly-by prompts come with each action's tooltip and status
    // tip; without them the button says nothing.
    for (QAction* action : m_pBar->actions()) {
        // Separators carry no id data, read 0 here, and are skipped.
        const UINT id = action->data().toUInt();
        if (id == 0)
            continue;
        action->setToolTip((style & CBRS_TOOLTIPS) ? FromUtf8(ResTooltip(id)) : QString());
        action->setStatusTip((style & CBRS_FLYBY) ? FromUtf8(ResPrompt(id)) : QString());
    }
}

void CToolBar::EnableDocking(DWORD align)
{
    if (!m_pBar)
        return;
    Qt::ToolBarAreas areas;
    if (align & CBRS_ALIGN_TOP) areas |= Qt::TopToolBarArea;
    if (align & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomToolBarArea;
    if (align & CBRS_ALIGN_LEFT) areas |= Qt::LeftToolBarArea;
    if (align & CBRS_ALIGN_RIGHT) areas |= Qt::RightToolBarArea;
    m_pBar->setAllowedAreas(areas);
    // With no allowed edge, the bar can neither move nor float.
    m_pBar->setMovable(areas != Qt::NoToolBarArea);
    m_pBar->setFloatable(areas != Qt::NoToolBarArea);
}

// ----------------------------------------------------------------- CStatusBar

BOOL CStatusBar::Create(CFrameWnd* parent, DWORD style, UINT)
{
    if (!parent || !parent->MainWindow())
        return FALSE;
    // setStatusBar replaces any status bar the window already had.
    m_pBar = new QStatusBar(parent->MainWindow());
    m_pBar->setObjectName(QStringLiteral("statusbar"));
    m_pBar->setSizeGripEnabled(true);
    parent->MainWindow()->setStatusBar(m_pBar);
    m_pBar->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (!m_pBar || count <= 0)
        return FALSE;
    // ids must hold count entries. Pane 0 takes the stretch on the left and becomes the message
    // line; the others sit as permanent widgets on the right.
    for (int i = 0; i < count; ++i) {
        Pane pane;
        pane.id = ids[i];
        pane.label = new QLabel(m_pBar);
        pane.label->setObjectName(QStringLiteral("pane%1").arg(i));
        pane.label->setTextFormat(Qt::PlainText);
        pane.label->setMargin(0);
        // A framed label indents its text by default; the pane's width is
        // exactly its text's, so the indent would cut the last character.
        pane.label->setIndent(0);
        if (i == 0)
            m_pBar->addWidget(pane.label, 1);
        else
            m_pBar->addPermanentWidget(pane.label, 0);
        m_panes.push_back(pane);
        // The pane's initial style and width are applied at once.
        ApplyPane(m_panes.back());
    }
    return TRUE;
}

void CStatusBar::ApplyPane(Pane& pane)
{
    QLabel* label = pane.label;
    const bool stretch = (pane.style & SBPS_STRETCH) != 0;
    if (pane.style & SBPS_NOBORDERS)
        label->setFrameStyle(QFrame::NoFrame);
    else
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    if (stretch) {
        label->setMinimumWidth(pane.width);
        label->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        // The width is the room for the text; the border comes on top.
        label->setFixedWidth(pane.width + 2 * label->frameWidth());
    }
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    // An index out of range is ignored here; in GetPaneInfo it leaves the outputs unchanged.
    if (index < 0 || index >= PaneCount())
        return;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    pane.id = id;
    pane.style = style;
    pane.width = width;
    ApplyPane(pane);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (index < 0 || index >= PaneCount())
        return;
    const Pane& pane = m_panes[static_cast<size_t>(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

BOOL CStatusBar::SetPaneText(int index, const std::string& text, BOOL update)
{
    if (index < 0 || index >= PaneCount())
        return FALSE;
    QLabel* label = m_panes[static_cast<size_t>(index)].label;
    label->setText(FromUtf8(text));
    // update repaints at once instead of waiting for the event loop.
    if (update)
        label->repaint();
    return TRUE;
}

std::string CStatusBar::GetPaneText(int index) const
{
    if (index < 0 || index >= PaneCount())
        return {};
    return m_panes[static_cast<size_t>(index)].label->text().toStdString();
}

CSize CStatusBar::GetTextExtent(const std::string& text) const
{
    // Measuring in the panes' font keeps widths passed to SetPaneInfo in line with the labels'
    // text.
    const QFontMetrics fm(m_panes.empty() ? m_pBar->font() : m_panes.front().label->font());
    return CSize(fm.horizontalAdvance(FromUtf8(text)), fm.height());
}

// ------------------------------------------------------------------ CFrameWnd

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    DestroyWindow();
}

void CFrameWnd::DestroyWindow()
{
    if (!m_pWindow)
        return;
    // Detaching first keeps events raised during deletion from reaching this frame. Clearing the
    // pointer before delete makes a nested call return early. Deleting the window also deletes its
    // Qt children: bars, actions and the idle timer.
    m_pWindow->Detach();
    FrameWindow* window = m_pWindow;
    m_pWindow = nullptr;
    delete window;
}

QMainWindow* CFrameWnd::MainWindow() const
{
    return m_pWindow;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, CDocument* pDoc, CView* pView)
{
    m_pDocument = pDoc;
    m_pView = pView;
    m_pWindow = new FrameWindow(this);
    m_pWindow->setObjectName(QStringLiteral("mainframe"));
    QIcon icon;
    icon.addFile(QString::fromUtf8(AppIcon32Path));
    icon.addFile(QString::fromUtf8(AppIcon16Path));
    m_pWindow->setWindowIcon(icon);
    m_pWindow->resize(800, 600);
    // Menu and accelerators are built before OnCreate, so bars created there reuse the same
    // actions. If OnCreate fails, the window is destroyed again.
    BuildMenu(resourceId);
    BuildAccelerators();
    if (OnCreate() == -1) {
        DestroyWindow();
        return FALSE;
    }
    // The view's widget is created only after OnCreate and becomes the central widget.
    if (m_pView) {
        m_pView->SetParent(this);
        m_pView->CreateClientWidget(m_pWindow);
        m_pWindow->setCentralWidget(m_pView->Widget());
    }
    // The timer is a child of the window, so it stops with the window and never refreshes a
    // destroyed frame.
    auto* idle = new QTimer(m_pWindow);
    QObject::connect(idle, &QTimer::timeout, m_pWindow, [this] { UpdateCommandUI(); });
    idle->start(kIdlePassIntervalMs);
    ShowIdleMessage();
    UpdateCommandUI();
    return TRUE;
}

int CFrameWnd::OnCreate()
{
    return 0;
}

// Returns the existing action for an id, so the menu, the accelerators and the toolbar all share
// one action per command.
QAction* CFrameWnd::ActionFor(UINT id)
{
    auto it = m_actions.find(id);
    if (it != m_actions.end())
        return it->second;
    auto* action = new QAction(m_pWindow);
    action->setData(id);
    // The two bar toggles are checkable from the start.
    if (id == ID_VIEW_TOOLBAR || id == ID_VIEW_STATUS_BAR)
        action->setCheckable(true);
    // The action is also the window's, so its keys work whatever has focus.
    m_pWindow->addAction(action);
    // The window is the connection's context, so the connection ends when the window is destroyed.
    QObject::connect(action, &QAction::triggered, m_pWindow, [this, id] { SendCommand(id); });
    m_actions.emplace(id, action);
    return action;
}

void CFrameWnd::BuildMenu(UINT)
{
    QMenuBar* bar = m_pWindow->menuBar();
    // The resource id is not used; the menu always comes from MainMenuResource.
    for (const PopupMenuRes& popup : MainMenuResource()) {
        QMenu* menu = bar->addMenu(FromUtf8(popup.title));
        QObject::connect(menu, &QMenu::aboutToShow, m_pWindow, [this] { UpdateCommandUI(); });
        // Hovering shows the item's prompt, and closing the menu restores the idle text.
        QObject::connect(menu, &QMenu::hovered, m_pWindow, [this](QAction* a) { OnMenuHovered(a); });
        QObject::connect(menu, &QMenu::aboutToHide, m_pWindow, [this] { ShowIdleMessage(); });
        for (const MenuItemRes& item : popup.items) {
            // An item without text is a separator.
            if (!item.text) {
                menu->addSeparator();
                continue;
            }
            QAction* action = ActionFor(item.id);
            action->setText(FromUtf8(item.text));
            menu->addAction(action);
        }
    }
}

void CFrameWnd::BuildAccelerators()
{
    // Keys are grouped by id so that one setShortcuts call gives an id all its accelerators. Ids
    // that are not in the menu still get an action on the window, so their keys work.
    std::map<UINT, QList<QKeySequence>> keys;
    for (const AcceleratorRes& acc : MainAcceleratorResource())
        keys[acc.id].append(KeyFor(acc));
    for (auto& [id, list] : keys)
        ActionFor(id)->setShortcuts(list);
}

void CFrameWnd::OnMenuHovered(QAction* action)
{
    const UINT id = action ? action->data().toUInt() : 0;
    // An action with no id, such as a submenu entry, clears the line; while a menu is open,
    // event() leaves that empty text alone.
    SetMessageText(id ? ResPrompt(id) : std::string());
}

void CFrameWnd::RegisterBars(CToolBar* pToolBar, CStatusBar* pStatusBar)
{
    m_pToolBar = pToolBar;
    m_pMessageBar = pStatusBar;
    ShowIdleMessage();
}

void CFrameWnd::SetMessageText(const std::string& text)
{
    // Messages are dropped until a status bar with at least one pane has been registered.
    if (m_pMessageBar && m_pMessageBar->PaneCount() > 0)
        m_pMessageBar->SetPaneText(0, text, FALSE);
}

void CFrameWnd::ShowIdleMessage()
{
    const char* idle = LoadResString(AFX_IDS_IDLEMESSAGE);
    SetMessageText(idle ? idle : "");
}

std::string CFrameWnd::MessageText() const
{
    return (m_pMessageBar && m_pMessageBar->PaneCount() > 0) ? m_pMessageBar->GetPaneText(0) : std::string();
}

void CFrameWnd::SetWindowText(const std::string& text)
{
    if (m_pWindow)
        m_pWindow->setWindowTitle(FromUtf8(text));
}

std::string CFrameWnd::GetWindowText() const
{
    return m_pWindow ? m_pWindow->windowTitle().toStdString() : std::string();
}

void CFrameWnd::ShowWindow(BOOL show)
{
    if (m_pWindow)
        m_pWindow->setVisible(show != FALSE);
}

// With the title "a.txt" and the application name "App", the caption is "a.txt - App"; without a
// document it is the application name alone.
void CFrameWnd::OnUpdateFrameTitle()
{
    std::string caption;
    if (m_pDocument)
        caption = m_pDocument->GetTitle() + " - ";
    caption += AfxGetAppName();
    SetWindowText(caption);
}

void CFrameWnd::EnableDocking(DWORD align)
{
    // A main window takes toolbars at every edge by itself; which edges a
    // bar accepts is the bar's own setting (CToolBar::EnableDocking).
    (void)align;
}

void CFrameWnd::DockControlBar(CToolBar* pBar)
{
    // The bar is always put at the top edge, whatever edges it allows.
    if (m_pWindow && pBar && pBar->Bar())
        m_pWindow->addToolBar(Qt::TopToolBarArea, pBar->Bar());
}

CCmdUI CFrameWnd::QueryCommand(UINT id)
{
    CCmdUI ui(id);
    // The first target that knows the id ends the search, so a view's handler takes precedence
    // over the application's.
    CCmdTarget* route[] = {m_pView, m_pDocument, this, AfxGetApp()};
    bool known = false;
    for (CCmdTarget* target : route) {
        // CCmdUI starts enabled, so a command with a handler but no update handler stays enabled.
        if (target && target->OnCmdMsg(id, &ui)) {
            known = true;
            break;
        }
    }
    if (!known)
        ui.m_bEnabled = FALSE; // nobody handles it: nothing to offer
    return ui;
}

BOOL CFrameWnd::SendCommand(UINT id)
{
    // The state is checked again here, because the displayed enabled state can lag by up to one
    // timer pass.
    if (!QueryCommand(id).m_bEnabled)
        return FALSE;
    CCmdTarget* route[] = {m_pView, m_pDocument, this, AfxGetApp()};
    BOOL handled = FALSE;
    for (CCmdTarget* target : route) {
        if (target && target->OnCmdMsg(id, nullptr)) {
            handled = TRUE;
            break;
        }
    }
    // The refresh is queued, so it runs after the handler and any dialog it opened, once the
    // handler's state changes are in place.
    if (m_pWindow)
        QTimer::singleShot(0, m_pWindow, [this] { UpdateCommandUI(); });
    return handled;
}

void CFrameWnd::UpdateCommandUI()
{
    for (auto& [id, action] : m_actions) {
        const CCmdUI ui = QueryCommand(id);
        action->setEnabled(ui.m_bEnabled != FALSE);
        // -1 leaves the check state alone; any reported check makes the action checkable.
        if (ui.m_nCheck >= 0) {
            action->setCheckable(true);
            action->setChecked(ui.m_nCheck != 0);
        }
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT id, CCmdUI* pCmdUI)
{
    switch (id) {
    case ID_VIEW_TOOLBAR:
        // Without the bar, the id is not known here, so the command ends up disabled. The command
        // flips the bar's visibility, and the check mark shows whether the bar is visible.
        if (!m_pToolBar || !m_pToolBar->Bar())
            return FALSE;
        return HandleCommand(
            pCmdUI, [this] { m_pToolBar->Bar()->setVisible(m_pToolBar->Bar()->isHidden()); },
            [this](CCmdUI* ui) { ui->SetCheck(m_pToolBar->Bar()->isHidden() ? 0 : 1); });
    case ID_VIEW_STATUS_BAR:
        if (!m_pMessageBar || !m_pMessageBar->Bar())
            return FALSE;
        return HandleCommand(
            pCmdUI, [this] { m_pMessageBar->Bar()->setVisible(m_pMessageBar->Bar()->isHidden()); },
            [this](CCmdUI* ui) { ui->SetCheck(m_pMessageBar->Bar()->isHidden() ? 0 : 1); });
    default:
        return FALSE;
    }
}
