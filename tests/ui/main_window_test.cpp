// The main window as the user meets it: caption, parameter defaults, menus,
// keys, toolbar, status bar, which commands are offered when, the View
// menu's bars, the message line, the readout and progress panes, the
// parameter and About dialogs, printing and exit.

#include "app_fixture.h"
#include "engine/model/graph_params.h"
#include "res/commands.h"
#include "ui/display_settings_dialog.h"
#include "ui/display_settings_store.h"
#include "ui/picture_printer.h"
#include "ui/template_dialog.h"

#include <QAbstractButton>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <cstring>
#include <vector>

namespace {

using MainWindowTest = AppFixture;

// The message pane's idle text in the Japanese interface (the English interface shows "Ready" in
// its place); tests expect pane 0 to return to it once a menu hides or the pointer leaves a
// button.
const char* const kReady = "ﾚﾃﾞｨ";

// A menu as the window shows it: its title, then its items; "-" is a separator.
struct ShownMenu {
    std::string title;
    std::vector<std::string> items;
};

// Walks each top-level action of the menu bar in order; a top action that has no menu still
// appears, with an empty item list. Texts keep their "&" mnemonic markers, so every expected title
// and item must include them, e.g. "ﾌｧｲﾙ(&F)".
std::vector<ShownMenu> menusShown(QMainWindow* window)
{
    std::vector<ShownMenu> menus;
    for (QAction* top : window->menuBar()->actions()) {
        ShownMenu shown{utf8(top->text()), {}};
        if (QMenu* menu = top->menu())
            for (QAction* item : menu->actions())
                shown.items.push_back(item->isSeparator() ? "-" : utf8(item->text()));
        menus.push_back(shown);
    }
    return menus;
}

// Matches the whole text, mnemonic marker included, so the View menu must be asked for as
// "表示(&V)", not "表示". The first match wins; nullptr when no title matches, which every caller
// checks with ASSERT_NE before using the menu.
QMenu* menuTitled(QMainWindow* window, const char* title)
{
    for (QAction* top : window->menuBar()->actions())
        if (top->text() == QString::fromUtf8(title))
            return top->menu();
    return nullptr;
}

// Searches only the menu's own actions, not those of its submenus, so the language entries are
// reached through the "言語 / &Language" action's menu. Returns nullptr when no item matches.
QAction* itemTitled(QMenu* menu, const char* title)
{
    for (QAction* item : menu->actions())
        if (item->text() == QString::fromUtf8(title))
            return item;
    return nullptr;
}

// Status-bar labels are found by object name "pane<index>": 0 is the message pane and 1 to 3 the
// X, N and a readouts, while 4 and 5 hold the λ and period texts. Returns nullptr when no label
// has that name.
QLabel* pane(QMainWindow* window, int index)
{
    return window->statusBar()->findChild<QLabel*>(QStringLiteral("pane%1").arg(index));
}

// A label that cannot be found gives "<no pane>" rather than a null dereference, so the comparison
// fails with a readable value in the test's output.
std::string paneText(QMainWindow* window, int index)
{
    QLabel* label = pane(window, index);
    return label ? utf8(label->text()) : "<no pane>";
}

// QImage::pixel returns the full QRgb, alpha included, and qRgb sets alpha to 255, so only opaque
// pixels of exactly that colour pass. An image with no pixels gives true, because neither loop
// runs.
bool allPixels(const QImage& image, QRgb color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != color)
                return false;
    return true;
}

