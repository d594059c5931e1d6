#include "res/resource.h"
#include "res/resource_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace {

// ---- Menu ------------------------------------------------------------------

struct MenuRow {
    const char* menu;
    const char* item;  // nullptr: separator
    unsigned id;
};

// The menu bar top to bottom, left to right, with back and forward added to
// the command menu after the parameter settings.
const MenuRow kExpectedMenu[] = {
    {"ﾌｧｲﾙ(&F)", "名前を付けて保存(&A)...\tCtrl+S", 57603},
    {"ﾌｧｲﾙ(&F)", "印刷(&P)...\tCtrl+P", 57607},
    {"ﾌｧｲﾙ(&F)", "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", 57609},
    {"ﾌｧｲﾙ(&F)", nullptr, 0},
    {"ﾌｧｲﾙ(&F)", "Zarnの終了(&X)", 57665},
    {"コマンド(&C)", "N-Xグラフ'(&N)", 32772},
    {"コマンド(&C)", "a-Xグラフ(&A)", 32775},
    {"コマンド(&C)", "中断(&S)", 32774},
    {"コマンド(&C)", nullptr, 0},
    {"コマンド(&C)", "パラメータ設定(&P)", 32773},
    {"コマンド(&C)", "前の設定に戻る(&B)", 32781},
    {"コマンド(&C)", "次の設定に進む(&F)", 32782},
    {"表示(&V)", "再描画(&R)", 32780},
    {"表示(&V)", nullptr, 0},
    {"表示(&V)", "ﾂｰﾙ ﾊﾞｰ(&T)", 59392},
    {"表示(&V)", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", 59393},
    {"表示(&V)", nullptr, 0},
    {"表示(&V)", "表示設定(&D)...", 32783},
    {"ﾍﾙﾌﾟ(&H)", "ヘルプ(&H)", 57670},
    {"ﾍﾙﾌﾟ(&H)", "ﾊﾞｰｼﾞｮﾝ情報 (&A)...", 57664},
};

std::string orSeparator(const char* text)
{
    return text ? text : "<separator>";
}

TEST(MainMenu, HasEveryMenuAndItemInOrder)
{
    std::vector<std::string> expected;
    for (const MenuRow& row : kExpectedMenu) {
        expected.push_back(std::string(row.menu) + " / " + orSeparator(row.item) + " / " + std::to_string(row.id));
    }
    std::vector<std::string> actual;
    std::vector<std::string> titles;
    for (const PopupMenuRes& popup : mainMenuResource()) {
        titles.push_back(popup.title);
        for (const MenuItemRes& item : popup.items) {
            actual.push_back(std::string(popup.title) + " / " + orSeparator(item.text) + " / " +
                             std::to_string(item.text ? item.id : 0));
        }
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(titles, (std::vector<std::string>{"ﾌｧｲﾙ(&F)", "コマンド(&C)", "表示(&V)", "ﾍﾙﾌﾟ(&H)"}));
}

// ---- Prompts and tooltips --------------------------------------------------

struct CommandTextRow {
    unsigned id;
    const char* entry;  // the whole string-table entry
    const char* prompt;
    const char* tooltip;
};

const CommandTextRow kCommandTexts[] = {
    // toolbar commands and the history commands: the prompt twice
    {32772, "N-Xグラフの実行\nN-Xグラフの実行", "N-Xグラフの実行", "N-Xグラフの実行"},
    {32775, "a-Xグラフの実行\na-Xグラフの実行", "a-Xグラフの実行", "a-Xグラフの実行"},
    {32774, "計算の停止\n計算の停止", "計算の停止", "計算の停止"},
    {32780, "再描画\n再描画", "再描画", "再描画"},
    {32781, "前の設定に戻る\n前の設定に戻る", "前の設定に戻る", "前の設定に戻る"},
    {32782, "次の設定に進む\n次の設定に進む", "次の設定に進む", "次の設定に進む"},
    // menu-only commands: a prompt and no tooltip
    {32773, "", "", ""},
    {57603, "表示中の図をPNGﾌｧｲﾙに保存", "表示中の図をPNGﾌｧｲﾙに保存", ""},
    {57607, "表示中の図を印刷", "表示中の図を印刷", ""},
    {57609, "印刷結果の確認", "印刷結果の確認", ""},
    {57665, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示", "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示", ""},
    {59392, "ﾂｰﾙ ﾊﾞｰの表示/非表示", "ﾂｰﾙ ﾊﾞｰの表示/非表示", ""},
    {59393, "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示", "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示", ""},
    {57670, "ヘルプの表示", "ヘルプの表示", ""},
    {32783, "過渡の除去、濃淡表示、リアプノフ指数の設定", "過渡の除去、濃淡表示、リアプノフ指数の設定", ""},
    {57664, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示", "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示", ""},
};

TEST(CommandTexts, PromptAndTooltipOfEveryCommand)
{
    for (const CommandTextRow& row : kCommandTexts) {
        SCOPED_TRACE("command " + std::to_string(row.id));
        const char* entry = loadResString(row.id);
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry, row.entry);
        EXPECT_EQ(resPrompt(row.id), row.prompt);
        EXPECT_EQ(resTooltip(row.id), row.tooltip);
    }
}

TEST(CommandTexts, EveryMenuItemAndToolbarButtonHasItsEntry)
{
    for (const PopupMenuRes& popup : mainMenuResource()) {
        for (const MenuItemRes& item : popup.items) {
            if (item.text == nullptr)
                continue;
            EXPECT_NE(loadResString(item.id), nullptr) << item.text;
        }
    }
    for (unsigned id : mainToolbarResource()) {
        if (id == 0)
            continue;
        EXPECT_FALSE(resTooltip(id).empty()) << "button " << id;
    }
}

TEST(CommandTexts, KeyOnlyCommandsAndUnknownIdsHaveNone)
{
    for (unsigned id : {57600u, 57601u, 57643u, 57635u, 57634u, 57637u, 57680u, 57681u, 4242u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(loadResString(id), nullptr);
        EXPECT_EQ(resPrompt(id), "");
        EXPECT_EQ(resTooltip(id), "");
    }
}

// ---- Other strings ---------------------------------------------------------

TEST(StringTable, StandardTextsAndDocumentString)
{
    const struct {
        unsigned id;
        const char* text;
    } rows[] = {
        {57344, "Zarn"},
        {57345, "ﾚﾃﾞｨ"},
        {61443, "無題"},
        {61703, "ﾍﾙﾌﾟの起動に失敗しました。"},
        {61713, "数値を入力してください。"},
        {61715, "%1 から %2 までの数値を入力してください。"},
        {61712, "整数を入力してください。"},
        {61714, "%1 から %2 までの整数を入力してください。"},
        {128, "Zarn\n\nZarn\n\n\nZarn.Document\nZarn Document"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_NE(loadResString(row.id), nullptr);
        EXPECT_STREQ(loadResString(row.id), row.text);
    }
}

TEST(StringTable, FileMessagesAreSingleLinesOfTheirOwn)
{
    const unsigned ids[] = {IDS_FILE_OPEN_FAILED, IDS_FILE_ALREADY_EXISTS, IDS_PICTURE_SAVE_FAILED};
    std::vector<std::string> texts;
    for (unsigned id : ids) {
        SCOPED_TRACE(id);
        const char* text = loadResString(id);
        ASSERT_NE(text, nullptr);
        EXPECT_STRNE(text, "");
        EXPECT_EQ(std::string(text).find('\n'), std::string::npos);
        for (const std::string& other : texts)
            EXPECT_NE(other, text);
        texts.push_back(text);
    }
}

// ---- Accelerators ----------------------------------------------------------

TEST(MainAccelerators, TheOldKeysThenAltLeftAndAltRight)
{
    const AcceleratorRes expected[] = {
        {MOD_CONTROL, 'N', 57600},     {MOD_CONTROL, 'O', 57601},       {MOD_CONTROL, 'S', 57603},
        {MOD_CONTROL, 'P', 57607},     {MOD_CONTROL, 'Z', 57643},       {MOD_CONTROL, 'X', 57635},
        {MOD_CONTROL, 'C', 57634},     {MOD_CONTROL, 'V', 57637},       {MOD_ALT, VK_BACK, 57643},
        {MOD_SHIFT, VK_DELETE, 57635}, {MOD_CONTROL, VK_INSERT, 57634}, {MOD_SHIFT, VK_INSERT, 57637},
        {MOD_NONE, VK_F6, 57680},      {MOD_SHIFT, VK_F6, 57681},       {MOD_ALT, VK_LEFT, 32781},
        {MOD_ALT, VK_RIGHT, 32782},
    };
    const auto actual = mainAcceleratorResource();
    ASSERT_EQ(actual.size(), std::size(expected));
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        EXPECT_EQ(actual[i].modifiers, expected[i].modifiers);
        EXPECT_EQ(actual[i].key, expected[i].key);
        EXPECT_EQ(actual[i].id, expected[i].id);
    }
}

TEST(MainAccelerators, NamedKeysStayClearOfLetters)
{
    for (int key : {VK_BACK, VK_INSERT, VK_DELETE, VK_LEFT, VK_RIGHT, VK_F6}) {
        EXPECT_FALSE(key >= 'A' && key <= 'Z') << key;
    }
}

// ---- Toolbar and pictures --------------------------------------------------

TEST(MainToolbar, GraphButtonsThenBackAndForward)
{
    const auto buttons = mainToolbarResource();
    EXPECT_EQ(std::vector<unsigned>(buttons.begin(), buttons.end()),
              (std::vector<unsigned>{32772, 32775, 32774, 32780, 0, 32781, 32782}));

    const struct {
        unsigned id;
        const char* strip;
        const char* strip2x;
        int index;
    } images[] = {
        {32772, ":/zarn/images/toolbar.png", ":/zarn/images/toolbar@2x.png", 0},
        {32775, ":/zarn/images/toolbar.png", ":/zarn/images/toolbar@2x.png", 1},
        {32774, ":/zarn/images/toolbar.png", ":/zarn/images/toolbar@2x.png", 2},
        {32780, ":/zarn/images/toolbar.png", ":/zarn/images/toolbar@2x.png", 3},
        {32781, ":/zarn/images/toolbar_history.png", ":/zarn/images/toolbar_history@2x.png", 0},
        {32782, ":/zarn/images/toolbar_history.png", ":/zarn/images/toolbar_history@2x.png", 1},
    };
    for (const auto& expected : images) {
        SCOPED_TRACE(expected.id);
        const ToolbarImageRes* image = findToolbarImage(expected.id);
        ASSERT_NE(image, nullptr);
        EXPECT_STREQ(image->strip, expected.strip);
        EXPECT_STREQ(image->strip2x, expected.strip2x);
        EXPECT_EQ(image->index, expected.index);
    }
    EXPECT_EQ(findToolbarImage(0), nullptr);
    EXPECT_EQ(findToolbarImage(ID_PARAM_SETTINGS), nullptr);
}

#ifndef ZARN_RES_DIR
#error "ZARN_RES_DIR must name the source folder of the resources"
#endif

struct PngSize {
    bool ok;
    std::uint32_t width, height;
};

// Width and height from a PNG file's header chunk.
PngSize readPngSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header))
        return {false, 0, 0};
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(signature), std::end(signature), header))
        return {false, 0, 0};
    auto be32 = [&](int at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
               std::uint32_t(header[at + 2]) << 8 | std::uint32_t(header[at + 3]);
    };
    return {true, be32(16), be32(20)};
}

