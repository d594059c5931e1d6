#pragma once

// The dialogs' layouts as plain data: for each dialog its caption, size and
// controls, with positions and sizes in dialog units, so that a dialog keeps
// its proportions with whatever font the system gives it. The template
// dialog (src/ui/template_dialog.h) builds the widgets from them.
//
// Texts are the Japanese source texts of Qt's translation system, in the
// dialog's own translation context (the template's context), with "&"
// before the mnemonic letter of buttons. Controls the code reads or writes
// have a name: it becomes the widget's object name, through which the
// dialog finds its typed fields once. Nothing here needs a window system.

#include <span>
#include <vector>

// One control of a dialog template. Positions and sizes are in dialog units
// (a quarter of the dialog font's average character width horizontally, an
// eighth of its height vertically).
struct DialogControlRes {
    enum Kind {
        Icon,  // the application icon
        Static,
        CenteredStatic,
        DefPushButton,
        PushButton,
        GroupBox,
        Edit,
        RadioButton,  // adjacent radio buttons form one group: one of them is on
        CheckBox,
        ComboBox,  // a drop-down list; the dialog fills in its items
    } kind;
    // The object name, or nullptr for the labels, group boxes and pictures
    // that nothing looks up. "ok" and "cancel" are the buttons that accept
    // and cancel the dialog.
    const char* name;
    const char* text;  // "" for edits and the icon
    int x, y, cx, cy;
    unsigned style;  // Style bits

    enum Style : unsigned {
        NoPrefix = 1u << 0,     // "&" is shown as it is, not as a mnemonic
        RightAlign = 1u << 1,   // text sits at the right edge
        MultiLine = 1u << 2,    // edit: the multi-line kind; with AutoHScroll it shows one line
        AutoHScroll = 1u << 3,  // edit: text longer than the field scrolls
        Border = 1u << 4,
        TabStop = 1u << 5,  // reached with the Tab key
    };
};

// The object names of the buttons that close a dialog.
inline constexpr const char* OkButtonName = "ok";
inline constexpr const char* CancelButtonName = "cancel";

// A dialog template: its object name, the translation context of its texts,
// its caption, its size in dialog units, the point size the dialog units
// follow, and the controls in template order. Template order is the tab
// order of the controls that have TabStop.
struct DialogTemplateRes {
    const char* name;
    const char* context;
    const char* caption;
    int cx, cy;
    int pointSize;
    std::span<const DialogControlRes> controls;
};

// The About box: the icon (named "icon"), the version, two lines about
// the program, OK.
const DialogTemplateRes& aboutDialogTemplate();

// The run-parameter dialog. Its twelve edit fields are named after the
// parameter each one edits (nxA, axAMin, ...; see graph_params.h); their
// template order is their tab order.
const DialogTemplateRes& runParamDialogTemplate();

// One check box of the display-settings dialog's column of switches: its
// object name and its text, in the dialog's translation context.
struct DialogSwitchRes {
    const char* name;
    const char* text;
};

// The display-settings dialog: the field "skip", the radio buttons
// "points", "density" and "period"; the drop-down lists "colorMap" and
// "densityScale" of the density's colours; then one check box per switch,
// in the order given, one under the other, and OK and Cancel below them:
// the dialog grows with its switches. Writes the controls to *controls; the
// template shows them for as long as *controls is left as it is.
DialogTemplateRes displaySettingsDialogTemplate(std::span<const DialogSwitchRes> switches,
                                                std::vector<DialogControlRes>* controls);
