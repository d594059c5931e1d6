/*
 * Checks the resource tables that the interface is built from against expectations written out in
 * this file: the main menu, each command's texts and flags, the toolbar with its pictures, and two
 * dialog templates. The menu tree is flattened by collect into one "path / item / command" string
 * per row, so a single EXPECT_EQ compares the whole tree in order. Every per-command check goes
 * through commandRes, and commandTable must hold one row for each enumerator from FileNew to
 * PrevPane. The picture tests open real PNG files under ZARN_RES_DIR, so that macro must be set at
 * build time. Dialog controls are compared field by field in template order, and tab order is
 * taken from which controls carry TabStop.
 */
#include "res/commands.h"
#include "res/dialog_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

// ---- Menu ------------------------------------------------------------------

struct MenuRow {
    // The path of titles joined by " / ", as collect builds it, so items in a submenu carry the
    // submenu's title after the popup's.
    const char* menu;
    const char* item;  // nullptr: separator
    // Only compared when item is non-null, because rowText writes -1 in place of the command for a
    // separator.
    Command command;
};

// Any enumerator would do here, because rowText replaces the command with -1 whenever item is
// null.
constexpr Command kNone = Command::FileNew;  // for separators, never compared

// The menu bar top to bottom, left to right, with back and forward added to
// the command menu after the parameter settings and the language submenu
// at the end of the View menu.
const MenuRow kExpectedMenu[] = {
    {"ﾌｧｲﾙ(&F)", "名前を付けて保存(&A)...", Command::FileSave},
    {"ﾌｧｲﾙ(&F)", "印刷(&P)...", Command::FilePrint},
    {"ﾌｧｲﾙ(&F)", "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", Command::FilePrintPreview},
    {"ﾌｧｲﾙ(&F)", nullptr, kNone},
    {"ﾌｧｲﾙ(&F)", "Zarnの終了(&X)", Command::AppExit},
    {"コマンド(&C)", "N-Xグラフ'(&N)", Command::GraphNx},
    {"コマンド(&C)", "a-Xグラフ(&A)", Command::GraphAx},
    {"コマンド(&C)", "中断(&S)", Command::GraphStop},
    {"コマンド(&C)", nullptr, kNone},
    {"コマンド(&C)", "パラメータ設定(&P)", Command::ParamSettings},
    {"コマンド(&C)", "前の設定に戻る(&B)", Command::ParamBack},
    {"コマンド(&C)", "次の設定に進む(&F)", Command::ParamForward},
    {"表示(&V)", "再描画(&R)", Command::ViewRedraw},
    {"表示(&V)", nullptr, kNone},
    {"表示(&V)", "ﾂｰﾙ ﾊﾞｰ(&T)", Command::ViewToolBar},
    {"表示(&V)", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", Command::ViewStatusBar},
    {"表示(&V)", nullptr, kNone},
    {"表示(&V)", "表示設定(&D)...", Command::ViewDisplaySettings},
    {"表示(&V) / 言語 / &Language", "日本語", Command::LanguageJapanese},
    {"表示(&V) / 言語 / &Language", "&English", Command::LanguageEnglish},
    {"ﾍﾙﾌﾟ(&H)", "ヘルプ(&H)", Command::Help},
    {"ﾍﾙﾌﾟ(&H)", "ﾊﾞｰｼﾞｮﾝ情報 (&A)...", Command::AppAbout},
};

// Puts a whole row into one string, so a mismatch shows path, text and command together. For
// example, a separator in the File menu becomes "ﾌｧｲﾙ(&F) / <separator> / -1".
std::string rowText(const std::string& menu, const char* item, Command command)
{
    // A separator's command is written as -1, so the placeholder kNone never reaches the
    // comparison.
    return menu + " / " + (item ? item : "<separator>") + " / " + std::to_string(item ? static_cast<int>(command) : -1);
}

// Walks the tree depth first and appends rows in menu order, one for each item and one for each
// separator. A submenu adds no row of its own: it recurses with its title appended to the path,
// and this produces the three-part language path in kExpectedMenu.
void collect(const std::string& menu, std::span<const MenuEntryRes> entries, std::vector<std::string>* rows)
{
    for (const MenuEntryRes& entry : entries) {
        switch (entry.kind) {
        case MenuEntryRes::Item:
            // The item text comes from the command table's menuText, not from the menu entry, so
            // this also checks that menu text is looked up by command.
            rows->push_back(rowText(menu, commandRes(entry.command).menuText, entry.command));
            break;
        case MenuEntryRes::Separator:
            rows->push_back(rowText(menu, nullptr, kNone));
            break;
        case MenuEntryRes::Submenu:
            collect(menu + " / " + entry.title, entry.entries, rows);
            break;
        }
    }
}

TEST(MainMenu, HasEveryMenuAndItemInOrder)
{
    // The expected rows are built with the same rowText, so only differences in content can fail
    // the comparison, never differences in formatting.
    std::vector<std::string> expected;
    for (const MenuRow& row : kExpectedMenu)
        expected.push_back(rowText(row.menu, row.item, row.command));
    std::vector<std::string> actual;
    std::vector<std::string> titles;
    for (const MenuRes& popup : mainMenu()) {
        // Titles are kept separately because a popup with no entries adds no rows to actual and
        // would otherwise go unnoticed.
        titles.push_back(popup.title);
        collect(popup.title, popup.entries, &actual);
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(titles, (std::vector<std::string>{"ﾌｧｲﾙ(&F)", "コマンド(&C)", "表示(&V)", "ﾍﾙﾌﾟ(&H)"}));
}

TEST(CommandTable, EveryCommandHasExactlyOneRow)
{
    std::set<int> seen;
    // insert returns false for a command already seen, which flags a duplicate row.
    for (const CommandRes& row : commandTable())
        EXPECT_TRUE(seen.insert(static_cast<int>(row.command)).second) << static_cast<int>(row.command);
    // The enumeration runs from FileNew to PrevPane without gaps.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(Command::PrevPane) + 1);
    // The count alone cannot catch a wrong lookup. This requires commandRes(c) to return the row
    // whose command is c, for every enumerator.
    for (int c = 0; c <= static_cast<int>(Command::PrevPane); ++c)
        EXPECT_EQ(static_cast<int>(commandRes(static_cast<Command>(c)).command), c);
}

// ---- Prompts and tooltips --------------------------------------------------

struct CommandTextRow {
    Command command;
    const char* prompt;
    const char* tooltip;
};

// ParamSettings appears in the menu but has an empty prompt and an empty tooltip, unlike the other
// menu commands listed here.
const CommandTextRow kCommandTexts[] = {
    // toolbar commands and the history commands: the prompt twice
    {Command::GraphNx, "N-Xグラフの実行", "N-Xグラフの実行"},
    {Command::GraphAx, "a-Xグラフの実行", "a-Xグラフの実行"},
    {Command::GraphStop, "計算の停止", "計算の停止"},
    {Command::ViewRedraw, "再描画", "再描画"},
    {Command::ParamBack, "前の設定に戻る", "前の設定に戻る"},
    {Command::ParamForward, "次の設定に進む", "次の設定に進む"},
    // menu-only commands: a prompt and no tooltip
    {Command::ParamSettings, "", ""},
    {Command::FileSave, "表示中の図をPNGﾌｧｲﾙに保存", ""},
    {Command::FilePrint, "表示中の図を印刷", ""},
    {Command::FilePrintPreview, "印刷結果の確認", ""},
    {Command::AppExit, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示", ""},
    {Command::ViewToolBar, "ﾂｰﾙ ﾊﾞｰの表示/非表示", ""},
    {Command::ViewStatusBar, "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示", ""},
    {Command::Help, "ヘルプの表示", ""},
    {Command::ViewDisplaySettings, "過渡の除去、濃淡表示、リアプノフ指数の設定", ""},
    {Command::AppAbout, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示", ""},
    {Command::LanguageJapanese, "メニューや表示を日本語にする", ""},
    {Command::LanguageEnglish, "メニューや表示を英語にする", ""},
};

TEST(CommandTexts, PromptAndTooltipOfEveryCommand)
{
    for (const CommandTextRow& row : kCommandTexts) {
        SCOPED_TRACE("command " + std::to_string(static_cast<int>(row.command)));
        // EXPECT_STREQ fails if one side is nullptr and the other is "", so an absent text must be
        // stored as an empty string, not as a null pointer.
        EXPECT_STREQ(commandRes(row.command).prompt, row.prompt);
        EXPECT_STREQ(commandRes(row.command).toolTip, row.tooltip);
    }
}

TEST(CommandTexts, EveryToolbarButtonHasATooltipAndAPicture)
{
    // Separators are skipped. Every other toolbar entry must be a plain Item, with a non-empty
    // tooltip and a picture strip.
    for (const MenuEntryRes& entry : mainToolBar()) {
        if (entry.kind == MenuEntryRes::Separator)
            continue;
        SCOPED_TRACE(static_cast<int>(entry.command));
        EXPECT_EQ(entry.kind, MenuEntryRes::Item);
        EXPECT_STRNE(commandRes(entry.command).toolTip, "");
        EXPECT_NE(commandRes(entry.command).picture.strip, nullptr);
    }
}

TEST(CommandTexts, KeyOnlyCommandsHaveNone)
{
    // These commands get no menu text, prompt or tooltip; all three must be empty strings.
    for (Command command :
         {Command::FileNew, Command::FileOpen, Command::FilePrintDirect, Command::EditUndo, Command::EditCut,
          Command::EditCopy, Command::EditPaste, Command::NextPane, Command::PrevPane}) {
        SCOPED_TRACE(static_cast<int>(command));
        EXPECT_STREQ(commandRes(command).menuText, "");
        EXPECT_STREQ(commandRes(command).prompt, "");
        EXPECT_STREQ(commandRes(command).toolTip, "");
    }
}

TEST(CommandTable, OnlyTheBarsAndTheLanguagesAreCheckable)
{
    for (const CommandRes& row : commandTable()) {
        SCOPED_TRACE(static_cast<int>(row.command));
        const bool bar = row.command == Command::ViewToolBar || row.command == Command::ViewStatusBar;
        const bool language = row.command == Command::LanguageJapanese || row.command == Command::LanguageEnglish;
        // Only the two bar toggles and the two languages may be checkable.
        EXPECT_EQ(row.checkable, bar || language);
        // A nonzero exclusiveGroup marks commands that exclude each other. Only the two languages
        // may have one, and the next check requires it to be the same group.
        EXPECT_EQ(row.exclusiveGroup != 0, language) << "the two languages exclude each other, nothing else";
    }
    EXPECT_EQ(commandRes(Command::LanguageJapanese).exclusiveGroup,
              commandRes(Command::LanguageEnglish).exclusiveGroup);
}

// ---- Toolbar and pictures --------------------------------------------------

TEST(MainToolbar, GraphButtonsThenBackAndForward)
{
    std::vector<int> buttons;
    for (const MenuEntryRes& entry : mainToolBar())
        buttons.push_back(entry.kind == MenuEntryRes::Separator ? -1 : static_cast<int>(entry.command));
    const auto id = [](Command c) { return static_cast<int>(c); };
    EXPECT_EQ(buttons,
              (std::vector<int>{id(Command::GraphNx), id(Command::GraphAx), id(Command::GraphStop),
                                id(Command::ViewRedraw), -1, id(Command::ParamBack), id(Command::ParamForward)}));

    const struct {
        Command command;
        const char* strip;
        const char* strip2x;
        // The position of the picture inside its strip. The history buttons count from 0 again in
        // their own strip.
        int index;
    } images[] = {
        {Command::GraphNx, ":/zarn/images/toolbar.png", ":/zarn/images/toolbar@2x.png", 0},
        {Command::GraphAx, ":/zarn/images/toolbar.png", ":/zarn/images/toolbar@2x.png", 1},
        {Command::GraphStop, ":/zarn/images/toolbar.png", ":/zarn/images/toolbar@2x.png", 2},
        {Command::ViewRedraw, ":/zarn/images/toolbar.png", ":/zarn/images/toolbar@2x.png", 3},
        {Command::ParamBack, ":/zarn/images/toolbar_history.png", ":/zarn/images/toolbar_history@2x.png", 0},
        {Command::ParamForward, ":/zarn/images/toolbar_history.png", ":/zarn/images/toolbar_history@2x.png", 1},
    };
    for (const auto& expected : images) {
        SCOPED_TRACE(static_cast<int>(expected.command));
        const ToolbarPicture& image = commandRes(expected.command).picture;
        ASSERT_NE(image.strip, nullptr);
        EXPECT_STREQ(image.strip, expected.strip);
        EXPECT_STREQ(image.strip2x, expected.strip2x);
        EXPECT_EQ(image.index, expected.index);
    }
    // ParamSettings is a menu-only command, so its strip is null.
    EXPECT_EQ(commandRes(Command::ParamSettings).picture.strip, nullptr);
}

#ifndef ZARN_RES_DIR
#error "ZARN_RES_DIR must name the source folder of the resources"
#endif

// ok is false when the file cannot be read or lacks the PNG signature; width and height are then
// 0.
struct PngSize {
    bool ok;
    std::uint32_t width, height;
};

// Width and height from a PNG file's header chunk.
PngSize readPngSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A PNG file starts with an 8-byte signature, then the first chunk's 4-byte length and 4-byte
    // type. The width therefore sits at bytes 16 to 19 and the height at bytes 20 to 23. A file
    // shorter than 24 bytes fails the read.
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header))
        return {false, 0, 0};
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(signature), std::end(signature), header))
        return {false, 0, 0};
    // Assembles a big-endian 32-bit value; for example, the bytes 00 00 01 00 give 256.
    auto be32 = [&](int at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
               std::uint32_t(header[at + 2]) << 8 | std::uint32_t(header[at + 3]);
    };
    return {true, be32(16), be32(20)};
}