// Byte-for-byte equality rather than operator==: each double must have the identical bit pattern,
// so 0.0 and -0.0 count as different here.
bool sameBits(const GraphParams& a, const GraphParams& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Takes a capture-less lambda as a function pointer, copies the defaults and applies the change,
// so that a const parameter set such as kEndless can be built in a single expression at namespace
// scope.
GraphParams withDefaults(void (*change)(GraphParams&))
{
    GraphParams p = kDefaultGraphParams;
    change(p);
    return p;
}

// An a-X run that takes hours: it goes until it is stopped.
const GraphParams kEndless = withDefaults([](GraphParams& p) { p.axNMax = 1e15; });

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Watches the widget from the moment of construction; paints that are already queued but not
    // yet delivered will still be counted, which is why callers flush events before creating one.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    // Public so that a test can set it back to 0 between phases, as the redraw check does after a
    // run.
    int count = 0;

protected:
    // Returning false lets every event, paints included, go on to the widget; the counter only
    // observes.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// A file that cannot be opened gives an empty array, so the PDF checks fail on startsWith instead
// of the test stopping at the open.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST_F(MainWindowTest, StartsCaptionedZarnWithTheDefaultParameters)
{
    EXPECT_EQ(utf8(m_window->windowTitle()), "Zarn");
    EXPECT_EQ(m_window->objectName(), QStringLiteral("mainframe"));
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_FALSE(m_window->windowIcon().isNull());

    // The defaults in field order, as the program's documentation lists them.
    const double defaults[12] = {0.0, 1.0, 3.9, 10000.0, 0.5, 0.0, 1.0, 3.5, 3.94, 0.001, 1000.0, 0.5};
    // i walks the defaults array in step with graphParamFields(), so the field list's order must
    // match the order of the array.
    int i = 0;
    for (const GraphParamField& field : graphParamFields()) {
        // field.member is a pointer to a double member of GraphParams; .* reads that field from
        // the current parameter set.
        EXPECT_EQ(m_app->state().params().*field.member, defaults[i]) << field.name;
        ++i;
    }
    // The loop must have visited exactly twelve fields, one for each entry of the defaults array.
    EXPECT_EQ(i, 12);
}

TEST(MainWindowAlone, FirstStartsAtTwoThirdsOfTheScreenInItsMiddle)
{
    ExplorerState state;
    MainWindow window(state);
    // The expected geometry is computed from the primary screen's available area, the same input
    // the window receives.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window.geometry(), MainWindow::initialGeometry(available));
    EXPECT_EQ(window.centralWidget(), window.plotWidget());
}

TEST(MainWindowAlone, InitialGeometryIsTwoThirdsOfTheAvailableAreaCentred)
{
    // Worked cases show both the size and the offset rounded down: 800 by 800 gives 800*2/3 =
    // 533.33, so 533, then (800-533)/2 = 133.5, so 133. 1280 by 1024 at x 1600 gives 853 by 682
    // and 1600+(1280-853)/2 = 1813, y (1024-682)/2 = 171. The area's own origin is added, so y 30
    // with height 1050 gives 30+(1050-700)/2 = 205.
    const struct {
        QRect available;
        QRect expected;
    } cases[] = {
        {QRect(0, 0, 1200, 900), QRect(200, 150, 800, 600)},
        {QRect(0, 0, 800, 800), QRect(133, 133, 533, 533)},
        {QRect(0, 30, 1920, 1050), QRect(320, 205, 1280, 700)},
        {QRect(1600, 0, 1280, 1024), QRect(1813, 171, 853, 682)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainWindow::initialGeometry(c.available), c.expected)
            << c.available.x() << "," << c.available.y() << " " << c.available.width() << "x" << c.available.height();
}

// What one session leaves and the next start takes up: the window's size and
// place, the toolbar's side and whether each bar shows.
TEST(MainWindowAlone, ClosingKeepsPlaceAndBarsForTheNextWindow)
{
    // Each case combines a geometry, a toolbar dock area and the two bars' visibility; every case
    // covers a different pairing of the two visibilities.
    const struct {
        QRect geometry;
        Qt::ToolBarArea toolBarArea;
        bool toolBarShown;
        bool statusBarShown;
    } cases[] = {
        {QRect(40, 50, 700, 500), Qt::LeftToolBarArea, true, false},
        {QRect(10, 20, 520, 610), Qt::TopToolBarArea, false, true},
        {QRect(90, 70, 600, 400), Qt::BottomToolBarArea, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toolBarArea);
        // Every case starts with nothing kept, so the second window can only have read what the
        // first one wrote when it closed.
        QSettings().clear();
        ExplorerState state;
        QRect closedAt;
        {
            MainWindow first(state);
            first.setGeometry(c.geometry);
            first.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
            // addToolBar with a toolbar the window already owns moves it to the requested dock
            // area.
            first.addToolBar(c.toolBarArea, first.toolBar());
            first.toolBar()->setVisible(c.toolBarShown);
            first.statusBar()->setVisible(c.statusBarShown);
            // Lets the layout settle after the move and the visibility changes before the geometry
            // that gets compared is read.
            QCoreApplication::processEvents();
            closedAt = first.geometry();
            ASSERT_TRUE(first.close());
        }
        // Moving the toolbar and hiding bars must not change the frame's geometry itself.
        EXPECT_EQ(closedAt, c.geometry);

        // Built with the same ExplorerState, so only the kept settings carry anything over from
        // the first window.
        MainWindow second(state);
        second.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
        QCoreApplication::processEvents();
        EXPECT_EQ(second.geometry(), closedAt);
        EXPECT_EQ(second.toolBarArea(second.toolBar()), c.toolBarArea);
        // isHidden tells whether the bar was explicitly hidden, independent of whether its parents
        // are shown.
        EXPECT_EQ(!second.toolBar()->isHidden(), c.toolBarShown);
        EXPECT_EQ(!second.statusBar()->isHidden(), c.statusBarShown);
        // The View menu's check marks must start in step with the bars that were restored.
        EXPECT_EQ(second.action(Command::ViewToolBar)->isChecked(), c.toolBarShown);
        EXPECT_EQ(second.action(Command::ViewStatusBar)->isChecked(), c.statusBarShown);
        // The restored size gets a fresh white canvas of the plot's size.
        const QImage canvas = second.plotWidget()->picture();
        EXPECT_EQ(canvas.size(), second.plotWidget()->size());
        EXPECT_TRUE(allPixels(canvas, qRgb(255, 255, 255)));
    }
}

TEST(MainWindowAlone, AKeptPlaceThatCannotBeReadGivesTheFirstStartsPlace)
{
    {
        QSettings settings;
        settings.clear();
        // Bytes that are not a saved window geometry; the window falls back to the first start's
        // geometry, computed just as initialGeometry computes it.
        settings.setValue(QStringLiteral("mainWindow/geometry"), QByteArray("not a window place"));
    }
    ExplorerState state;
    MainWindow window(state);
    EXPECT_EQ(window.geometry(), MainWindow::initialGeometry(QGuiApplication::primaryScreen()->availableGeometry()));
}

TEST_F(MainWindowTest, MenuBarShowsTheMenusAndItemsInOrder)
{
    // Exact Japanese texts and order, mnemonics included. Unlike the English test, which filters
    // out items it does not list, this comparison is exact, so the orbit panel's "軌道(&O)" must
    // stand in the View menu between the status bar item and the separator.
    const std::vector<ShownMenu> expected = {
        {"ﾌｧｲﾙ(&F)", {"名前を付けて保存(&A)...", "印刷(&P)...", "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", "-", "Zarnの終了(&X)"}},
        {"コマンド(&C)",
         {"N-Xグラフ'(&N)", "a-Xグラフ(&A)", "中断(&S)", "-", "パラメータ設定(&P)", "前の設定に戻る(&B)",
          "次の設定に進む(&F)"}},
        {"表示(&V)",
         {"再描画(&R)", "-", "ﾂｰﾙ ﾊﾞｰ(&T)", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "軌道(&O)", "-", "表示設定(&D)...", "言語 / &Language"}},
        {"ﾍﾙﾌﾟ(&H)", {"ヘルプ(&H)", "ﾊﾞｰｼﾞｮﾝ情報 (&A)..."}},
    };
    const std::vector<ShownMenu> shown = menusShown(m_window);
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t m = 0; m < expected.size(); ++m) {
        EXPECT_EQ(shown[m].title, expected[m].title);
        // The item lists must be equal in full: no extra items and no missing ones, separators
        // included.
        EXPECT_EQ(shown[m].items, expected[m].items) << expected[m].title;
    }
    // The language submenu: the two languages, each under its own name,
    // Japanese checked.
    QMenu* view = menuTitled(m_window, "表示(&V)");
    ASSERT_NE(view, nullptr);
    QAction* languages = itemTitled(view, "言語 / &Language");
    ASSERT_NE(languages, nullptr);
    ASSERT_NE(languages->menu(), nullptr);
    // The submenu holds only the two language actions, and they must be the very actions the
    // window uses for those commands.
    const QList<QAction*> items = languages->menu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(utf8(items[0]->text()), "日本語");
    EXPECT_EQ(utf8(items[1]->text()), "&English");
    EXPECT_EQ(items[0], m_window->action(Command::LanguageJapanese));
    EXPECT_EQ(items[1], m_window->action(Command::LanguageEnglish));
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[1]->isChecked());
}

