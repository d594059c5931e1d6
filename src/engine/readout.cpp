/*
 * Formats the cursor readout's X, N and a lines for a world point, each bounded to
 * kReadoutMaxChars characters.
 */
#include "engine/readout.h"

#include "engine/value_format.h"

ReadoutTexts readoutAt(GraphKind kind, const GraphParams& run, const ReadoutFormats& formats, double worldH,
                       double worldV)
{
    // In an N-X graph the horizontal value is N and a is the run's fixed a; otherwise the
    // horizontal value is a and N is the run's largest N.
    const bool nx = kind == GraphKind::Nx;
    const double n = nx ? worldH : run.axNMax;
    const double a = nx ? run.nxA : worldH;
    const std::string aFormat = nx ? "%lf" : formats.horizontal;
    return {
        formatValueBounded("X " + formats.vertical, worldV, kReadoutMaxChars),
        formatValueBounded("N %0.0lf", n, kReadoutMaxChars),
        formatValueBounded("a " + aFormat, a, kReadoutMaxChars),
    };
}