// ":/zarn/images/x.png" -> the file in the source tree.
std::string sourcePath(const std::string& resourcePath)
{
    // Strips the ":/zarn/" prefix, so ":/zarn/images/toolbar.png" becomes ZARN_RES_DIR +
    // "/images/toolbar.png". The prefix is dropped by length alone and its content is never
    // checked, so the path must start with it. A path shorter than the prefix throws
    // std::out_of_range.
    return std::string(ZARN_RES_DIR) + "/" + resourcePath.substr(std::string(":/zarn/").size());
}

// The height must match exactly. The width must reach minWidth and be a whole multiple of the
// height, meaning the strip is a row of square images.
void expectPicture(const std::string& resourcePath, std::uint32_t minWidth, std::uint32_t height)
{
    SCOPED_TRACE(resourcePath);
    const PngSize size = readPngSize(sourcePath(resourcePath));
    // ASSERT_TRUE returns from this helper only, so the calling test goes on to check the next
    // picture.
    ASSERT_TRUE(size.ok) << "missing or not a PNG file";
    EXPECT_GE(size.width, minWidth);
    EXPECT_EQ(size.width % height, 0u) << "a strip holds whole square images";
    EXPECT_EQ(size.height, height);
}

TEST(MainToolbar, EveryButtonPictureLiesInsideItsStrips)
{
    for (const MenuEntryRes& entry : mainToolBar()) {
        if (entry.kind == MenuEntryRes::Separator)
            continue;
        const ToolbarPicture& image = commandRes(entry.command).picture;
        ASSERT_NE(image.strip, nullptr) << static_cast<int>(entry.command);
        // The number of images the strip must hold to contain this one; for index 3 the strip must
        // be at least 4 × ToolbarImageSize wide.
        const std::uint32_t end = std::uint32_t(image.index + 1);
        expectPicture(image.strip, end * ToolbarImageSize, ToolbarImageSize);
        // The 2x strip must be twice as tall and at least twice as wide as the 1x strip.
        expectPicture(image.strip2x, end * 2 * ToolbarImageSize, 2 * ToolbarImageSize);
    }
}

