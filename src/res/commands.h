#pragma once

// The program's commands by name, and everything the window needs to offer
// each one: its menu item, status-bar prompt, tooltip, keys and toolbar
// picture, then the menu bar and the toolbar laid out as lists of commands.
//
// The window makes one QAction per command from this table and connects it
// to its handler; adding a command is a new name and a row here, and its
// handler in the main window.
//
// Texts are the Japanese source texts of Qt's translation system, marked for
// Linguist and translated when the window puts them up: menu items in the
// "Menu" context, prompts in "Prompt", tooltips in "ToolTip" (a prompt and a
// tooltip may have the same Japanese text yet want different translations).
// Menu items carry "&" before their mnemonic letter and, for the items whose
// key the menu shows, a tab and that key.
//
// Everything here is constant data that needs no running application: keys
// are kept as Qt's standard keys or key combinations and become key
// sequences only when an action is made (a standard key's sequence depends
// on the platform, which is known only then).

#include <QKeySequence>
#include <QtGlobal>

#include <span>

enum class Command {
    // File
    FileNew,
    FileOpen,
    FileSave,
    FilePrint,
    FilePrintPreview,
    FilePrintDirect,  // printing without a dialog, for the command line
    AppExit,
    // Graph runs and the parameter history
    GraphNx,
    GraphAx,
    GraphStop,
    ParamSettings,
    ParamBack,
    ParamForward,
    // View
    ViewRedraw,
    ViewToolBar,
    ViewStatusBar,
    ViewDisplaySettings,
    LanguageJapanese,
    LanguageEnglish,
    // Help
    Help,
    AppAbout,
    // Keys that other programs give these commands; nothing here carries
    // them out, so their actions stay disabled.
    EditUndo,
    EditCut,
    EditCopy,
    EditPaste,
    NextPane,
    PrevPane,
};

// A key of a command: one of Qt's standard keys, which follow the
// platform's conventions, or a fixed key combination; the default is none.
struct CommandKey {
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    QKeyCombination combination = QKeyCombination(Qt::Key_unknown);

    constexpr CommandKey() = default;
    constexpr CommandKey(QKeySequence::StandardKey key) : standard(key) {}
    constexpr CommandKey(QKeyCombination key) : combination(key) {}
    constexpr CommandKey(Qt::Key key) : combination(key) {}

    bool isNone() const { return standard == QKeySequence::UnknownKey && combination.key() == Qt::Key_unknown; }
    // The platform's sequence: call it only once the application runs.
    QKeySequence sequence() const
    {
        return standard != QKeySequence::UnknownKey ? QKeySequence(standard) : QKeySequence(combination);
    }
};

// Where a command's toolbar picture is: the strip image (a Qt resource
// path), its double-size twin and the picture's place in both strips.
struct ToolbarPicture {
    const char* strip = nullptr;  // nullptr: the command has no picture
    const char* strip2x = nullptr;
    int index = 0;
};

// Edge of one toolbar image in the normal-resolution strips, in pixels. The
// @2x strips hold the same pictures at twice the size for high-density
// screens, where an upscaled 25-pixel image would look blurred.
inline constexpr int ToolbarImageSize = 25;

// The application icon in its two sizes.
inline constexpr const char* AppIcon32Path = ":/zarn/images/zarn32.png";
inline constexpr const char* AppIcon16Path = ":/zarn/images/zarn16.png";

struct CommandRes {
    Command command;
    const char* menuText;  // "" for a command without a menu item
    const char* prompt;    // status-bar prompt, "" for none
    const char* toolTip;   // "" for a command without a toolbar button
    CommandKey key;        // the keys, in the order a key list shows them
    CommandKey alternateKey;
    ToolbarPicture picture;
    // Shown with a check mark: a bar that shows, the language in use.
    bool checkable = false;
    // Commands with the same non-zero group exclude each other (one of the
    // languages).
    int exclusiveGroup = 0;
};

