/*
 * Holds the program's resources as constant tables keyed by the numeric ids of resource.h: the
 * menu bar, the accelerator keys, the string table, the toolbar's layout and pictures, and three
 * dialog templates. Each table is reached only through the functions at the end. These either
 * return a span over a whole table or look up one row by id with a linear search. An id that no
 * row has gives nullptr, or an empty string for the prompt and tooltip getters. A command's string
 * holds its status-bar prompt and, after a line feed, its tooltip, which resPrompt and resTooltip
 * split apart. Dialog controls here are named by numeric id.
 */
#include "res/resource_tables.h"

#include "res/resource.h"

#include <algorithm>
#include <cstring>

namespace {

// ---- Menu ------------------------------------------------------------------

constexpr MenuItemRes kFileMenu[] = {
    {"名前を付けて保存(&A)...\tCtrl+S", ID_FILE_SAVE},
    {"印刷(&P)...\tCtrl+P", ID_FILE_PRINT},
    {"印刷ﾌﾟﾚﾋﾞｭｰ(&V)", ID_FILE_PRINT_PREVIEW},
    {nullptr, 0},
    {"Zarnの終了(&X)", ID_APP_EXIT},
};

// A row with a null text and id 0 is a separator line, here as in the other menus. Texts that show
// a key carry it after a tab, as in the File menu.
constexpr MenuItemRes kCommandMenu[] = {
    {"N-Xグラフ'(&N)", ID_GRAPH_NX},
    {"a-Xグラフ(&A)", ID_GRAPH_AX},
    {"中断(&S)", ID_GRAPH_STOP},
    {nullptr, 0},
    {"パラメータ設定(&P)", ID_PARAM_SETTINGS},
    {"前の設定に戻る(&B)", ID_PARAM_BACK},
    {"次の設定に進む(&F)", ID_PARAM_FORWARD},
};

constexpr MenuItemRes kViewMenu[] = {
    {"再描画(&R)", ID_VIEW_REDRAW},        {nullptr, 0}, {"ﾂｰﾙ ﾊﾞｰ(&T)", ID_VIEW_TOOLBAR},
    {"ｽﾃｰﾀｽ ﾊﾞｰ(&S)", ID_VIEW_STATUS_BAR}, {nullptr, 0}, {"表示設定(&D)...", ID_VIEW_DISPLAY_SETTINGS},
};

constexpr MenuItemRes kHelpMenu[] = {
    {"ヘルプ(&H)", ID_HELP},
    {"ﾊﾞｰｼﾞｮﾝ情報 (&A)...", ID_APP_ABOUT},
};

// Each popup pairs its title with its item array, and the menu bar shows them left to right in
// this order.
constexpr PopupMenuRes kMainMenu[] = {
    {"ﾌｧｲﾙ(&F)", kFileMenu},
    {"コマンド(&C)", kCommandMenu},
    {"表示(&V)", kViewMenu},
    {"ﾍﾙﾌﾟ(&H)", kHelpMenu},
};

// ---- Accelerators ----------------------------------------------------------

constexpr AcceleratorRes kMainAccelerators[] = {
    {MOD_CONTROL, 'N', ID_FILE_NEW},        {MOD_CONTROL, 'O', ID_FILE_OPEN},
    {MOD_CONTROL, 'S', ID_FILE_SAVE},       {MOD_CONTROL, 'P', ID_FILE_PRINT},
    {MOD_CONTROL, 'Z', ID_EDIT_UNDO},       {MOD_CONTROL, 'X', ID_EDIT_CUT},
    {MOD_CONTROL, 'C', ID_EDIT_COPY},       {MOD_CONTROL, 'V', ID_EDIT_PASTE},
    {MOD_ALT, VK_BACK, ID_EDIT_UNDO},       {MOD_SHIFT, VK_DELETE, ID_EDIT_CUT},
    {MOD_CONTROL, VK_INSERT, ID_EDIT_COPY}, {MOD_SHIFT, VK_INSERT, ID_EDIT_PASTE},
    {MOD_NONE, VK_F6, ID_NEXT_PANE},        {MOD_SHIFT, VK_F6, ID_PREV_PANE},
    {MOD_ALT, VK_LEFT, ID_PARAM_BACK},      {MOD_ALT, VK_RIGHT, ID_PARAM_FORWARD},
};

// ---- String table ----------------------------------------------------------

struct StringRes {
    // The id a lookup matches. For a command this is the command's own id, so the text is that
    // command's prompt.
    unsigned id;
    // Either a single text or, for a command with a toolbar button, its prompt, a line feed and
    // then its tooltip.
    const char* text;
};

// Lookup scans the whole table, so row order carries no meaning. If two rows shared an id, the
// first one would be returned.
constexpr StringRes kStrings[] = {
    {IDR_MAINFRAME, "Zarn\n\nZarn\n\n\nZarn.Document\nZarn Document"},

    {IDS_FILE_OPEN_FAILED, "ﾌｧｲﾙを開けませんでした。ﾌｧｲﾙ名と読み取りの権限を確かめてください。"},
    {IDS_FILE_ALREADY_EXISTS, "同じ名前のﾌｧｲﾙが既にあります。別の名前を指定してください。"},
    {IDS_PRINT_FAILED, "印刷できませんでした。ﾌﾟﾘﾝﾀの設定を確かめてください。"},
    {IDS_WORKER_START_FAILED, "計算を始められませんでした。ﾒﾓﾘなどの空きを確かめてください。"},
    {IDS_PNG_FILTER, "PNG ﾌｧｲﾙ (*.png)"},
    {IDS_ZOOM_PRECISION_LIMIT, "これ以上拡大できません (倍精度の限界)"},
    {IDS_PICTURE_SAVE_FAILED, "画像を保存できませんでした。保存先のﾌｫﾙﾀﾞと空き容量を確かめてください。"},

    {ID_FILE_SAVE, "表示中の図をPNGﾌｧｲﾙに保存"},
    {ID_FILE_PRINT, "表示中の図を印刷"},
    {ID_FILE_PRINT_PREVIEW, "印刷結果の確認"},

    {ID_GRAPH_NX, "N-Xグラフの実行\nN-Xグラフの実行"},
    {ID_PARAM_SETTINGS, ""},
    {ID_GRAPH_STOP, "計算の停止\n計算の停止"},
    {ID_GRAPH_AX, "a-Xグラフの実行\na-Xグラフの実行"},
    {ID_VIEW_REDRAW, "再描画\n再描画"},
    {ID_PARAM_BACK, "前の設定に戻る\n前の設定に戻る"},
    {ID_PARAM_FORWARD, "次の設定に進む\n次の設定に進む"},

    {IDS_APP_TITLE, "Zarn"},
    {IDS_IDLE_MESSAGE, "ﾚﾃﾞｨ"},
    {ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示"},
    {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示"},
    {ID_HELP, "ヘルプの表示"},
    {ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰの表示/非表示"},
    {ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示"},
    {ID_VIEW_DISPLAY_SETTINGS, "過渡の除去、濃淡表示、リアプノフ指数の設定"},
    {IDS_UNTITLED, "無題"},
    {IDS_HELP_LAUNCH_FAILED, "ﾍﾙﾌﾟの起動に失敗しました。"},
    {IDS_PARSE_REAL, "数値を入力してください。"},
    {IDS_PARSE_REAL_RANGE, "%1 から %2 までの数値を入力してください。"},
    {IDS_PARSE_INT, "整数を入力してください。"},
    {IDS_PARSE_INT_RANGE, "%1 から %2 までの整数を入力してください。"},
    {IDS_OPEN_FILE, "開く"},
    {IDS_SAVE_FILE, "名前を付けて保存"},
    {IDS_ALL_FILTER, "すべてのﾌｧｲﾙ (*.*)"},
};

// ---- Toolbar ---------------------------------------------------------------

constexpr unsigned kMainToolbar[] = {
    ID_GRAPH_NX, ID_GRAPH_AX, ID_GRAPH_STOP, ID_VIEW_REDRAW, 0, ID_PARAM_BACK, ID_PARAM_FORWARD,
};

constexpr const char* kGraphStrip = ":/zarn/images/toolbar.png";
constexpr const char* kGraphStrip2x = ":/zarn/images/toolbar@2x.png";
constexpr const char* kHistoryStrip = ":/zarn/images/toolbar_history.png";
constexpr const char* kHistoryStrip2x = ":/zarn/images/toolbar_history@2x.png";

// Each row gives a button's id, its strip image, the strip's double-size twin and the picture's
// place in both strips. The graph strip is used at places 0 to 3 and the history strip at places 0
// and 1.
constexpr ToolbarImageRes kToolbarImages[] = {
    {ID_GRAPH_NX, kGraphStrip, kGraphStrip2x, 0},       {ID_GRAPH_AX, kGraphStrip, kGraphStrip2x, 1},
    {ID_GRAPH_STOP, kGraphStrip, kGraphStrip2x, 2},     {ID_VIEW_REDRAW, kGraphStrip, kGraphStrip2x, 3},
    {ID_PARAM_BACK, kHistoryStrip, kHistoryStrip2x, 0}, {ID_PARAM_FORWARD, kHistoryStrip, kHistoryStrip2x, 1},
};

// ---- Dialogs ---------------------------------------------------------------

using C = DialogControlRes;

constexpr unsigned kEditStyle = C::MultiLine | C::RightAlign | C::AutoHScroll | C::Border | C::TabStop;

// OK carries IDOK, which is also the result the dialog ends with. Every other control is
// IDC_STATIC and is never looked up.
constexpr DialogControlRes kAboutControls[] = {
    {C::Icon, IDC_STATIC, "#128", 5, 5, 18, 20, 0},
    {C::CenteredStatic, IDC_STATIC, "Zarn Version 1.0", 35, 5, 170, 8, C::NoPrefix},
    {C::CenteredStatic, IDC_STATIC, "ロジスティック写像を探るプログラム", 35, 25, 170, 8, 0},
    {C::DefPushButton, IDOK, "OK", 90, 70, 32, 14, C::TabStop},
    {C::CenteredStatic, IDC_STATIC, "作成: Zarn 開発者一同", 35, 40, 170, 8, 0},
};

// The edits appear in ascending id order, 1000 to 1011, which resource.h makes their tab order.
constexpr DialogControlRes kRunParamControls[] = {
    {C::DefPushButton, IDOK, "OK", 95, 130, 50, 14, C::TabStop},
    {C::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 150, 130, 50, 14, C::TabStop},
    {C::GroupBox, IDC_STATIC, "N-Xグラフ", 10, 5, 135, 90, 0},
    {C::Static, IDC_STATIC, "カオスの式  X[n]=a*X[n-1]*(1-X[n-1])", 5, 115, 140, 10, 0},
    {C::Static, IDC_STATIC, "aの値", 15, 15, 30, 10, 0},
    {C::Static, IDC_STATIC, "nの最大値", 15, 30, 45, 10, 0},
    {C::Static, IDC_STATIC, "X[0]", 15, 45, 20, 10, 0},
    {C::GroupBox, IDC_STATIC, "a-Xグラフ", 150, 5, 135, 120, 0},
    {C::Static, IDC_STATIC, "aの最小値", 155, 15, 40, 10, 0},
    {C::Static, IDC_STATIC, "aの最大値", 155, 30, 45, 10, 0},
    {C::Static, IDC_STATIC, "aの刻みはば", 155, 45, 45, 10, 0},
    {C::Edit, IDC_EDIT_NX_A, "", 70, 15, 65, 12, kEditStyle},
    {C::Edit, IDC_EDIT_AX_AMIN, "", 210, 15, 65, 14, kEditStyle},
    {C::Edit, IDC_EDIT_AX_AMAX, "", 210, 30, 65, 14, kEditStyle},
    {C::Edit, IDC_EDIT_AX_ASTEP, "", 210, 45, 65, 14, kEditStyle},
    {C::Edit, IDC_EDIT_NX_NMAX, "", 70, 30, 65, 14, kEditStyle},
    {C::Edit, IDC_EDIT_NX_X0, "", 70, 45, 65, 14, kEditStyle},
    {C::Static, IDC_STATIC, "nの最大値", 155, 60, 45, 10, 0},
    {C::Static, IDC_STATIC, "X[0]", 155, 75, 20, 10, 0},
    {C::Edit, IDC_EDIT_AX_NMAX, "", 210, 60, 65, 14, kEditStyle},
    {C::Edit, IDC_EDIT_AX_X0, "", 210, 75, 65, 14, kEditStyle},
    {C::Static, IDC_STATIC, "X最大表示用", 15, 65, 45, 10, 0},
    {C::Static, IDC_STATIC, "X最小表示用", 15, 80, 45, 10, 0},
    {C::Edit, IDC_EDIT_NX_DISP_XMAX, "", 70, 60, 65, 14, kEditStyle},
    {C::Edit, IDC_EDIT_NX_DISP_XMIN, "", 70, 75, 65, 14, kEditStyle},
    {C::Static, IDC_STATIC, "X最大表示用", 155, 95, 45, 10, 0},
    {C::Static, IDC_STATIC, "X最小表示用", 155, 110, 45, 10, 0},
    {C::Edit, IDC_EDIT_AX_DISP_XMAX, "", 210, 90, 65, 14, kEditStyle},
    {C::Edit, IDC_EDIT_AX_DISP_XMIN, "", 210, 105, 65, 14, kEditStyle},
};

// The drawing group box starts at y 42 and is 42 high, so it ends at 84. The check box sits at 90
// and the buttons at 110, and the dialog's 130-unit height in kDialogs is 110 + 14 + 6.
constexpr DialogControlRes kDisplaySettingsControls[] = {
    {C::GroupBox, IDC_STATIC, "過渡の除去", 5, 5, 220, 32, 0},
    {C::Static, IDC_STATIC, "初めに除く反復の回数", 12, 18, 95, 10, 0},
    {C::Edit, IDC_EDIT_SKIP, "", 110, 16, 65, 14, kEditStyle},
    {C::Static, IDC_STATIC, "回", 180, 18, 15, 10, 0},
    {C::GroupBox, IDC_STATIC, "描き方", 5, 42, 220, 42, 0},
    {C::RadioButton, IDC_RADIO_POINTS, "点(&P)", 12, 54, 205, 12, C::TabStop},
    {C::RadioButton, IDC_RADIO_DENSITY, "濃淡 (点の数を濃さで表す)(&D)", 12, 68, 205, 12, C::TabStop},
    {C::CheckBox, IDC_CHECK_LYAPUNOV, "リアプノフ指数を重ねて描く (a-Xグラフ)(&L)", 8, 90, 217, 12, C::TabStop},
    {C::DefPushButton, IDOK, "OK", 115, 110, 50, 14, C::TabStop},
    {C::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 170, 110, 50, 14, C::TabStop},
};

// Each row gives the dialog id, the caption, the width and height in dialog units, the 9-point
// size and the font name the units follow, and the controls.
constexpr DialogTemplateRes kDialogs[] = {
    {IDD_ABOUTBOX, "ﾊﾞｰｼﾞｮﾝ情報(Zarn)", 214, 95, 9, "System", kAboutControls},
    {IDD_RUN_PARAMS, "実行パラメータの設定", 289, 150, 9, "System", kRunParamControls},
    {IDD_DISPLAY_SETTINGS, "表示設定", 230, 130, 9, "System", kDisplaySettingsControls},
};

}  // namespace

// Returns a span over a constant array, valid for the whole run.
std::span<const PopupMenuRes> mainMenuResource()
{
    return kMainMenu;
}

std::span<const AcceleratorRes> mainAcceleratorResource()
{
    return kMainAccelerators;
}

// Returns nullptr when no row has the id, which lets callers tell a missing entry apart from an
// empty text.
const char* loadResString(unsigned id)
{
    const auto* found =
        std::find_if(std::begin(kStrings), std::end(kStrings), [id](const StringRes& s) { return s.id == id; });
    return found == std::end(kStrings) ? nullptr : found->text;
}

// Takes the text before the first line feed. ID_GRAPH_NX yields its first half, ID_FILE_SAVE has
// no line feed and yields its whole text, and an unknown id yields an empty string.
std::string resPrompt(unsigned id)
{
    const char* text = loadResString(id);
    if (text == nullptr)
        return {};
    const char* lineFeed = std::strchr(text, '\n');
    return lineFeed == nullptr ? std::string(text) : std::string(text, lineFeed);
}

// Takes everything after the first line feed, keeping any later line feeds. A text without a line
// feed gives an empty tooltip, so ID_FILE_SAVE gets none while ID_GRAPH_STOP gets its second half.
std::string resTooltip(unsigned id)
{
    const char* text = loadResString(id);
    if (text == nullptr)
        return {};
    const char* lineFeed = std::strchr(text, '\n');
    return lineFeed == nullptr ? std::string() : std::string(lineFeed + 1);
}

// Seven entries, left to right: the 0 is a separator and each of the other six is a button's
// command id.
std::span<const unsigned> mainToolbarResource()
{
    return kMainToolbar;
}

// Returns nullptr for the separator's 0 and for any id without a picture row. Otherwise it returns
// a pointer into the constant table.
const ToolbarImageRes* findToolbarImage(unsigned id)
{
    const auto* found = std::find_if(std::begin(kToolbarImages), std::end(kToolbarImages),
                                     [id](const ToolbarImageRes& image) { return image.id == id; });
    return found == std::end(kToolbarImages) ? nullptr : found;
}

// Only IDD_ABOUTBOX, IDD_RUN_PARAMS and IDD_DISPLAY_SETTINGS have rows, so any other id returns
// nullptr.
const DialogTemplateRes* findDialogTemplate(unsigned id)
{
    const auto* found =
        std::find_if(std::begin(kDialogs), std::end(kDialogs), [id](const DialogTemplateRes& d) { return d.id == id; });
    return found == std::end(kDialogs) ? nullptr : found;
}
