#pragma once
// The display settings that are the window's alone: when it runs the graph
// again by itself. They are kept and set in the display-settings dialog with
// the runs' own (DisplaySettings), but no run takes them and zarn-render,
// which has no window, has no option for them.

#include "engine/model/display_settings.h"

struct WindowDisplaySettings {
    // A resize runs the graph again once it has settled.
    bool redrawAfterResize = false;
    // Back, forward and a rubber band run the graph at once.
    bool redrawAtOnce = false;

    friend bool operator==(const WindowDisplaySettings&, const WindowDisplaySettings&) = default;
};

using WindowSwitch = SwitchRow<WindowDisplaySettings>;

// The window's switches, in the dialog's order below the runs' own
// (kDisplaySwitches). Their help texts are empty: zarn-render takes none.
// clang-format off
inline constexpr WindowSwitch kWindowSwitches[] = {
    {"redrawAfterResize", &WindowDisplaySettings::redrawAfterResize,
     QT_TRANSLATE_NOOP("DisplaySettingsDialog", "大きさを変えたら描き直す"), "", GraphKind::None},
    {"redrawAtOnce", &WindowDisplaySettings::redrawAtOnce,
     QT_TRANSLATE_NOOP("DisplaySettingsDialog", "戻る・進む・範囲選択ですぐ描き直す"), "", GraphKind::None},
};
// clang-format on
