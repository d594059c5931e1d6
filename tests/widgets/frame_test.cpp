// The main window as the user first sees it: caption, parameter defaults,
// menus, keys, toolbar, status bar, which commands are offered, and the View
// menu's bars.

#include "pixel_checks.h"
#include "zarn_fixture.h"

#include "res/resource.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QPushButton>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Frame = ZarnFixture;

// toStdString gives UTF-8, which matches the UTF-8 literals used for captions and menu text.
std::string Text(const QString& s) { return s.toStdString(); }

// A menu as the window shows it: its title, then its items; "-" is a separator.
struct ShownMenu {
    std::string title;
    std::vector<std::string> items;
};

// The menus are read in bar order; a top-level entry with no submenu gives an empty item list.
std::vector<ShownMenu> MenusShown(QMainWindow* window)
{
    std::vector<ShownMenu> menus;
    for (QAction* top : window->menuBar()->actions()) {
        ShownMenu shown{Text(top->text()), {}};
        if (QMenu* menu = top->menu())
            for (QAction* item : menu->actions())
                shown.items.push_back(item->isSeparator() ? "-" : Text(item->text()));
        menus.push_back(shown);
    }
    return menus;
}

// The match includes the '&' mnemonic marker; the result is null when no title matches.
QMenu* MenuTitled(QMainWindow* window, const char* title)
{
    for (QAction* top : window->menuBar()->actions())
        if (top->text() == QString::fromUtf8(title))
            return top->menu();
    return nullptr;
}

// The match is on the item's full text, marker included; the result is null when none matches.
QAction* ItemTitled(QMenu* menu, const char* text)
{
    for (QAction* item : menu->actions())
        if (item->text() == QString::fromUtf8(text))
            return item;
    return nullptr;
}

// Lets queued layout and resize events run until the view has a size other
// than `before`.
bool WaitForClientSizeChange(QWidget* client, QSize before)
{
    // The result is false after 5000 ms with no change, so callers can fail instead of hanging.
    return QTest::qWaitFor([&] { return client->size() != before; }, 5000);
}

void BlackenCanvas(CZarnView* view)
{
    std::lock_guard lock(view->m_canvasLock);
    CBrush black(RGB(0, 0, 0));
    // The whole client rectangle is filled, so any white seen later must come from a canvas
    // rebuilt after a resize.
    view->m_dcMem.FillRect(&view->m_rcClient, &black);
}

} // namespace

TEST_F(Frame, StartsCaptionedZarnWithTheDefaultParameters)
{
    EXPECT_EQ(Text(m_frame->MainWindow()->windowTitle()), "Zarn");
    EXPECT_TRUE(m_frame->MainWindow()->isVisible());

    // The defaults in field order, as the program's documentation lists them.
    const double defaults[12] = {0.0, 1.0, 3.9, 10000.0, 0.5, 0.0, 1.0, 3.5, 3.94, 0.001, 1000.0, 0.5};
    int i = 0;
    for (const GraphParamField& field : GraphParamFields()) {
        // Each field entry carries a pointer to member, so `.*` reads that field from the current
        // parameters.
        EXPECT_EQ(g_curParams.*field.member, defaults[i]) << field.name;
        ++i;
    }
    // The field list must hold exactly twelve entries.
    EXPECT_EQ(i, 12);
}