// The File menu's items are the actions the keys trigger. A menu text holds
// no key of its own ("\tCtrl+S"): Qt would show it instead of the action's,
// so the key shown is the action's shortcut, which Qt puts beside the text.
TEST_F(MainWindowTest, FileMenuItemsAreTheKeysActionsAndShowTheirKeysOnce)
{
    const struct {
        const char* item;
        Command id;
        const char* key;  // "" for none
    } cases[] = {
        {"名前を付けて保存(&A)...", Command::FileSave, "Ctrl+S"},
        {"印刷(&P)...", Command::FilePrint, "Ctrl+P"},
        {"印刷ﾌﾟﾚﾋﾞｭｰ(&V)", Command::FilePrintPreview, ""},
        {"Zarnの終了(&X)", Command::AppExit, ""},
    };
    QMenu* file = menuTitled(m_window, "ﾌｧｲﾙ(&F)");
    ASSERT_NE(file, nullptr);
    // Each item must be the window's action itself, not a copy, so triggering it from the menu, a
    // key or a button runs the same code.
    for (const auto& c : cases) {
        QAction* item = itemTitled(file, c.item);
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(item, m_window->action(c.id)) << c.item;
        EXPECT_FALSE(item->text().contains(QLatin1Char('\t'))) << c.item;
        // PortableText gives "Ctrl+S" on every platform; an action without a shortcut gives the
        // empty string, which matches "".
        EXPECT_EQ(utf8(item->shortcut().toString(QKeySequence::PortableText)), c.key) << c.item;
    }
}

TEST_F(MainWindowTest, ActionsCarryTheAcceleratorKeys)
{
    struct Case {
        Command id;
        std::vector<const char*> keys;
    };
    // Order matters within each list: it is compared with shortcuts() as a QList, and its first
    // entry is the primary shortcut shown beside a menu item. The commands given an empty list
    // must have no key at all.
    const Case cases[] = {
        {Command::FileNew, {"Ctrl+N"}},
        {Command::FileOpen, {"Ctrl+O"}},
        {Command::FileSave, {"Ctrl+S"}},
        {Command::FilePrint, {"Ctrl+P"}},
        {Command::EditUndo, {"Ctrl+Z", "Alt+Backspace"}},
        {Command::EditCut, {"Ctrl+X", "Shift+Del"}},
        {Command::EditCopy, {"Ctrl+C", "Ctrl+Ins"}},
        {Command::EditPaste, {"Ctrl+V", "Shift+Ins"}},
        {Command::NextPane, {"F6"}},
        {Command::PrevPane, {"Shift+F6"}},
        {Command::ParamBack, {"Alt+Left"}},
        {Command::ParamForward, {"Alt+Right"}},
        // Nothing else has a key.
        {Command::GraphNx, {}},
        {Command::GraphAx, {}},
        {Command::GraphStop, {}},
        {Command::ViewRedraw, {}},
        {Command::ParamSettings, {}},
        {Command::Help, {}},
        {Command::FilePrintPreview, {}},
        {Command::FilePrintDirect, {}},
    };
    for (const Case& c : cases) {
        QList<QKeySequence> expected;
        for (const char* key : c.keys)
            expected.append(QKeySequence::fromString(QString::fromLatin1(key), QKeySequence::PortableText));
        QAction* command = m_window->action(c.id);
        ASSERT_NE(command, nullptr) << "command " << c.id;
        EXPECT_EQ(command->shortcuts(), expected) << "command " << c.id;
        // The window's own action: its keys work wherever the focus is.
        EXPECT_TRUE(m_window->actions().contains(command)) << "command " << c.id;
    }
}

TEST_F(MainWindowTest, ToolbarHasSixButtonsInTwoGroupsWithTooltips)
{
    // The toolbar is found by its object name "toolbar", and it must be the same object that
    // toolBar() returns.
    QToolBar* bar = m_window->findChild<QToolBar*>(QStringLiteral("toolbar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, m_window->toolBar());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(utf8(bar->windowTitle()), "ﾂｰﾙ ﾊﾞｰの表示/非表示");
    EXPECT_EQ(m_window->toolBarArea(bar), Qt::TopToolBarArea);
    // The icon size here is the 25 by 25 logical size; each button below must measure 32 by 31.
    EXPECT_EQ(bar->iconSize(), QSize(25, 25));
    // It docks at any edge and floats.
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_TRUE(bar->isMovable());
    EXPECT_TRUE(bar->isFloatable());

    struct Button {
        Command id;
        const char* tip;  // nullptr: the separator
    };
    // Seven actions for six buttons: the FileNew entry only marks the separator's position, since
    // a null tip sends the loop to the separator check before its id is used.
    const Button expected[] = {
        {Command::GraphNx, "N-Xグラフの実行"},
        {Command::GraphAx, "a-Xグラフの実行"},
        {Command::GraphStop, "計算の停止"},
        {Command::ViewRedraw, "再描画"},
        {Command::FileNew, nullptr},
        {Command::ParamBack, "前の設定に戻る"},
        {Command::ParamForward, "次の設定に進む"},
    };
    const QList<QAction*> actions = bar->actions();
    // The count includes the separator, so an extra or dropped button fails here before the loop
    // indexes actions.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        QAction* action = actions[static_cast<qsizetype>(i)];
        if (!expected[i].tip) {
            EXPECT_TRUE(action->isSeparator()) << "position " << i;
            continue;
        }
        EXPECT_EQ(action, m_window->action(expected[i].id)) << "position " << i;
        EXPECT_EQ(utf8(action->toolTip()), expected[i].tip);
        // The status tip equals the tooltip, and the message pane shows it while the pointer is
        // over the button.
        EXPECT_EQ(utf8(action->statusTip()), expected[i].tip);  // the fly-by prompt
        // The picture at its size and at twice its size for dense screens.
        const QList<QSize> sizes = action->icon().availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(25, 25))) << expected[i].tip;
        EXPECT_TRUE(sizes.contains(QSize(50, 50))) << expected[i].tip;
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        // Every button gets the same fixed size, so the bar does not change width with icon or
        // style.
        EXPECT_EQ(button->size(), QSize(32, 31)) << expected[i].tip;
        EXPECT_EQ(button->iconSize(), QSize(25, 25));
    }
}

