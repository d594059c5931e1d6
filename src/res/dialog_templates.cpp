/*
 * Builds the dialog templates that the header declares. The About and run-parameter layouts are
 * fixed constant arrays, returned by reference and valid for the whole run. The display-settings
 * layout is rebuilt on each call: its fixed controls are copied into the caller's vector, one
 * check box is appended per switch, and OK and Cancel go below the last one, so both the control
 * span and the dialog's height depend on the switches passed. Texts are marked for Qt Linguist in
 * each dialog's own context and are translated later, when the widgets are built.
 */
#include "res/dialog_templates.h"

#include <QtGlobal>

#include <iterator>

namespace {

using C = DialogControlRes;

// Shared by every edit field: numbers sit at the right, and the multi-line kind with horizontal
// scrolling gives a one-line field that scrolls when its text runs past the edge.
constexpr unsigned kEditStyle = C::MultiLine | C::RightAlign | C::AutoHScroll | C::Border | C::TabStop;

// clang-format off
constexpr DialogControlRes kAboutControls[] = {
    {C::Icon, "icon", "", 5, 5, 18, 20, 0},
    {C::CenteredStatic, nullptr, "Zarn Version 1.0", 35, 5, 170, 8, C::NoPrefix},
    {C::CenteredStatic, nullptr, QT_TRANSLATE_NOOP("AboutDialog", "ロジスティック写像を探るプログラム"), 35, 25, 170, 8, 0},
    {C::DefPushButton, OkButtonName, QT_TRANSLATE_NOOP("AboutDialog", "OK"), 90, 70, 32, 14, C::TabStop},
    {C::CenteredStatic, nullptr, QT_TRANSLATE_NOOP("AboutDialog", "作成: Zarn 開発者一同"), 35, 40, 170, 8, 0},
};

// Because template order is tab order, OK and Cancel come first in the Tab cycle. The twelve edits
// follow in the order listed here, not in their on-screen columns.
constexpr DialogControlRes kRunParamControls[] = {
    {C::DefPushButton, OkButtonName, QT_TRANSLATE_NOOP("RunParamDialog", "OK"), 95, 130, 50, 14, C::TabStop},
    {C::PushButton, CancelButtonName, QT_TRANSLATE_NOOP("RunParamDialog", "ｷｬﾝｾﾙ"), 150, 130, 50, 14, C::TabStop},
    {C::GroupBox, nullptr, QT_TRANSLATE_NOOP("RunParamDialog", "N-Xグラフ"), 10, 5, 135, 90, 0},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("RunParamDialog", "カオスの式  X[n]=a*X[n-1]*(1-X[n-1])"), 5, 115, 140, 10, 0},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("RunParamDialog", "aの値"), 15, 15, 30, 10, 0},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("RunParamDialog", "nの最大値"), 15, 30, 45, 10, 0},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("RunParamDialog", "X[0]"), 15, 45, 20, 10, 0},
    {C::GroupBox, nullptr, QT_TRANSLATE_NOOP("RunParamDialog", "a-Xグラフ"), 150, 5, 135, 120, 0},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("RunParamDialog", "aの最小値"), 155, 15, 40, 10, 0},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("RunParamDialog", "aの最大値"), 155, 30, 45, 10, 0},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("RunParamDialog", "aの刻みはば"), 155, 45, 45, 10, 0},
    {C::Edit, "nxA", "", 70, 15, 65, 12, kEditStyle},
    {C::Edit, "axAMin", "", 210, 15, 65, 14, kEditStyle},
    {C::Edit, "axAMax", "", 210, 30, 65, 14, kEditStyle},
    {C::Edit, "axAStep", "", 210, 45, 65, 14, kEditStyle},
    {C::Edit, "nxNMax", "", 70, 30, 65, 14, kEditStyle},
    {C::Edit, "nxX0", "", 70, 45, 65, 14, kEditStyle},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("RunParamDialog", "nの最大値"), 155, 60, 45, 10, 0},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("RunParamDialog", "X[0]"), 155, 75, 20, 10, 0},
    {C::Edit, "axNMax", "", 210, 60, 65, 14, kEditStyle},
    {C::Edit, "axX0", "", 210, 75, 65, 14, kEditStyle},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("RunParamDialog", "X最大表示用"), 15, 65, 45, 10, 0},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("RunParamDialog", "X最小表示用"), 15, 80, 45, 10, 0},
    {C::Edit, "nxDispXMax", "", 70, 60, 65, 14, kEditStyle},
    {C::Edit, "nxDispXMin", "", 70, 75, 65, 14, kEditStyle},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("RunParamDialog", "X最大表示用"), 155, 95, 45, 10, 0},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("RunParamDialog", "X最小表示用"), 155, 110, 45, 10, 0},
    {C::Edit, "axDispXMax", "", 210, 90, 65, 14, kEditStyle},
    {C::Edit, "axDispXMin", "", 210, 105, 65, 14, kEditStyle},
};