TEST_F(Frame, MenuBarShowsTheMenusAndItemsInOrder)
{
    const std::vector<ShownMenu> expected = {
        {"ﾌｧｲﾙ(&F)", {"Zarnの終了(&X)"}},
        {"コマンド(&C)",
         {"N-Xグラフ'(&N)", "a-Xグラフ(&A)", "中断(&S)", "-", "パラメータ設定(&P)", "前の設定に戻る(&B)",
          "次の設定に進む(&F)"}},
        {"表示(&V)", {"再描画(&R)", "-", "ﾂｰﾙ ﾊﾞｰ(&T)", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"}},
        {"ﾍﾙﾌﾟ(&H)", {"ヘルプ(&H)", "ﾊﾞｰｼﾞｮﾝ情報 (&A)..."}},
    };
    const std::vector<ShownMenu> shown = MenusShown(m_frame->MainWindow());
    // The sizes are asserted first, so the indexing below stays in range.
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t m = 0; m < expected.size(); ++m) {
        EXPECT_EQ(shown[m].title, expected[m].title);
        EXPECT_EQ(shown[m].items, expected[m].items) << expected[m].title;
    }
}

TEST_F(Frame, ActionsCarryTheAcceleratorKeys)
{
    struct Case {
        UINT id;
        std::vector<const char*> keys;
    };
    const Case cases[] = {
        {ID_FILE_NEW, {"Ctrl+N"}},
        {ID_FILE_OPEN, {"Ctrl+O"}},
        {ID_FILE_SAVE, {"Ctrl+S"}},
        {ID_FILE_PRINT, {"Ctrl+P"}},
        {ID_EDIT_UNDO, {"Ctrl+Z", "Alt+Backspace"}},
        {ID_EDIT_CUT, {"Ctrl+X", "Shift+Del"}},
        {ID_EDIT_COPY, {"Ctrl+C", "Ctrl+Ins"}},
        {ID_EDIT_PASTE, {"Ctrl+V", "Shift+Ins"}},
        {ID_NEXT_PANE, {"F6"}},
        {ID_PREV_PANE, {"Shift+F6"}},
        {ID_PARAM_BACK, {"Alt+Left"}},
        {ID_PARAM_FORWARD, {"Alt+Right"}},
        // Nothing else has a key.
        {ID_GRAPH_NX, {}},
        {ID_GRAPH_AX, {}},
        {ID_GRAPH_STOP, {}},
        {ID_VIEW_REDRAW, {}},
        {ID_PARAM_SETTINGS, {}},
        {ID_HELP, {}},
    };
    for (const Case& c : cases) {
        QList<QKeySequence> expected;
        for (const char* key : c.keys)
            expected.append(QKeySequence::fromString(QString::fromLatin1(key), QKeySequence::PortableText));
        // List equality is ordered, so the first key listed must also come first on the action,
        // and an empty list means no key at all.
        EXPECT_EQ(m_frame->ActionFor(c.id)->shortcuts(), expected) << "command " << c.id;
    }
}

TEST_F(Frame, ToolbarHasSixButtonsInTwoGroupsWithTooltips)
{
    QToolBar* bar = m_frame->m_wndToolBar.Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(m_frame->MainWindow()->toolBarArea(bar), Qt::TopToolBarArea);
    // The icon size matches the button's icon size checked below.
    EXPECT_EQ(bar->iconSize(), QSize(25, 25));
    // It docks at any edge and floats.
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_TRUE(bar->isMovable());
    EXPECT_TRUE(bar->isFloatable());

    struct Button {
        UINT id;
        const char* tip; // 0 id: the separator
    };
    const Button expected[] = {
        {ID_GRAPH_NX, "N-Xグラフの実行"}, {ID_GRAPH_AX, "a-Xグラフの実行"}, {ID_GRAPH_STOP, "計算の停止"},
        {ID_VIEW_REDRAW, "再描画"},       {0, nullptr},                      {ID_PARAM_BACK, "前の設定に戻る"},
        {ID_PARAM_FORWARD, "次の設定に進む"},
    };
    const QList<QAction*> actions = bar->actions();
    // Seven entries, the separator included; asserted first so indexing cannot run past the end.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        QAction* action = actions[static_cast<qsizetype>(i)];
        if (expected[i].id == 0) {
            EXPECT_TRUE(action->isSeparator()) << "position " << i;
            continue;
        }
        // The toolbar must hold the same action object as the command, so both share one enabled
        // state.
        EXPECT_EQ(action, m_frame->ActionFor(expected[i].id)) << "position " << i;
        EXPECT_EQ(Text(action->toolTip()), expected[i].tip);
        EXPECT_EQ(Text(action->statusTip()), expected[i].tip); // the fly-by prompt
        EXPECT_FALSE(action->icon().isNull());
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        // Each button has a fixed size of 32 by 31, larger than its 25 by 25 icon.
        EXPECT_EQ(button->size(), QSize(32, 31)) << expected[i].tip;
        EXPECT_EQ(button->iconSize(), QSize(25, 25));
    }
}