TEST_F(MainWindowTest, StatusBarStartsReadyWithThreeEmptyNarrowPanes)
{
    // Found by its object name "statusbar"; its size grip must be on.
    QStatusBar* bar = m_window->findChild<QStatusBar*>(QStringLiteral("statusbar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, m_window->statusBar());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isSizeGripEnabled());
    EXPECT_EQ(paneText(m_window, 0), kReady);
    // The pattern matches pane0 to pane3 only, leaving out pane4 and pane5 (the λ and period
    // panes), which need not exist at start.
    const QList<QLabel*> labels = bar->findChildren<QLabel*>(QRegularExpression("^pane[0-3]$"));
    ASSERT_EQ(labels.size(), 4);
    for (int index = 1; index <= 3; ++index) {
        QLabel* label = pane(m_window, index);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(paneText(m_window, index), "") << "pane " << index;
        EXPECT_TRUE(label->isVisible());
        // Empty readout panes keep a content width of 20 pixels rather than collapsing to nothing.
        EXPECT_EQ(label->contentsRect().width(), 20) << "pane " << index;
        EXPECT_NE(label->frameShape(), QFrame::NoFrame) << "pane " << index;  // sunken border
    }
    QLabel* message = pane(m_window, 0);
    // Only the message pane is drawn without a frame; the three readouts have a border.
    EXPECT_EQ(message->frameShape(), QFrame::NoFrame);
    // The message pane takes the room the readouts leave.
    EXPECT_GT(message->width(), bar->width() / 2);
    // The progress pane waits hidden for a run.
    QLabel* progress = bar->findChild<QLabel*>(QStringLiteral("runProgress"));
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible());
}

TEST_F(MainWindowTest, OffersOnlyWhatCanRunNow)
{
    struct Case {
        Command id;
        bool enabled;
    };
    // At start, without any run or history, only the two graphs, the parameters and the file, help
    // and bar commands are offered; edit, pane switching, stop, redraw, back and forward are not.
    const Case cases[] = {
        {Command::GraphNx, true},         {Command::GraphAx, true},     {Command::ParamSettings, true},
        {Command::GraphStop, false},      {Command::ViewRedraw, false}, {Command::ParamBack, false},
        {Command::ParamForward, false},   {Command::EditUndo, false},   {Command::EditCut, false},
        {Command::EditCopy, false},       {Command::EditPaste, false},  {Command::NextPane, false},
        {Command::PrevPane, false},       {Command::FileNew, true},     {Command::FileOpen, true},
        {Command::FileSave, true},        {Command::FilePrint, true},   {Command::FilePrintPreview, true},
        {Command::FilePrintDirect, true}, {Command::AppExit, true},     {Command::Help, true},
        {Command::AppAbout, true},        {Command::ViewToolBar, true}, {Command::ViewStatusBar, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(enabled(c.id), c.enabled) << "command " << c.id;
}

// The run and history commands follow the runs and the history as they
// change, without anyone asking: a run that starts, one that ends, back and
// forward.
TEST_F(MainWindowTest, RunAndHistoryCommandsFollowTheirState)
{
    const GraphParams quick = kDefaultGraphParams;
    // One step of the scenario; act returns false when the command was refused, which stops the
    // test at that step.
    struct Step {
        const char* what;
        std::function<bool()> act;
        // N-X, a-X, stop, redraw, back, forward
        bool offered[6];
        // The parameter set the state must hold after the step. Traced through the table: the
        // first Back leaves it at quick with Forward still not offered, the second reaches
        // kEndless and offers only Forward, and Forward returns to quick.
        const GraphParams* current;
    };
    const Step steps[] = {
        {"an endless run starts",
         [&] {
             m_app->state().setParams(kEndless);
             return send(Command::GraphAx);
         },
         {false, false, true, false, true, false},
         &kEndless},
        {"it is stopped",
         [&] { return send(Command::GraphStop) && waitForRunEnd(); },
         {true, true, false, true, true, false},
         &kEndless},
        {"a second run ends",
         [&] {
             m_app->state().setParams(quick);
             return runToEnd(Command::GraphNx);
         },
         {true, true, false, true, true, false},
         &quick},
        {"back once", [&] { return send(Command::ParamBack); }, {true, true, false, true, true, false}, &quick},
        {"back again", [&] { return send(Command::ParamBack); }, {true, true, false, true, false, true}, &kEndless},
        {"forward", [&] { return send(Command::ParamForward); }, {true, true, false, true, true, false}, &quick},
    };
    // In the same order as the offered columns, which the inner loop indexes together.
    const Command ids[6] = {Command::GraphNx,    Command::GraphAx,   Command::GraphStop,
                            Command::ViewRedraw, Command::ParamBack, Command::ParamForward};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.act());
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(enabled(ids[i]), step.offered[i]) << "command " << ids[i];
        // Compared bit for bit with the step's set, not by value.
        EXPECT_TRUE(sameBits(m_app->state().params(), *step.current));
    }
}

TEST_F(MainWindowTest, DisabledCommandsAreRefusedAndChangeNothing)
{
    // Flushes paints left from showing the window, so the counter created next sees only what the
    // refused commands would cause.
    QCoreApplication::processEvents();
    PaintCounter paints(m_plot);
    for (Command id : {Command::GraphStop, Command::ViewRedraw, Command::ParamBack, Command::ParamForward,
                       Command::EditUndo, Command::EditCopy, Command::NextPane, Command::PrevPane})
        m_window->action(id)->trigger();  // as its menu item, button or key would
    // A redraw, had it been let through, would be waiting as a repaint.
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 0) << "the plot was repainted";
    EXPECT_FALSE(m_plot->isRunning());
    EXPECT_EQ(m_plot->graphKind(), GraphKind::None);
    // A refused Back or Forward must not add to or move through the history, which stays empty.
    EXPECT_EQ(m_app->state().history().size(), 0);
    EXPECT_TRUE(sameBits(m_app->state().params(), kDefaultGraphParams));
    EXPECT_EQ(utf8(m_window->windowTitle()), "Zarn");

    // Once a graph ran, the same redraw is let through and repaints.
    ASSERT_TRUE(runToEnd(Command::GraphNx));
    QCoreApplication::processEvents();
    // Paints from the run and its final update are discarded, so only the redraw's paint counts.
    paints.count = 0;
    m_window->action(Command::ViewRedraw)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }, 5000));
}