TEST(AppIcon, BothSizesArePresent)
{
    // These paths go through sourcePath too, so they must also begin with ":/zarn/".
    expectPicture(AppIcon32Path, 32, 32);
    expectPicture(AppIcon16Path, 16, 16);
}

// ---- Dialog templates ------------------------------------------------------

using Kind = DialogControlRes::Kind;

struct ControlRow {
    Kind kind;
    const char* name;  // nullptr: nothing looks it up
    const char* text;  // nullptr: any non-empty text
    // Position and size are compared exactly, with no tolerance.
    int x, y, cx, cy;
};

void expectControls(const DialogTemplateRes& dialog, std::span<const ControlRow> expected)
{
    // Checking the count first keeps the indexing below within both arrays, and it stops the
    // comparison when controls are missing or added.
    ASSERT_EQ(dialog.controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i + 1));
        const DialogControlRes& actual = dialog.controls[i];
        const ControlRow& row = expected[i];
        EXPECT_EQ(actual.kind, row.kind);
        if (row.name) {
            EXPECT_STREQ(actual.name, row.name);
        } else {
            EXPECT_EQ(actual.name, nullptr);
        }
        // A control's text may never be null, even where the expected row accepts any text.
        ASSERT_NE(actual.text, nullptr);
        if (row.text) {
            EXPECT_STREQ(actual.text, row.text);
        } else {
            EXPECT_STRNE(actual.text, "");
        }
        EXPECT_EQ(actual.x, row.x);
        EXPECT_EQ(actual.y, row.y);
        EXPECT_EQ(actual.cx, row.cx);
        EXPECT_EQ(actual.cy, row.cy);
    }
}

