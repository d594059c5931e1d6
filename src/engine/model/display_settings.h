#pragma once
// How runs show their orbits, apart from the parameter set: iterates left
// out at the start of each orbit, points or density shading, and the
// Lyapunov exponent over the a-X graph. The user keeps these across program
// starts; they are not part of the parameter history, and a run takes a copy
// of them when it starts. The defaults draw the picture the program has always
// drawn, pixel for pixel.

#include "engine/model/density_look.h"

#include <cstdint>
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
    // The window: a resize runs the graph again once it has settled.
    bool redrawAfterResize = false;
    // The window: back, forward and a rubber band run the graph at once.
    bool redrawAtOnce = false;

    friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};
