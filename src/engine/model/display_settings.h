#pragma once
// How runs show their orbits, apart from the parameter set: iterates left
// out at the start of each orbit, points or density shading, and the
// Lyapunov exponent over the a-X graph. The user keeps these across program
// starts; they are not part of the parameter history, and a run takes a copy
// of them when it starts. The defaults draw the picture the program has always
// drawn, pixel for pixel.

#include "engine/model/density_look.h"
#include "engine/model/graph_kind.h"

#include <QtGlobal>

#include <cstdint>
#include <string>
#include <string_view>

enum class Shading {
    Points,   // every plotted point sets its pixel to the ink
    Density,  // every pixel counts its points; greys from the counts
    Period,   // a-X: every pixel counts its points; the colour of its column's period
};

// Whether runs with this shading count their points per pixel instead of
// painting them.
inline bool countsPoints(Shading shading)
{
    return shading != Shading::Points;
}

// The largest number of iterates the user may leave out of each orbit.
inline constexpr std::uint64_t kMaxSkippedIterates = 1000000000;

// What reading a number of iterates to leave out found.
enum class SkipCheck {
    Ok,
    NotAWholeNumber,
    OutOfRange,  // a whole number, but not from 0 to kMaxSkippedIterates
};

// The one rule for the number of iterates left out, shared by the dialog,
// the kept settings and zarn-render: a whole number as the dialog's fields
// are read (parseDialogInteger: blanks around, an optional sign, digits),
// from 0 to kMaxSkippedIterates. Sets *skip only when the text passes.
SkipCheck readSkip(std::string_view text, std::uint64_t* skip);

struct DisplaySettings {
    // Iterates X[0] .. X[skip - 1] of every orbit are computed but neither
    // plotted, nor counted, nor used for the Lyapunov exponent.
    std::uint64_t skip = 0;
    Shading shading = Shading::Points;
    // a-X only: the exponent of each orbit, drawn as a curve over the diagram.
    bool lyapunov = false;
    // Density: the colour map its levels show in and the scale they come
    // from (grey on the log scale: the pictures density has always had).
    DensityLook densityLook{};
    // Points only inside the plot area, none in the margins over the tick
    // labels.
    bool clipToPlot = false;
    // Ticks at round values (steps of 1, 2 or 5 times a power of ten).
    bool roundTicks = false;

    friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};

// One display setting that is a switch, on or off, as a row of the tables
// that the kept settings, the display-settings dialog and zarn-render go
// through: a new switch takes its field, its row, the code that uses it and
// the English of its check box.
template <typename Settings>
struct SwitchRow {
    // The switch's one name: its key under "display/" in the kept settings,
    // the object name of its check box in the dialog and, spelt with dashes,
    // zarn-render's option (switchOption()).
    const char* name;
    bool Settings::*member;  // off by the field's own default
    // The check box's text, in the dialog's translation context.
    const char* label;
    // zarn-render's --help text for the option.
    const char* help;
    // The graph the switch is for: None for both. zarn-render refuses the
    // option with the other graph.
    GraphKind graph;
};

using DisplaySwitch = SwitchRow<DisplaySettings>;

// The switches of DisplaySettings in the dialog's order, top to bottom. The
// window's own switches, which zarn-render has no use for, follow them in a
// table of the window's (src/ui/window_display_settings.h).
// clang-format off
inline constexpr DisplaySwitch kDisplaySwitches[] = {
    {"lyapunov", &DisplaySettings::lyapunov,
     QT_TRANSLATE_NOOP("DisplaySettingsDialog", "リアプノフ指数を重ねて描く (a-Xグラフ)(&L)"),
     "ax only: draw the Lyapunov exponent's curve and scale over the picture", GraphKind::Ax},
    {"clipToPlot", &DisplaySettings::clipToPlot,
     QT_TRANSLATE_NOOP("DisplaySettingsDialog", "点を描画域の内側だけに描く"),
     "draw points inside the plot area only, none in the margins", GraphKind::None},
    {"roundTicks", &DisplaySettings::roundTicks,
     QT_TRANSLATE_NOOP("DisplaySettingsDialog", "目盛を丸い値に"),
     "ticks at round values (1, 2 or 5 times a power of ten), labels inside the picture", GraphKind::None},
};
// clang-format on

// zarn-render's option for the switch of this name: "--" and the name's
// words in lower case joined by dashes ("clipToPlot": "--clip-to-plot").
std::string switchOption(std::string_view name);