// The unit after the field is wider than its Japanese text needs, so that
// a longer translation still fits; the dialog looks the same.
constexpr DialogControlRes kDisplaySettingsControls[] = {
    {C::GroupBox, nullptr, QT_TRANSLATE_NOOP("DisplaySettingsDialog", "過渡の除去"), 5, 5, 220, 32, 0},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("DisplaySettingsDialog", "初めに除く反復の回数"), 12, 18, 95, 10, 0},
    {C::Edit, "skip", "", 110, 16, 65, 14, kEditStyle},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("DisplaySettingsDialog", "回"), 180, 18, 40, 10, 0},
    {C::GroupBox, nullptr, QT_TRANSLATE_NOOP("DisplaySettingsDialog", "描き方"), 5, 42, 220, 56, 0},
    {C::RadioButton, "points", QT_TRANSLATE_NOOP("DisplaySettingsDialog", "点(&P)"), 12, 54, 205, 12, C::TabStop},
    {C::RadioButton, "density", QT_TRANSLATE_NOOP("DisplaySettingsDialog", "濃淡 (点の数を濃さで表す)(&D)"), 12, 68, 205, 12, C::TabStop},
    {C::RadioButton, "period", QT_TRANSLATE_NOOP("DisplaySettingsDialog", "周期で色分け (a-Xグラフ)(&C)"), 12, 82, 205, 12, C::TabStop},
    {C::GroupBox, nullptr, QT_TRANSLATE_NOOP("DisplaySettingsDialog", "濃淡の色"), 5, 102, 220, 32, 0},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("DisplaySettingsDialog", "色"), 12, 116, 28, 10, 0},
    {C::ComboBox, "colorMap", "", 42, 114, 70, 14, C::TabStop},
    {C::Static, nullptr, QT_TRANSLATE_NOOP("DisplaySettingsDialog", "目盛"), 120, 116, 25, 10, 0},
    {C::ComboBox, "densityScale", "", 147, 114, 73, 14, C::TabStop},
};
// clang-format on

constexpr DialogTemplateRes kAbout = {
    "aboutDialog", "AboutDialog", QT_TRANSLATE_NOOP("AboutDialog", "ﾊﾞｰｼﾞｮﾝ情報(Zarn)"), 214, 95, 9, kAboutControls};
// The dialog is 150 units high. Its buttons sit at y 130 and are 14 high, so they end at 144 and
// leave 6 units below them.
constexpr DialogTemplateRes kRunParams = {
    "runParamDialog", "RunParamDialog", QT_TRANSLATE_NOOP("RunParamDialog", "実行パラメータの設定"), 289, 150, 9,
    kRunParamControls};
// The display-settings dialog's switches: a column of check boxes under the
// density's colours, one every kSwitchPitch units, with the buttons
// kButtonGap units below the last and the dialog's edge as far below them.
constexpr int kFirstSwitchY = 140;
// The check box height of 12, plus a 2-unit gap between neighbouring boxes.
constexpr int kSwitchPitch = 14;
constexpr int kButtonGap = 6;
// The same 14-unit height as the buttons of the fixed dialogs.
constexpr int kButtonHeight = 14;

}  // namespace

// The reference points at a constant that lives for the whole program.
const DialogTemplateRes& aboutDialogTemplate()
{
    return kAbout;
}

const DialogTemplateRes& runParamDialogTemplate()
{
    return kRunParams;
}

// controls must point at a vector, and any contents it already holds are replaced. The returned
// span views the vector's storage, so it follows that storage only while the vector is neither
// resized nor destroyed.
DialogTemplateRes displaySettingsDialogTemplate(std::span<const DialogSwitchRes> switches,
                                                std::vector<DialogControlRes>* controls)
{
    controls->assign(std::begin(kDisplaySettingsControls), std::end(kDisplaySettingsControls));
    // The first row sits 6 units below the colour group box, which starts at y 102 and is 32 high,
    // so it ends at 134.
    int y = kFirstSwitchY;
    for (const DialogSwitchRes& box : switches) {
        // Each box starts at x 8 and is 217 wide, ending at x 225, the same right edge as the
        // group boxes (5 + 220).
        controls->push_back({C::CheckBox, box.name, box.text, 8, y, 217, 12, C::TabStop});
        y += kSwitchPitch;
    }
    // For example, two switches sit at y 140 and 154, leaving y at 168. The buttons then go at 174
    // and the dialog is 174 + 14 + 6 = 194 units high. With no switches, the buttons sit at 146
    // and the dialog is 166 high.
    const int buttonY = y + kButtonGap;
    // OK starts at x 115 and Cancel at x 170, each 50 wide, so Cancel ends at 220, 10 units inside
    // the 230-unit width.
    controls->push_back({C::DefPushButton, OkButtonName, QT_TRANSLATE_NOOP("DisplaySettingsDialog", "OK"), 115, buttonY,
                         50, kButtonHeight, C::TabStop});
    controls->push_back({C::PushButton, CancelButtonName, QT_TRANSLATE_NOOP("DisplaySettingsDialog", "ｷｬﾝｾﾙ"), 170,
                         buttonY, 50, kButtonHeight, C::TabStop});
    return {"displaySettingsDialog",
            "DisplaySettingsDialog",
            QT_TRANSLATE_NOOP("DisplaySettingsDialog", "表示設定"),
            230,
            buttonY + kButtonHeight + kButtonGap,
            9,
            *controls};
}