TEST_F(MainWindowTest, ViewMenuHidesAndShowsEachBarWithCheckMarkAndWhiteCanvas)
{
    struct Case {
        Command id;
        QWidget* bar;
    };
    const Case cases[] = {
        {Command::ViewToolBar, m_window->toolBar()},
        {Command::ViewStatusBar, m_window->statusBar()},
    };
    for (const Case& c : cases) {
        QAction* item = m_window->action(c.id);
        ASSERT_TRUE(item->isCheckable()) << "command " << c.id;
        ASSERT_TRUE(item->isChecked()) << "command " << c.id;

        // The bar starts shown, so the first trigger hides it and the second shows it again; each
        // pass first draws a graph so that the canvas is not white.
        for (bool shown : {false, true}) {
            // A picture on the canvas, which the resize must wipe.
            ASSERT_TRUE(runToEnd(Command::GraphNx));
            ASSERT_FALSE(allPixels(m_plot->picture(), qRgb(255, 255, 255)));
            const QSize before = m_plot->size();
            item->trigger();  // as the menu item does
            EXPECT_EQ(c.bar->isVisible(), shown) << "command " << c.id;
            EXPECT_EQ(item->isChecked(), shown) << "command " << c.id;
            // The plot's new size arrives through a deferred layout, so the test waits for it
            // before checking.
            ASSERT_TRUE(QTest::qWaitFor([&] { return m_plot->size() != before; }, 5000)) << "command " << c.id;
            QCoreApplication::processEvents();

            const QSize now = m_plot->size();
            EXPECT_EQ(now.width(), before.width());
            // Hiding a bar gives its room to the plot, making the plot taller; showing it makes
            // the plot shorter again. The width never changes.
            EXPECT_EQ(now.height() > before.height(), !shown) << "command " << c.id;
            const QImage canvas = m_plot->picture();
            EXPECT_EQ(canvas.size(), now);
            // After any resize the canvas starts white again, and the grab below checks the same
            // on screen.
            EXPECT_TRUE(allPixels(canvas, qRgb(255, 255, 255))) << "command " << c.id;
            // Converted to RGB32 so that every pixel carries alpha 255 and can compare equal to
            // qRgb(255, 255, 255).
            const QImage screen = m_plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(screen.size(), now);
            EXPECT_TRUE(allPixels(screen, qRgb(255, 255, 255))) << "command " << c.id;
        }
    }
}

// The toolbar also hides from its own context menu; the View menu's check
// mark goes with it.
TEST_F(MainWindowTest, ToolbarCheckMarkFollowsTheToolbarHiddenAnotherWay)
{
    QAction* item = m_window->action(Command::ViewToolBar);
    for (bool shown : {false, true}) {
        // The toolbar's own toggle action, the one its context menu uses, not
        // Command::ViewToolBar; the first trigger hides the toolbar.
        m_window->toolBar()->toggleViewAction()->trigger();
        EXPECT_EQ(m_window->toolBar()->isVisible(), shown);
        EXPECT_EQ(item->isChecked(), shown);
    }
}

TEST_F(MainWindowTest, MessagePaneShowsThePromptOfTheHighlightedMenuItem)
{
    struct Case {
        const char* menu;
        const char* item;
        const char* prompt;
    };
    // The parameter settings item has an empty prompt, so while it is highlighted the pane shows
    // "" rather than the idle text.
    const Case cases[] = {
        {"ﾌｧｲﾙ(&F)", "名前を付けて保存(&A)...", "表示中の図をPNGﾌｧｲﾙに保存"},
        {"ﾌｧｲﾙ(&F)", "印刷(&P)...", "表示中の図を印刷"},
        {"ﾌｧｲﾙ(&F)", "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", "印刷結果の確認"},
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
        QMenu* menu = menuTitled(m_window, c.menu);
        ASSERT_NE(menu, nullptr) << c.menu;
        QAction* item = itemTitled(menu, c.item);
        ASSERT_NE(item, nullptr) << c.item;
        // Emits hovered as the open menu would, without opening it; aboutToHide then brings back
        // the idle text.
        emit menu->hovered(item);
        EXPECT_EQ(paneText(m_window, 0), c.prompt) << c.item;
        emit menu->aboutToHide();
        EXPECT_EQ(paneText(m_window, 0), kReady) << c.item;
    }
}