// Lists the names of the TabStop controls in template order, which is the order the tests expect
// for tabbing. An unnamed tab stop shows as "<unnamed>", so it still appears in the comparison.
std::vector<std::string> tabOrder(const DialogTemplateRes& dialog)
{
    std::vector<std::string> names;
    for (const DialogControlRes& control : dialog.controls) {
        if (control.style & DialogControlRes::TabStop)
            names.push_back(control.name ? control.name : "<unnamed>");
    }
    return names;
}

TEST(DialogTemplates, AboutBox)
{
    const DialogTemplateRes* dialog = &aboutDialogTemplate();
    EXPECT_STREQ(dialog->name, "aboutDialog");
    EXPECT_STREQ(dialog->caption, "ﾊﾞｰｼﾞｮﾝ情報(Zarn)");
    EXPECT_EQ(dialog->cx, 214);
    EXPECT_EQ(dialog->cy, 95);
    EXPECT_EQ(dialog->pointSize, 9);

    // Rows follow template order, not screen position: the OK button comes fourth, although the
    // fifth control's text sits above it.
    const ControlRow expected[] = {
        {Kind::Icon, "icon", "", 5, 5, 18, 20},  // named: the box sizes it to its picture
        {Kind::CenteredStatic, nullptr, "Zarn Version 1.0", 35, 5, 170, 8},
        {Kind::CenteredStatic, nullptr, "ロジスティック写像を探るプログラム", 35, 25, 170, 8},
        {Kind::DefPushButton, "ok", "OK", 90, 70, 32, 14},
        {Kind::CenteredStatic, nullptr, "作成: Zarn 開発者一同", 35, 40, 170, 8},
    };
    expectControls(*dialog, expected);
    EXPECT_TRUE(dialog->controls[1].style & DialogControlRes::NoPrefix);
    // The texts of the third and fifth controls must differ.
    EXPECT_STRNE(dialog->controls[2].text, dialog->controls[4].text);
    // Of the five controls, only the OK button is a tab stop.
    EXPECT_EQ(tabOrder(*dialog), std::vector<std::string>{"ok"});
}