// ":/zarn/images/x.png" -> the file in the source tree.
std::string sourcePath(const std::string& resourcePath)
{
    return std::string(ZARN_RES_DIR) + "/" + resourcePath.substr(std::string(":/zarn/").size());
}

void expectPicture(const std::string& resourcePath, std::uint32_t minWidth, std::uint32_t height)
{
    SCOPED_TRACE(resourcePath);
    const PngSize size = readPngSize(sourcePath(resourcePath));
    ASSERT_TRUE(size.ok) << "missing or not a PNG file";
    EXPECT_GE(size.width, minWidth);
    EXPECT_EQ(size.width % height, 0u) << "a strip holds whole square images";
    EXPECT_EQ(size.height, height);
}

TEST(MainToolbar, EveryButtonPictureLiesInsideItsStrips)
{
    for (unsigned id : mainToolbarResource()) {
        if (id == 0)
            continue;
        const ToolbarImageRes* image = findToolbarImage(id);
        ASSERT_NE(image, nullptr) << id;
        const std::uint32_t end = std::uint32_t(image->index + 1);
        expectPicture(image->strip, end * ToolbarImageSize, ToolbarImageSize);
        expectPicture(image->strip2x, end * 2 * ToolbarImageSize, 2 * ToolbarImageSize);
    }
}