// An open menu sends status tips of its own; they must not overwrite the
// highlighted item's prompt, least of all an empty one with the idle text.
TEST_F(MainWindowTest, StatusTipsWhileAMenuIsOpenLeaveThePromptAlone)
{
    QMenu* menu = menuTitled(m_window, "コマンド(&C)");
    ASSERT_NE(menu, nullptr);
    // The menu must really be open as the active popup for the test to stand for a status tip that
    // arrives during a menu.
    menu->popup(m_window->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu; }, 5000));
    emit menu->hovered(itemTitled(menu, "パラメータ設定(&P)"));
    QStatusTipEvent tip(QStringLiteral("a tip"));
    QCoreApplication::sendEvent(m_window, &tip);
    // Neither the foreign tip nor the idle text replaces the empty prompt of the highlighted
    // parameter settings item.
    EXPECT_EQ(paneText(m_window, 0), "");
    menu->close();
    EXPECT_EQ(paneText(m_window, 0), kReady);
    // Nothing must have gone to Qt's own temporary message.
    EXPECT_TRUE(m_window->statusBar()->currentMessage().isEmpty());
}

TEST_F(MainWindowTest, MessagePaneShowsThePromptOfTheToolbarButtonUnderThePointer)
{
    QToolBar* bar = m_window->toolBar();
    QWidget* button = bar->widgetForAction(m_window->action(Command::GraphAx));
    ASSERT_NE(button, nullptr);
    // Starting over the plot makes the next move a real entry into the button, which is what
    // produces its status tip.
    QTest::mouseMove(m_plot, QPoint(300, 200));
    QTest::mouseMove(button, button->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return paneText(m_window, 0) == "a-Xグラフの実行"; }, 5000))
        << paneText(m_window, 0);
    // Qt's own temporary message would cover the readout panes.
    EXPECT_TRUE(m_window->statusBar()->currentMessage().isEmpty());
    // Leaving the button for the plot brings the idle text back.
    QTest::mouseMove(m_plot, QPoint(300, 200));
    EXPECT_TRUE(QTest::qWaitFor([&] { return paneText(m_window, 0) == kReady; }, 5000)) << paneText(m_window, 0);
}

// Every readout gives each pane the width of its text, so the panes grow
// and shrink with their texts.
TEST_F(MainWindowTest, ReadoutPanesShowThePointersValuesAndFitTheirTexts)
{
    // A finished N-X graph is needed before the pointer's position gives values.
    ASSERT_TRUE(runToEnd(Command::GraphNx));
    QTest::mouseMove(m_plot, QPoint(m_plot->width() / 2, m_plot->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return paneText(m_window, 1).rfind("X ", 0) == 0; }, 5000))
        << paneText(m_window, 1);
    EXPECT_EQ(paneText(m_window, 2).rfind("N ", 0), 0u) << paneText(m_window, 2);
    // The a pane shows the default a of 3.9 with six decimals, "a 3.900000".
    EXPECT_EQ(paneText(m_window, 3), "a 3.900000");

    const std::vector<std::string> readouts[] = {
        {"X 0.000", "N 0", "a 3.900000"},
        {"X 1.000", "N 10000", "a 3.900000"},
        {"X 0.5", "N 1", "a 3.5000"},
    };
    std::vector<int> nWidths;
    for (const auto& texts : readouts) {
        // Emits the plot's signal directly with fixed texts, so the pane widths can be measured
        // for known strings.
        emit m_plot->readoutChanged(QString::fromStdString(texts[0]), QString::fromStdString(texts[1]),
                                    QString::fromStdString(texts[2]));
        QCoreApplication::processEvents();
        for (int index = 1; index <= 3; ++index) {
            QLabel* label = pane(m_window, index);
            EXPECT_EQ(utf8(label->text()), texts[index - 1]);
            const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
            // The content width equals the text's advance in the label's font, with no minimum, so
            // "N 0" gives a narrower pane than "N 10000".
            EXPECT_EQ(label->contentsRect().width(), textWidth) << texts[index - 1];
        }
        // The outer width, frame included, is kept for comparing the panes across the three
        // readouts.
        nWidths.push_back(pane(m_window, 2)->width());
    }
    EXPECT_LT(nWidths[0], nWidths[1]) << "\"N 0\" is narrower than \"N 10000\"";
    EXPECT_GT(nWidths[1], nWidths[2]) << "\"N 10000\" is wider than \"N 1\"";
}

TEST_F(MainWindowTest, ProgressShowsWhileRunningAndHidesAfterwards)
{
    // Readout texts set before the run; they must still be there after the run stops.
    emit m_plot->readoutChanged(QStringLiteral("X 0.500"), QStringLiteral("N 12"), QStringLiteral("a 3.6000"));
    QLabel* progress = m_window->statusBar()->findChild<QLabel*>(QStringLiteral("runProgress"));
    ASSERT_NE(progress, nullptr);

    m_app->state().setParams(kEndless);
    ASSERT_TRUE(send(Command::GraphAx));
    // A generous wait, since the progress pane appears only once the run reports progress.
    EXPECT_TRUE(QTest::qWaitFor([&] { return progress->isVisible(); }, 20000));
    EXPECT_TRUE(progress->text().endsWith(QLatin1Char('%'))) << utf8(progress->text());
    ASSERT_TRUE(send(Command::GraphStop));
    ASSERT_TRUE(waitForRunEnd());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(paneText(m_window, 1), "X 0.500");
    EXPECT_EQ(paneText(m_window, 2), "N 12");
    EXPECT_EQ(paneText(m_window, 3), "a 3.6000");

    // Thousandths as a percentage with one decimal.
    const struct {
        int permille;
        const char* shown;
    } cases[] = {{0, "0.0%"}, {5, "0.5%"}, {123, "12.3%"}, {999, "99.9%"}, {1000, "100.0%"}};
    for (const auto& c : cases) {
        emit m_plot->progressChanged(c.permille);
        EXPECT_TRUE(progress->isVisible()) << c.permille;
        EXPECT_EQ(utf8(progress->text()), c.shown);
        // A progress update must leave the N readout pane alone.
        EXPECT_EQ(paneText(m_window, 2), "N 12");
    }
    // A negative value hides the progress pane.
    emit m_plot->progressChanged(-1);
    EXPECT_FALSE(progress->isVisible());
}