TEST_F(Frame, StatusBarStartsReadyWithThreeEmptyNarrowPanes)
{
    CStatusBar& bar = m_frame->m_wndStatusBar;
    // Pane 0 holds messages; panes 1 to 3 are the narrow readouts.
    ASSERT_EQ(bar.PaneCount(), 4);
    EXPECT_TRUE(bar.Bar()->isVisible());
    EXPECT_EQ(bar.GetPaneText(0), "ﾚﾃﾞｨ");
    // The pattern matches whole object names only, so exactly four labels named pane0 to pane3
    // must exist.
    const QList<QLabel*> labels = bar.Bar()->findChildren<QLabel*>(QRegularExpression("^pane[0-3]$"));
    ASSERT_EQ(labels.size(), 4);
    for (int pane = 1; pane <= 3; ++pane) {
        EXPECT_EQ(bar.GetPaneText(pane), "") << "pane " << pane;
        auto* label = bar.Bar()->findChild<QLabel*>(QStringLiteral("pane%1").arg(pane));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        // contentsRect leaves out the frame, so 20 is the room inside the border.
        EXPECT_EQ(label->contentsRect().width(), 20) << "pane " << pane;
        EXPECT_NE(label->frameShape(), QFrame::NoFrame) << "pane " << pane; // sunken border
    }
    auto* message = bar.Bar()->findChild<QLabel*>(QStringLiteral("pane0"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->frameShape(), QFrame::NoFrame);
    // The message pane takes the room the readouts leave.
    EXPECT_GT(message->width(), bar.Bar()->width() / 2);
}

TEST_F(Frame, UpdatePassOffersOnlyWhatCanRunNow)
{
    struct Case {
        UINT id;
        bool enabled;
    };
    const Case cases[] = {
        {ID_GRAPH_NX, true},       {ID_GRAPH_AX, true},         {ID_PARAM_SETTINGS, true},
        {ID_GRAPH_STOP, false},    {ID_VIEW_REDRAW, false},     {ID_PARAM_BACK, false},
        {ID_PARAM_FORWARD, false}, {ID_EDIT_UNDO, false},       {ID_EDIT_CUT, false},
        {ID_EDIT_COPY, false},     {ID_EDIT_PASTE, false},      {ID_NEXT_PANE, false},
        {ID_PREV_PANE, false},     {ID_FILE_NEW, true},         {ID_FILE_OPEN, true},
        {ID_FILE_SAVE, true},      {ID_FILE_PRINT, true},       {ID_APP_EXIT, true},
        {ID_HELP, true},           {ID_APP_ABOUT, true},        {ID_VIEW_TOOLBAR, true},
        {ID_VIEW_STATUS_BAR, true},
    };
    // Only after an update pass do the action states reflect what can run now.
    m_frame->UpdateCommandUI();
    for (const Case& c : cases) {
        EXPECT_EQ(Enabled(c.id), c.enabled) << "command " << c.id;
        // The command's own answer and the action's enabled state must agree for every command.
        EXPECT_EQ(m_frame->ActionFor(c.id)->isEnabled(), c.enabled) << "command " << c.id;
    }
}

TEST_F(Frame, DisabledCommandsAreRefusedAndChangeNothing)
{
    // A mark on the window that only a repaint from the canvas would remove.
    {
        // Drawing straight to the window and not the canvas means only a repaint from the canvas
        // would clear this pixel.
        CClientDC dc(m_view);
        dc.SetPixel(10, 10, RGB(0, 0, 0));
    }
    // The stop flag is read before the commands so any change made by them can be seen.
    const BOOL stopBefore = m_view->m_bStop.load();
    for (UINT id : {ID_GRAPH_STOP, ID_VIEW_REDRAW, ID_PARAM_BACK, ID_PARAM_FORWARD, ID_EDIT_UNDO, ID_EDIT_COPY,
                    ID_NEXT_PANE, ID_PREV_PANE})
        EXPECT_FALSE(Send(id)) << "command " << id;
    // A redraw, had it been let through, would be waiting as a posted repaint.
    QCoreApplication::processEvents();
    m_view->UpdateWindow();
    EXPECT_EQ(m_view->m_bStop.load(), stopBefore);
    EXPECT_EQ(m_view->m_bRunning, FALSE);
    EXPECT_EQ(m_view->m_mode, GRAPH_NONE);
    // A still-black pixel shows no repaint reached the window.
    EXPECT_EQ(WindowPixels(m_view).pixel(10, 10), qRgb(0, 0, 0)) << "the window was repainted";
    const GraphParams defaults = kDefaultGraphParams;
    EXPECT_EQ(0, std::memcmp(&g_curParams, &defaults, sizeof defaults));
    EXPECT_EQ(Text(m_frame->MainWindow()->windowTitle()), "Zarn");
}

TEST_F(Frame, ViewMenuHidesAndShowsEachBarWithCheckMarkAndWhiteCanvas)
{
    struct Case {
        UINT id;
        QWidget* bar;
    };
    const Case cases[] = {
        {ID_VIEW_TOOLBAR, m_frame->m_wndToolBar.Bar()},
        {ID_VIEW_STATUS_BAR, m_frame->m_wndStatusBar.Bar()},
    };
    QWidget* client = m_view->Widget();
    for (const Case& c : cases) {
        QAction* item = m_frame->ActionFor(c.id);
        m_frame->UpdateCommandUI();
        // Both bars start visible, so each item starts checked.
        ASSERT_TRUE(item->isChecked()) << "command " << c.id;

        // Hiding and then showing leaves each bar as it started, so the second case begins from
        // the same layout.
        for (bool shown : {false, true}) {
            // Blackening before each toggle makes white pixels prove the canvas was rebuilt after
            // the resize.
            BlackenCanvas(m_view);
            const QSize before = client->size();
            item->trigger(); // as the menu item does
            EXPECT_EQ(c.bar->isVisible(), shown) << "command " << c.id;
            // The resize comes through the event loop, so the test waits for it before looking at
            // the canvas.
            ASSERT_TRUE(WaitForClientSizeChange(client, before)) << "command " << c.id;
            QCoreApplication::processEvents();
            m_view->UpdateWindow();
            m_frame->UpdateCommandUI();
            EXPECT_EQ(item->isChecked(), shown) << "command " << c.id;
            // The check state is read both from the action and from the command's update answer, 1
            // for shown and 0 for hidden.
            EXPECT_EQ(m_frame->QueryCommand(c.id).m_nCheck, shown ? 1 : 0);

            const QSize now = client->size();
            EXPECT_EQ(now.width(), before.width());
            // Hiding a bar gives the view more height while its width stays the same.
            EXPECT_EQ(now.height() > before.height(), !shown) << "command " << c.id;
            // The view's client rectangle must follow the widget's new size.
            EXPECT_EQ(m_view->m_rcClient.right, now.width());
            EXPECT_EQ(m_view->m_rcClient.bottom, now.height());
            const QImage canvas = m_view->CanvasSnapshot();
            EXPECT_EQ(canvas.size(), now);
            EXPECT_TRUE(AllPixels(canvas, qRgb(255, 255, 255))) << "command " << c.id;
            const QImage window = WindowPixels(m_view);
            EXPECT_EQ(window.size(), now);
            EXPECT_TRUE(AllPixels(window, qRgb(255, 255, 255))) << "command " << c.id;
        }
    }
}

TEST_F(Frame, MessagePaneShowsThePromptOfTheHighlightedMenuItem)
{
    struct Case {
        const char* menu;
        const char* item;
        const char* prompt;
    };
    const Case cases[] = {
        {"ﾌｧｲﾙ(&F)", "Zarnの終了(&X)", "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示"},
        {"コマンド(&C)", "N-Xグラフ'(&N)", "N-Xグラフの実行"},
        {"コマンド(&C)", "a-Xグラフ(&A)", "a-Xグラフの実行"},
        {"コマンド(&C)", "中断(&S)", "計算の停止"},
        {"コマンド(&C)", "パラメータ設定(&P)", ""},
        {"コマンド(&C)", "前の設定に戻る(&B)", "前の設定に戻る"},
        {"コマンド(&C)", "次の設定に進む(&F)", "次の設定に進む"},
        {"表示(&V)", "再描画(&R)", "再描画"},
        {"表示(&V)", "ﾂｰﾙ ﾊﾞｰ(&T)", "ﾂｰﾙ ﾊﾞｰの表示/非表示"},
        {"表示(&V)", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示"},
        {"ﾍﾙﾌﾟ(&H)", "ヘルプ(&H)", "ヘルプの表示"},
        {"ﾍﾙﾌﾟ(&H)", "ﾊﾞｰｼﾞｮﾝ情報 (&A)...", "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示"},
    };
    for (const Case& c : cases) {
        QMenu* menu = MenuTitled(m_frame->MainWindow(), c.menu);
        ASSERT_NE(menu, nullptr) << c.menu;
        QAction* item = ItemTitled(menu, c.item);
        ASSERT_NE(item, nullptr) << c.item;
        // Emitting the signal directly stands in for the pointer moving over the item.
        emit menu->hovered(item);
        EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(0), c.prompt) << c.item;
        // Closing the menu puts the ready message back.
        emit menu->aboutToHide();
        EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(0), "ﾚﾃﾞｨ") << c.item;
    }
}

