#pragma once

// The program's resources as plain data: the main menu, the accelerator
// table, the string table, the toolbar and the dialog templates. They
// stand where a resource script would be, so the window code
// builds menus, keys, buttons and dialogs from these tables instead of
// spelling texts and positions out itself, and the tests can hold every text
// against what the user is meant to see.
//
// All texts are UTF-8, exactly as the user sees them, with "&" before the
// mnemonic letter of menu items. Ids come from resource.h. Nothing here needs
// a window system.

#include <span>
#include <string>

// ---- Menu 128 (IDR_MAINFRAME) ----------------------------------------------

// One item of a drop-down menu; a null text is a separator line.
struct MenuItemRes {
    const char* text;
    unsigned id;
};

// One menu of the menu bar with its items in order.
struct PopupMenuRes {
    const char* title;
    std::span<const MenuItemRes> items;
};

// The menu bar, left to right. Besides the graph commands, "コマンド(&C)" offers the
// parameter history's back and forward right after the parameter settings,
// which is where a user who has just changed settings looks for them.
std::span<const PopupMenuRes> mainMenuResource();

// ---- Accelerator table 128 (IDR_MAINFRAME) ---------------------------------

// Keys that have no character of their own. Letter keys are written as their
// upper-case character ('N' for the N key), so these values start above the
// character range to stay apart from them.
enum VirtualKey : int {
    VK_BACK = 0x100,
    VK_INSERT,
    VK_DELETE,
    VK_LEFT,
    VK_RIGHT,
    VK_F6,
};

// Modifier keys held with an accelerator key; combined with |.
enum KeyModifier : unsigned {
    MOD_NONE = 0,
    MOD_CONTROL = 1,
    MOD_SHIFT = 2,
    MOD_ALT = 4,
};

struct AcceleratorRes {
    unsigned modifiers;  // KeyModifier bits
    int key;             // VirtualKey or an upper-case letter
    unsigned id;         // command sent
};

// The keys in table order: the document, edit and pane keys, then
// Alt+Left and Alt+Right for the parameter history, the keys a user knows as
// back and forward from other programs.
std::span<const AcceleratorRes> mainAcceleratorResource();

// ---- String table ----------------------------------------------------------

// The text of a string-table entry, or nullptr when there is no such entry.
// A command's entry, under the command's id, holds its status-bar prompt and,
// after a line feed, its tooltip; commands that appear only in the menu have
// no tooltip part.
const char* loadResString(unsigned id);

// The status-bar prompt of a command: the entry's text before its line feed
// ("" when there is no entry).
std::string resPrompt(unsigned id);

// The tooltip of a command: the entry's text after its line feed ("" when
// there is none).
std::string resTooltip(unsigned id);

// ---- Toolbar 131 (IDR_TOOLBAR) ---------------------------------------------

// The buttons in order; 0 stands for a separator. The four graph
// commands come first, then back and forward as a group of their own.
std::span<const unsigned> mainToolbarResource();

// Edge of one toolbar image in the normal-resolution strips, in pixels. The
// @2x strips hold the same pictures at twice the size for high-density
// screens, where an upscaled 25-pixel image would look blurred.
inline constexpr int ToolbarImageSize = 25;

// Where a toolbar command's picture is: the strip image (as a Qt resource
// path), its double-size twin and the picture's position in both strips.
struct ToolbarImageRes {
    unsigned id;
    const char* strip;
    const char* strip2x;
    int index;
};

// The picture of a toolbar command, or nullptr for a separator or a command
// without a picture.
const ToolbarImageRes* findToolbarImage(unsigned id);

// The application icon (icon 128) in its two sizes.
inline constexpr const char* AppIcon32Path = ":/zarn/images/zarn32.png";
inline constexpr const char* AppIcon16Path = ":/zarn/images/zarn16.png";

// ---- Dialog templates ------------------------------------------------------

// One control of a dialog template. Positions and sizes are in dialog units
// (a quarter of the dialog font's average character width horizontally, an
// eighth of its height vertically), so a dialog keeps its proportions with
// whatever font the system gives it.
struct DialogControlRes {
    enum Kind {
        Icon,
        Static,
        CenteredStatic,
        DefPushButton,
        PushButton,
        GroupBox,
        Edit,
        RadioButton,  // adjacent radio buttons form one group: one of them is on
        CheckBox,
    } kind;
    unsigned id;       // IDC_STATIC for controls nothing looks up
    const char* text;  // "" for edits; for an Icon, "#" and the icon's resource number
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

// A dialog template: caption, size in dialog units, the font whose size the
// dialog units follow, and the controls in template order. Template order is
// the tab order of the controls that have TabStop.
struct DialogTemplateRes {
    unsigned id;
    const char* caption;
    int cx, cy;
    int pointSize;
    const char* fontName;
    std::span<const DialogControlRes> controls;
};

// IDD_ABOUTBOX, IDD_RUN_PARAMS or IDD_DISPLAY_SETTINGS; nullptr for any
// other id.
const DialogTemplateRes* findDialogTemplate(unsigned id);