// The dialog opens on the current set; OK stores what it reads, Cancel
// leaves the set alone.
TEST_F(MainWindowTest, ParameterSettingsEditTheCurrentSetOnOkOnly)
{
    const GraphParams start = withDefaults([](GraphParams& p) { p.nxA = 3.25; });
    m_app->state().setParams(start);
    struct Case {
        const char* typed;
        bool ok;
        double nxAAfter;
    };
    // The OK case runs first and stores 3.7; the second case types 3.1 and cancels, so 3.7 must
    // remain.
    const Case cases[] = {{"3.7", true, 3.7}, {"3.1", false, 3.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The dialog must open showing the current value: 3.25 in the first case, 3.7 in the
        // second.
        const double before = m_app->state().params().nxA;
        QObject context;
        QString shown;
        bool opened = false;
        // Runs the callback on the parameter dialog once it is open as a modal, while send below
        // is still waiting for it to close.
        whenModalOpens<TemplateDialog>(&context, [&](TemplateDialog* dialog) {
            opened = true;
            auto* field = qobject_cast<QLineEdit*>(dialog->control("nxA"));
            auto* ok = qobject_cast<QPushButton*>(dialog->control("ok"));
            // Without these controls the dialog is dismissed so that send returns; shown then
            // stays empty, and the value check below fails.
            if (!field || !ok) {
                dialog->reject();
                return;
            }
            shown = field->text();
            field->setText(QString::fromUtf8(c.typed));
            if (c.ok)
                ok->click();
            else
                dialog->reject();
            if (dialog->isVisible())  // it refused the values: do not hang
                dialog->reject();
        });
        ASSERT_TRUE(send(Command::ParamSettings));
        ASSERT_TRUE(opened);
        // The field's text read back as a number must equal the value that was in force before the
        // dialog opened.
        EXPECT_EQ(shown.toDouble(), before);
        GraphParams expected = start;
        expected.nxA = c.nxAAfter;
        EXPECT_TRUE(sameBits(m_app->state().params(), expected)) << m_app->state().params().nxA;
    }
}

// The display settings go to the plot for its next run on OK and are kept at
// once, so that the next start has them; Cancel changes nothing. The dialog
// is open during a run as well: the running graph keeps its own copy.
TEST_F(MainWindowTest, DisplaySettingsGoToThePlotOnOkAndAreKeptAtOnce)
{
    // Removes any kept display group, so the Cancel case can expect the default settings.
    QSettings().remove(QStringLiteral("display"));
    // The values the callback's typing and two clicks produce from the defaults: skip 500, density
    // shading, λ on.
    const DisplaySettings chosen{500, Shading::Density, true};
    const struct {
        bool ok;
        DisplaySettings after;
    } cases[] = {{false, {}}, {true, chosen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ok);
        QObject context;
        bool opened = false;
        whenModalOpens<DisplaySettingsDialog>(&context, [&](DisplaySettingsDialog* dialog) {
            opened = true;
            auto* field = qobject_cast<QLineEdit*>(dialog->control("skip"));
            auto* density = qobject_cast<QAbstractButton*>(dialog->control("density"));
            auto* lyapunov = qobject_cast<QAbstractButton*>(dialog->control("lyapunov"));
            auto* ok = qobject_cast<QPushButton*>(dialog->control("ok"));
            if (!field || !density || !lyapunov || !ok) {
                dialog->reject();
                return;
            }
            field->setText(QStringLiteral("500"));
            density->click();
            lyapunov->click();
            if (c.ok)
                ok->click();
            if (dialog->isVisible())
                dialog->reject();
        });
        EXPECT_TRUE(m_window->action(Command::ViewDisplaySettings)->isEnabled());
        ASSERT_TRUE(send(Command::ViewDisplaySettings));
        ASSERT_TRUE(opened);
        EXPECT_EQ(m_plot->displaySettings(), c.after);
        // The settings are kept the moment OK is pressed, not only when the window closes.
        EXPECT_EQ(loadDisplaySettings(QSettings()), c.after);
    }
    // A fresh window on a new state reads the kept settings, so its plot starts with the chosen
    // values.
    ExplorerState state;
    MainWindow next(state);
    EXPECT_EQ(next.plotWidget()->displaySettings(), chosen);
    // Removed again, so that later tests start from the default display settings.
    QSettings().remove(QStringLiteral("display"));
}

TEST_F(MainWindowTest, AboutBoxShowsNameAndVersionAndClosesEachWay)
{
    enum class Close { OkButton, Enter, Escape };
    for (Close how : {Close::OkButton, Close::Enter, Close::Escape}) {
        QObject context;
        bool seen = false;
        std::string caption;
        QStringList texts;
        bool hasIcon = false;
        bool closed = false;
        // A zero-delay timer fires once the About box's modal loop runs, so the callback sees the
        // box as the active modal widget.
        QTimer::singleShot(0, &context, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            caption = utf8(box->windowTitle());
            for (QLabel* label : box->findChildren<QLabel*>()) {
                // A label holding a pixmap counts as the icon; every other label with text is
                // collected.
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
            // Read right after the click or key, so the box must close synchronously on each of
            // the three ways.
            closed = !box->isVisible();
            if (!closed)
                box->done(0);  // did not close: end it so the test goes on
        });
        EXPECT_TRUE(send(Command::AppAbout));
        ASSERT_TRUE(seen);
        EXPECT_TRUE(closed) << "way " << static_cast<int>(how);
        EXPECT_EQ(caption, "ﾊﾞｰｼﾞｮﾝ情報(Zarn)");
        EXPECT_TRUE(hasIcon);
        EXPECT_TRUE(texts.contains(QStringLiteral("Zarn Version 1.0"))) << utf8(texts.join('|'));
        EXPECT_EQ(texts.size(), 3) << utf8(texts.join('|'));  // the version and two lines about the program
    }
}

// ----------------------------------------------------------------- printing

// The page's one picture is the canvas, every pixel of it, stored without
// loss; a page printed during a run stays blank.
TEST_F(MainWindowTest, PrintingToAPdfFileWritesOnePageHoldingThePictureUnlessARunIsActive)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(runToEnd(Command::GraphNx));
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "idle");
        // The upper-case ".PDF" suffix still has to yield a PDF file, which the check on "%PDF-"
        // below confirms.
        const QString path = dir.filePath(running ? QStringLiteral("running.PDF") : QStringLiteral("idle.pdf"));
        if (running) {
            m_app->state().setParams(kEndless);
            ASSERT_TRUE(send(Command::GraphAx));
        }
        QObject context;
        SeenMessage message;
        // Any message box that printing opens is recorded and closed, and then must not have been
        // shown at all.
        recordAndCloseMessageBox(&context, message);
        EXPECT_TRUE(m_window->printTo(path));
        if (running) {
            // Stopped only after printing, so the page was made while the run was active.
            send(Command::GraphStop);
            ASSERT_TRUE(waitForRunEnd());
        }
        EXPECT_FALSE(message.shown) << message.text;
        const QByteArray pdf = fileBytes(path);
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        // Counts page objects in both spellings of the whitespace that follows them; "/Type
        // /Pages" matches neither pattern.
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1) << "one page";
        // A 640 by 480 image appears only when printing while idle; a page printed during a run
        // holds no picture.
        EXPECT_EQ(pdf.contains("/Width 640"), !running);
        EXPECT_EQ(pdf.contains("/Height 480"), !running);
        // Lossless: JPEG artefacts would smear the single-pixel points.
        EXPECT_FALSE(pdf.contains("/DCTDecode"));
    }
}