TEST(DialogTemplates, RunParameters)
{
    const DialogTemplateRes* dialog = &runParamDialogTemplate();
    EXPECT_STREQ(dialog->name, "runParamDialog");
    EXPECT_STREQ(dialog->caption, "実行パラメータの設定");
    EXPECT_EQ(dialog->cx, 289);
    EXPECT_EQ(dialog->cy, 150);
    EXPECT_EQ(dialog->pointSize, 9);

    const char* const none = nullptr;
    const ControlRow expected[] = {
        {Kind::DefPushButton, "ok", "OK", 95, 130, 50, 14},
        {Kind::PushButton, "cancel", "ｷｬﾝｾﾙ", 150, 130, 50, 14},
        {Kind::GroupBox, none, "N-Xグラフ", 10, 5, 135, 90},
        {Kind::Static, none, "カオスの式  X[n]=a*X[n-1]*(1-X[n-1])", 5, 115, 140, 10},
        {Kind::Static, none, "aの値", 15, 15, 30, 10},
        {Kind::Static, none, "nの最大値", 15, 30, 45, 10},
        {Kind::Static, none, "X[0]", 15, 45, 20, 10},
        {Kind::GroupBox, none, "a-Xグラフ", 150, 5, 135, 120},
        {Kind::Static, none, "aの最小値", 155, 15, 40, 10},
        {Kind::Static, none, "aの最大値", 155, 30, 45, 10},
        {Kind::Static, none, "aの刻みはば", 155, 45, 45, 10},
        {Kind::Edit, "nxA", "", 70, 15, 65, 12},
        {Kind::Edit, "axAMin", "", 210, 15, 65, 14},
        {Kind::Edit, "axAMax", "", 210, 30, 65, 14},
        {Kind::Edit, "axAStep", "", 210, 45, 65, 14},
        {Kind::Edit, "nxNMax", "", 70, 30, 65, 14},
        {Kind::Edit, "nxX0", "", 70, 45, 65, 14},
        {Kind::Static, none, "nの最大値", 155, 60, 45, 10},
        {Kind::Static, none, "X[0]", 155, 75, 20, 10},
        {Kind::Edit, "axNMax", "", 210, 60, 65, 14},
        {Kind::Edit, "axX0", "", 210, 75, 65, 14},
        {Kind::Static, none, "X最大表示用", 15, 65, 45, 10},
        {Kind::Static, none, "X最小表示用", 15, 80, 45, 10},
        {Kind::Edit, "nxDispXMax", "", 70, 60, 65, 14},
        {Kind::Edit, "nxDispXMin", "", 70, 75, 65, 14},
        {Kind::Static, none, "X最大表示用", 155, 95, 45, 10},
        {Kind::Static, none, "X最小表示用", 155, 110, 45, 10},
        {Kind::Edit, "axDispXMax", "", 210, 90, 65, 14},
        {Kind::Edit, "axDispXMin", "", 210, 105, 65, 14},
    };
    expectControls(*dialog, expected);

    // Tab order follows template order, not screen layout; for example, nxA is followed by the
    // four a-X fields before nxNMax.
    EXPECT_EQ(tabOrder(*dialog),
              (std::vector<std::string>{"ok", "cancel", "nxA", "axAMin", "axAMax", "axAStep", "nxNMax", "nxX0",
                                        "axNMax", "axX0", "nxDispXMax", "nxDispXMin", "axDispXMax", "axDispXMin"}));

    // EXPECT_EQ on the whole style means every Edit must carry exactly these flags, no more and no
    // fewer.
    const unsigned editStyle = DialogControlRes::MultiLine | DialogControlRes::RightAlign |
                               DialogControlRes::AutoHScroll | DialogControlRes::Border | DialogControlRes::TabStop;
    for (const DialogControlRes& control : dialog->controls) {
        SCOPED_TRACE(control.text);
        if (control.kind == Kind::Edit) {
            EXPECT_EQ(control.style, editStyle);
        } else {
            // Controls other than Edit are only checked for the absence of RightAlign; their other
            // flags may be anything.
            EXPECT_FALSE(control.style & DialogControlRes::RightAlign) << "labels are left-aligned";
        }
    }
}

TEST(DialogTemplates, NamedControlsAreUniqueWithinTheirDialog)
{
    // The display-settings dialog's, laid out with its switches by the
    // window, are checked with the dialog's tests.
    for (const DialogTemplateRes* dialog : {&aboutDialogTemplate(), &runParamDialogTemplate()}) {
        SCOPED_TRACE(dialog->name);
        std::set<std::string> names;
        for (const DialogControlRes& control : dialog->controls) {
            // Unnamed controls are skipped, so any number of them may have a null name; only names
            // that are given must differ.
            if (control.name) {
                EXPECT_TRUE(names.insert(control.name).second) << control.name;
            }
        }
    }
}

}  // namespace
