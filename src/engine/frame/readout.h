#pragma once
// The status bar's readout of the point under the pointer: three texts, for
// X, n and a. In the N-X graph the pointer gives X and n and the run's a
// completes them; in the a-X graph it gives X and a, and n is the run's
// n max. X and the a-X graph's a use the axes' readout formats; the N-X
// graph's a has none and shows as "%lf". Every text is cut to
// kReadoutMaxChars: n max has no upper bound, and "N %0.0lf" of 1e300 would
// otherwise give a pane three hundred digits wide.

#include "engine/frame/graph_axes.h"
#include "engine/model/graph_kind.h"
#include "engine/model/graph_params.h"

#include <cstddef>
#include <string>

inline constexpr std::size_t kReadoutMaxChars = 40;

struct ReadoutTexts {
    std::string x;  // "X 0.5000"
    std::string n;  // "N 1000"
    std::string a;  // "a 3.7100"
};

// worldH and worldV: the world point under the pointer (n or a across, X
// up), with the digits of a deep range where the pointer's reading has them
// (the formats then ask for the decimals that tell its pixels apart); run:
// the set of the run on show; kind: Nx or Ax.
ReadoutTexts readoutAt(GraphKind kind, const GraphParams& run, const ReadoutFormats& formats, DeepNumber worldH,
                       DeepNumber worldV);

// The fourth pane's text in an a-X graph showing the Lyapunov exponent: the
// exponent the curve shows at the pointer's column, "λ 0.1234" with four decimals,
// "λ -∞" for an orbit through x = 1/2, and "λ なし" where no orbit of the
// column has given one (none reached it yet, or none has an iterate to
// average).
std::string lyapunovReadout(double lambda);