TEST_F(Frame, MessagePaneShowsThePromptOfTheToolbarButtonUnderThePointer)
{
    QToolBar* bar = m_frame->m_wndToolBar.Bar();
    QWidget* button = bar->widgetForAction(m_frame->ActionFor(ID_GRAPH_AX));
    ASSERT_NE(button, nullptr);
    // Moving to the view first makes the pointer enter the button fresh, so it counts as an
    // arrival.
    QTest::mouseMove(m_view->Widget(), QPoint(300, 200));
    QTest::mouseMove(button, button->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_frame->m_wndStatusBar.GetPaneText(0) == "a-Xグラフの実行"; }, 5000))
        << m_frame->m_wndStatusBar.GetPaneText(0);
    // Leaving the button must restore the ready message.
    QTest::mouseMove(m_view->Widget(), QPoint(300, 200));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_frame->m_wndStatusBar.GetPaneText(0) == "ﾚﾃﾞｨ"; }, 5000))
        << m_frame->m_wndStatusBar.GetPaneText(0);
}

TEST_F(Frame, AboutBoxShowsNameAndVersionAndClosesEachWay)
{
    enum class Close { OkButton, Enter, Escape };
    for (Close how : {Close::OkButton, Close::Enter, Close::Escape}) {
        QObject context;
        bool seen = false;
        std::string caption;
        QStringList texts;
        bool hasIcon = false;
        bool closed = false;
        // A zero-delay shot runs inside the dialog's own event loop, since Send blocks until the
        // box closes; unlike WhenModalOpens it tries only once.
        QTimer::singleShot(0, &context, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // With no modal dialog yet, `seen` stays false and the assertion below fails.
            if (!box)
                return;
            seen = true;
            caption = Text(box->windowTitle());
            for (QLabel* label : box->findChildren<QLabel*>()) {
                // A label showing a picture counts as the icon; the others are kept only when they
                // hold text.
                if (!label->pixmap().isNull())
                    hasIcon = true;
                else if (!label->text().isEmpty())
                    texts.append(label->text());
            }
            auto* ok = box->findChild<QPushButton*>();
            if (how == Close::OkButton && ok)
                ok->click();
            else if (how == Close::Enter)
                QTest::keyClick(box, Qt::Key_Return);
            else if (how == Close::Escape)
                QTest::keyClick(box, Qt::Key_Escape);
            // Visibility is read just after the click or key press, so a box that ignored it
            // counts as not closed.
            closed = !box->isVisible();
            if (!closed)
                box->done(0); // did not close: end it so the test goes on
        });
        EXPECT_TRUE(Send(ID_APP_ABOUT));
        ASSERT_TRUE(seen);
        EXPECT_TRUE(closed) << "way " << static_cast<int>(how);
        EXPECT_EQ(caption, "ﾊﾞｰｼﾞｮﾝ情報(Zarn)");
        EXPECT_TRUE(hasIcon);
        EXPECT_TRUE(texts.contains(QStringLiteral("Zarn Version 1.0"))) << Text(texts.join('|'));
        // Three text labels: the version line and two lines about the program.
        EXPECT_EQ(texts.size(), 3) << Text(texts.join('|')); // the version and two lines about the program
    }
}