namespace commands_detail {

inline constexpr const char* kGraphStrip = ":/zarn/images/toolbar.png";
inline constexpr const char* kGraphStrip2x = ":/zarn/images/toolbar@2x.png";
inline constexpr const char* kHistoryStrip = ":/zarn/images/toolbar_history.png";
inline constexpr const char* kHistoryStrip2x = ":/zarn/images/toolbar_history@2x.png";
inline constexpr int kLanguageGroup = 1;

using C = Command;
using K = QKeySequence;

// clang-format off
inline constexpr CommandRes kCommands[] = {
    {C::FileNew, "", "", "", K::New, {}, {}},
    {C::FileOpen, "", "", "", K::Open, {}, {}},
    {C::FileSave, QT_TRANSLATE_NOOP("Menu", "名前を付けて保存(&A)..."),
     QT_TRANSLATE_NOOP("Prompt", "表示中の図をPNGﾌｧｲﾙに保存"), "", K::Save, {}, {}},
    {C::FilePrint, QT_TRANSLATE_NOOP("Menu", "印刷(&P)..."),
     QT_TRANSLATE_NOOP("Prompt", "表示中の図を印刷"), "", K::Print, {}, {}},
    {C::FilePrintPreview, QT_TRANSLATE_NOOP("Menu", "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"),
     QT_TRANSLATE_NOOP("Prompt", "印刷結果の確認"), "", {}, {}, {}},
    {C::FilePrintDirect, "", "", "", {}, {}, {}},
    {C::AppExit, QT_TRANSLATE_NOOP("Menu", "Zarnの終了(&X)"),
     QT_TRANSLATE_NOOP("Prompt", "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示"), "", {}, {}, {}},

    {C::GraphNx, QT_TRANSLATE_NOOP("Menu", "N-Xグラフ'(&N)"), QT_TRANSLATE_NOOP("Prompt", "N-Xグラフの実行"),
     QT_TRANSLATE_NOOP("ToolTip", "N-Xグラフの実行"), {}, {}, {kGraphStrip, kGraphStrip2x, 0}},
    {C::GraphAx, QT_TRANSLATE_NOOP("Menu", "a-Xグラフ(&A)"), QT_TRANSLATE_NOOP("Prompt", "a-Xグラフの実行"),
     QT_TRANSLATE_NOOP("ToolTip", "a-Xグラフの実行"), {}, {}, {kGraphStrip, kGraphStrip2x, 1}},
    {C::GraphStop, QT_TRANSLATE_NOOP("Menu", "中断(&S)"), QT_TRANSLATE_NOOP("Prompt", "計算の停止"),
     QT_TRANSLATE_NOOP("ToolTip", "計算の停止"), {}, {}, {kGraphStrip, kGraphStrip2x, 2}},
    {C::ParamSettings, QT_TRANSLATE_NOOP("Menu", "パラメータ設定(&P)"), "", "", {}, {}, {}},
    {C::ParamBack, QT_TRANSLATE_NOOP("Menu", "前の設定に戻る(&B)"), QT_TRANSLATE_NOOP("Prompt", "前の設定に戻る"),
     QT_TRANSLATE_NOOP("ToolTip", "前の設定に戻る"), Qt::ALT | Qt::Key_Left, {}, {kHistoryStrip, kHistoryStrip2x, 0}},
    {C::ParamForward, QT_TRANSLATE_NOOP("Menu", "次の設定に進む(&F)"), QT_TRANSLATE_NOOP("Prompt", "次の設定に進む"),
     QT_TRANSLATE_NOOP("ToolTip", "次の設定に進む"), Qt::ALT | Qt::Key_Right, {}, {kHistoryStrip, kHistoryStrip2x, 1}},

    {C::ViewRedraw, QT_TRANSLATE_NOOP("Menu", "再描画(&R)"), QT_TRANSLATE_NOOP("Prompt", "再描画"),
     QT_TRANSLATE_NOOP("ToolTip", "再描画"), {}, {}, {kGraphStrip, kGraphStrip2x, 3}},
    {C::ViewToolBar, QT_TRANSLATE_NOOP("Menu", "ﾂｰﾙ ﾊﾞｰ(&T)"), QT_TRANSLATE_NOOP("Prompt", "ﾂｰﾙ ﾊﾞｰの表示/非表示"), "",
     {}, {}, {}, true},
    {C::ViewStatusBar, QT_TRANSLATE_NOOP("Menu", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"),
     QT_TRANSLATE_NOOP("Prompt", "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示"), "", {}, {}, {}, true},
    {C::ViewDisplaySettings, QT_TRANSLATE_NOOP("Menu", "表示設定(&D)..."),
     QT_TRANSLATE_NOOP("Prompt", "過渡の除去、濃淡表示、リアプノフ指数の設定"), "", {}, {}, {}},
    {C::LanguageJapanese, QT_TRANSLATE_NOOP("Menu", "日本語"),
     QT_TRANSLATE_NOOP("Prompt", "メニューや表示を日本語にする"), "", {}, {}, {}, true, kLanguageGroup},
    {C::LanguageEnglish, QT_TRANSLATE_NOOP("Menu", "&English"),
     QT_TRANSLATE_NOOP("Prompt", "メニューや表示を英語にする"), "", {}, {}, {}, true, kLanguageGroup},

    {C::Help, QT_TRANSLATE_NOOP("Menu", "ヘルプ(&H)"), QT_TRANSLATE_NOOP("Prompt", "ヘルプの表示"), "", {}, {}, {}},
    {C::AppAbout, QT_TRANSLATE_NOOP("Menu", "ﾊﾞｰｼﾞｮﾝ情報 (&A)..."),
     QT_TRANSLATE_NOOP("Prompt", "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示"), "", {}, {}, {}},

    {C::EditUndo, "", "", "", K::Undo, Qt::ALT | Qt::Key_Backspace, {}},
    {C::EditCut, "", "", "", K::Cut, Qt::SHIFT | Qt::Key_Delete, {}},
    {C::EditCopy, "", "", "", K::Copy, Qt::CTRL | Qt::Key_Insert, {}},
    {C::EditPaste, "", "", "", K::Paste, Qt::SHIFT | Qt::Key_Insert, {}},
    {C::NextPane, "", "", "", Qt::Key_F6, {}, {}},
    {C::PrevPane, "", "", "", Qt::SHIFT | Qt::Key_F6, {}, {}},
};
// clang-format on

}  // namespace commands_detail

// Every command, each once.
inline constexpr std::span<const CommandRes> commandTable()
{
    return commands_detail::kCommands;
}

// The row of a command.
inline constexpr const CommandRes& commandRes(Command command)
{
    for (const CommandRes& row : commands_detail::kCommands)
        if (row.command == command)
            return row;
    return commands_detail::kCommands[0];  // every command has its row (checked by the tests)
}

// ---- Menu bar and toolbar ---------------------------------------------------

// One entry of a menu or of the toolbar: a command, a separator line, or
// (in a menu) a submenu with its title and entries.
struct MenuEntryRes {
    enum Kind { Item, Separator, Submenu } kind;
    Command command;
    const char* title;  // a submenu's title ("Menu" context)
    std::span<const MenuEntryRes> entries;
};

constexpr MenuEntryRes menuItem(Command command)
{
    return {MenuEntryRes::Item, command, nullptr, {}};
}
constexpr MenuEntryRes menuSeparator()
{
    return {MenuEntryRes::Separator, Command::FileNew, nullptr, {}};
}
constexpr MenuEntryRes subMenu(const char* title, std::span<const MenuEntryRes> entries)
{
    return {MenuEntryRes::Submenu, Command::FileNew, title, entries};
}

// One menu of the menu bar: its title and its entries in order.
struct MenuRes {
    const char* title;
    std::span<const MenuEntryRes> entries;
};

namespace commands_detail {

inline constexpr MenuEntryRes kFileMenu[] = {
    menuItem(C::FileSave), menuItem(C::FilePrint), menuItem(C::FilePrintPreview), menuSeparator(), menuItem(C::AppExit),
};

// Back and forward come right after the parameter settings, where a user
// who has just changed settings looks for them.
inline constexpr MenuEntryRes kCommandMenu[] = {
    menuItem(C::GraphNx),       menuItem(C::GraphAx),   menuItem(C::GraphStop),    menuSeparator(),
    menuItem(C::ParamSettings), menuItem(C::ParamBack), menuItem(C::ParamForward),
};

// The language submenu's title is in both languages, so that it can be
// found whichever one the menus speak.
inline constexpr MenuEntryRes kLanguageMenu[] = {
    menuItem(C::LanguageJapanese),
    menuItem(C::LanguageEnglish),
};

inline constexpr MenuEntryRes kViewMenu[] = {
    menuItem(C::ViewRedraw),
    menuSeparator(),
    menuItem(C::ViewToolBar),
    menuItem(C::ViewStatusBar),
    menuSeparator(),
    menuItem(C::ViewDisplaySettings),
    subMenu(QT_TRANSLATE_NOOP("Menu", "言語 / &Language"), kLanguageMenu),
};

inline constexpr MenuEntryRes kHelpMenu[] = {
    menuItem(C::Help),
    menuItem(C::AppAbout),
};

inline constexpr MenuRes kMainMenu[] = {
    {QT_TRANSLATE_NOOP("Menu", "ﾌｧｲﾙ(&F)"), kFileMenu},
    {QT_TRANSLATE_NOOP("Menu", "コマンド(&C)"), kCommandMenu},
    {QT_TRANSLATE_NOOP("Menu", "表示(&V)"), kViewMenu},
    {QT_TRANSLATE_NOOP("Menu", "ﾍﾙﾌﾟ(&H)"), kHelpMenu},
};

// The four graph commands, then back and forward as a group of their own.
inline constexpr MenuEntryRes kToolBar[] = {
    menuItem(C::GraphNx), menuItem(C::GraphAx),   menuItem(C::GraphStop),    menuItem(C::ViewRedraw),
    menuSeparator(),      menuItem(C::ParamBack), menuItem(C::ParamForward),
};

}  // namespace commands_detail

// The menu bar, left to right.
inline constexpr std::span<const MenuRes> mainMenu()
{
    return commands_detail::kMainMenu;
}

// The toolbar's buttons, left to right (items and separators only).
inline constexpr std::span<const MenuEntryRes> mainToolBar()
{
    return commands_detail::kToolBar;
}