TEST(AppIcon, BothSizesArePresent)
{
    expectPicture(AppIcon32Path, 32, 32);
    expectPicture(AppIcon16Path, 16, 16);
}

// ---- Dialog templates ------------------------------------------------------

using Kind = DialogControlRes::Kind;

struct ControlRow {
    Kind kind;
    unsigned id;
    const char* text;  // nullptr: any non-empty text
    int x, y, cx, cy;
};

void expectControls(const DialogTemplateRes& dialog, std::span<const ControlRow> expected)
{
    ASSERT_EQ(dialog.controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i + 1));
        const DialogControlRes& actual = dialog.controls[i];
        const ControlRow& row = expected[i];
        EXPECT_EQ(actual.kind, row.kind);
        EXPECT_EQ(actual.id, row.id);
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

std::vector<unsigned> tabOrder(const DialogTemplateRes& dialog)
{
    std::vector<unsigned> ids;
    for (const DialogControlRes& control : dialog.controls) {
        if (control.style & DialogControlRes::TabStop)
            ids.push_back(control.id);
    }
    return ids;
}

TEST(DialogTemplates, AboutBox)
{
    const DialogTemplateRes* dialog = findDialogTemplate(100);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->id, 100u);
    EXPECT_STREQ(dialog->caption, "ﾊﾞｰｼﾞｮﾝ情報(Zarn)");
    EXPECT_EQ(dialog->cx, 214);
    EXPECT_EQ(dialog->cy, 95);
    EXPECT_EQ(dialog->pointSize, 9);
    EXPECT_STREQ(dialog->fontName, "System");

    const ControlRow expected[] = {
        {Kind::Icon, IDC_STATIC, "#128", 5, 5, 18, 20},
        {Kind::CenteredStatic, IDC_STATIC, "Zarn Version 1.0", 35, 5, 170, 8},
        {Kind::CenteredStatic, IDC_STATIC, nullptr, 35, 25, 170, 8},
        {Kind::DefPushButton, 1, "OK", 90, 70, 32, 14},
        {Kind::CenteredStatic, IDC_STATIC, nullptr, 35, 40, 170, 8},
    };
    expectControls(*dialog, expected);
    EXPECT_TRUE(dialog->controls[1].style & DialogControlRes::NoPrefix);
    EXPECT_STRNE(dialog->controls[2].text, dialog->controls[4].text);
    EXPECT_EQ(tabOrder(*dialog), std::vector<unsigned>{1});
}