// Where the picture lands on the page: as large as the printable area lets
// it be with its shape kept, centred across, at the top of the area.
TEST(PictureOnPage, FillsThePrintableAreaKeepingItsShapeCentredAtTheTop)
{
    const struct {
        QSize picture;
        QRect printable;
        QRect expected;
    } cases[] = {
        // wider than the area: the full width, at the top
        {QSize(640, 480), QRect(0, 0, 4800, 6800), QRect(0, 0, 4800, 3600)},
        // taller than the area's shape: the full height, centred across
        {QSize(400, 800), QRect(0, 0, 1000, 1000), QRect(250, 0, 500, 1000)},
        // the same shape: the whole area
        {QSize(300, 200), QRect(0, 0, 900, 600), QRect(0, 0, 900, 600)},
        // smaller than the area: scaled up, not left small in a corner
        {QSize(10, 10), QRect(0, 0, 300, 500), QRect(0, 0, 300, 300)},
        // the area's own corner is kept
        {QSize(100, 100), QRect(20, 30, 400, 200), QRect(120, 30, 200, 200)},
        // an odd spare width puts the extra dot on the right
        {QSize(2, 1), QRect(0, 0, 5, 1), QRect(1, 0, 2, 1)},
        // a height that does not divide evenly is rounded down, never past the area
        {QSize(3, 1), QRect(0, 0, 10, 10), QRect(0, 0, 10, 3)},
        // nothing to place
        {QSize(0, 0), QRect(0, 0, 100, 100), QRect()},
        {QSize(100, 100), QRect(), QRect()},
    };
    for (const auto& c : cases) {
        // The scale is the smaller of the two ratios. For 640 by 480 in 4800 by 6800: min(7.5,
        // 14.17) = 7.5, giving 4800 by 3600 at the top. For 100 by 100 in (20, 30, 400, 200):
        // scale 2, x = 20+(400-200)/2 = 120. For 3 by 1 in 10 by 10: the height 3.33 is rounded
        // down to 3.
        const QRect r = PicturePrinter::pictureRectOnPage(c.picture, c.printable);
        EXPECT_EQ(r, c.expected) << c.picture.width() << "x" << c.picture.height() << " in " << c.printable.width()
                                 << "x" << c.printable.height() << ": got " << r.x() << "," << r.y() << " " << r.width()
                                 << "x" << r.height();
        if (!r.isEmpty()) {
            // A placed picture must always lie inside the printable area.
            EXPECT_TRUE(c.printable.contains(r));
        }
    }
}

TEST_F(MainWindowTest, PrintingToAPrinterThatIsNotThereSaysSo)
{
    QObject context;
    SeenMessage message;
    recordAndCloseMessageBox(&context, message);
    // A printer name that does not exist makes printTo return false and show a warning box titled
    // Zarn.
    EXPECT_FALSE(m_window->printTo(QStringLiteral("zarn-test-no-such-printer")));
    EXPECT_TRUE(message.shown);
    EXPECT_EQ(message.title, "Zarn");
    EXPECT_EQ(message.icon, QMessageBox::Warning);
    EXPECT_EQ(message.text, "印刷できませんでした。ﾌﾟﾘﾝﾀの設定を確かめてください。");
}

TEST_F(MainWindowTest, PrintDialogCancelledPrintsNothingAndSaysNothing)
{
    QObject context;
    bool shown = false;
    SeenMessage message;
    // Rejects the print dialog as a user's Cancel would; no message may follow.
    whenModalOpens<QPrintDialog>(&context, [&](QPrintDialog* dialog) {
        shown = true;
        dialog->reject();
    });
    recordAndCloseMessageBox(&context, message);
    EXPECT_TRUE(send(Command::FilePrint));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(message.shown) << message.text;
}

TEST_F(MainWindowTest, PrintPreviewShowsOnePage)
{
    QObject context;
    bool seen = false;
    int pages = -1;
    whenModalOpens<QPrintPreviewDialog>(&context, [&](QPrintPreviewDialog* preview) {
        seen = true;
        EXPECT_EQ(preview->objectName(), QStringLiteral("printPreview"));
        // If the preview has no page widget, pages stays at -1 and the check for one page fails.
        if (auto* pageView = preview->findChild<QPrintPreviewWidget*>())
            pages = pageView->pageCount();
        preview->reject();
    });
    EXPECT_TRUE(send(Command::FilePrintPreview));
    EXPECT_TRUE(seen);
    EXPECT_EQ(pages, 1);
}

// --------------------------------------------------------------------- exit

TEST_F(MainWindowTest, ExitClosesTheWindowAndStopsARun)
{
    m_app->state().setParams(kEndless);
    ASSERT_TRUE(send(Command::GraphAx));
    // Exit during an endless run hides the window at once, and the run then ends without being
    // stopped separately.
    ASSERT_TRUE(send(Command::AppExit));
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(waitForRunEnd());
}
