#include "engine/readout.h"

#include "engine/value_format.h"

ReadoutTexts ReadoutAt(GraphKind kind, const GraphParams& run, const ReadoutFormats& formats, double worldH,
                       double worldV)
{
    const bool nx = kind == GraphKind::Nx;
    const double n = nx ? worldH : run.axNMax;
    const double a = nx ? run.nxA : worldH;
    const std::string aFormat = nx ? "%lf" : formats.horizontal;
    return {
        FormatValueBounded("X " + formats.vertical, worldV, kReadoutMaxChars),
        FormatValueBounded("N %0.0lf", n, kReadoutMaxChars),
        FormatValueBounded("a " + aFormat, a, kReadoutMaxChars),
    };
}