TEST(DialogTemplates, RunParameters)
{
    const DialogTemplateRes* dialog = findDialogTemplate(130);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->id, 130u);
    EXPECT_STREQ(dialog->caption, "実行パラメータの設定");
    EXPECT_EQ(dialog->cx, 289);
    EXPECT_EQ(dialog->cy, 150);
    EXPECT_EQ(dialog->pointSize, 9);
    EXPECT_STREQ(dialog->fontName, "System");

    const unsigned none = IDC_STATIC;
    const ControlRow expected[] = {
        {Kind::DefPushButton, 1, "OK", 95, 130, 50, 14},
        {Kind::PushButton, 2, "ｷｬﾝｾﾙ", 150, 130, 50, 14},
        {Kind::GroupBox, none, "N-Xグラフ", 10, 5, 135, 90},
        {Kind::Static, none, "カオスの式  X[n]=a*X[n-1]*(1-X[n-1])", 5, 115, 140, 10},
        {Kind::Static, none, "aの値", 15, 15, 30, 10},
        {Kind::Static, none, "nの最大値", 15, 30, 45, 10},
        {Kind::Static, none, "X[0]", 15, 45, 20, 10},
        {Kind::GroupBox, none, "a-Xグラフ", 150, 5, 135, 120},
        {Kind::Static, none, "aの最小値", 155, 15, 40, 10},
        {Kind::Static, none, "aの最大値", 155, 30, 45, 10},
        {Kind::Static, none, "aの刻みはば", 155, 45, 45, 10},
        {Kind::Edit, 1000, "", 70, 15, 65, 12},
        {Kind::Edit, 1001, "", 210, 15, 65, 14},
        {Kind::Edit, 1002, "", 210, 30, 65, 14},
        {Kind::Edit, 1003, "", 210, 45, 65, 14},
        {Kind::Edit, 1004, "", 70, 30, 65, 14},
        {Kind::Edit, 1005, "", 70, 45, 65, 14},
        {Kind::Static, none, "nの最大値", 155, 60, 45, 10},
        {Kind::Static, none, "X[0]", 155, 75, 20, 10},
        {Kind::Edit, 1006, "", 210, 60, 65, 14},
        {Kind::Edit, 1007, "", 210, 75, 65, 14},
        {Kind::Static, none, "X最大表示用", 15, 65, 45, 10},
        {Kind::Static, none, "X最小表示用", 15, 80, 45, 10},
        {Kind::Edit, 1008, "", 70, 60, 65, 14},
        {Kind::Edit, 1009, "", 70, 75, 65, 14},
        {Kind::Static, none, "X最大表示用", 155, 95, 45, 10},
        {Kind::Static, none, "X最小表示用", 155, 110, 45, 10},
        {Kind::Edit, 1010, "", 210, 90, 65, 14},
        {Kind::Edit, 1011, "", 210, 105, 65, 14},
    };
    expectControls(*dialog, expected);

    EXPECT_EQ(tabOrder(*dialog),
              (std::vector<unsigned>{1, 2, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011}));

    const unsigned editStyle = DialogControlRes::MultiLine | DialogControlRes::RightAlign |
                               DialogControlRes::AutoHScroll | DialogControlRes::Border | DialogControlRes::TabStop;
    for (const DialogControlRes& control : dialog->controls) {
        SCOPED_TRACE(control.text);
        if (control.kind == Kind::Edit) {
            EXPECT_EQ(control.style, editStyle);
        } else {
            EXPECT_FALSE(control.style & DialogControlRes::RightAlign) << "labels are left-aligned";
        }
    }
}

TEST(DialogTemplates, DisplaySettings)
{
    const DialogTemplateRes* dialog = findDialogTemplate(132);
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->caption, "表示設定");
    // The field first, the two ways of drawing as one group, the exponent,
    // then OK and Cancel.
    EXPECT_EQ(tabOrder(*dialog), (std::vector<unsigned>{1012, 1013, 1014, 1015, 1, 2}));
    int radios = 0;
    for (const DialogControlRes& control : dialog->controls) {
        SCOPED_TRACE(control.id);
        EXPECT_LE(control.x + control.cx, dialog->cx) << "inside the dialog";
        EXPECT_LE(control.y + control.cy, dialog->cy) << "inside the dialog";
        radios += control.kind == Kind::RadioButton;
    }
    EXPECT_EQ(radios, 2);
}

TEST(DialogTemplates, OnlyTheThreeDialogsExist)
{
    EXPECT_EQ(findDialogTemplate(128), nullptr);
    EXPECT_EQ(findDialogTemplate(131), nullptr);
    EXPECT_EQ(findDialogTemplate(0), nullptr);
}

}  // namespace
