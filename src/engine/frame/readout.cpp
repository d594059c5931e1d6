/*
 * Formats the pointer readout, as X, N and a lines, and the Lyapunov exponent line. Each is
 * limited to kReadoutMaxChars.
 */
#include "engine/frame/readout.h"

#include "engine/numbers/value_format.h"

#include <QtGlobal>

#include <cmath>

ReadoutTexts readoutAt(GraphKind kind, const GraphParams& run, const ReadoutFormats& formats, DeepNumber worldH,
                       DeepNumber worldV)
{
    const bool nx = kind == GraphKind::Nx;
    // On an N-X graph, the horizontal world value is n, and a is the run's fixed nxA in a generic
    // format. On an a-X graph, the horizontal value is a and n is the run's axNMax.
    const double n = nx ? double(worldH) : double(run.axNMax);
    const DeepNumber a = nx ? run.nxA : worldH;
    const std::string aFormat = nx ? "%lf" : formats.horizontal;
    return {
        formatValueBounded("X " + formats.vertical, worldV, kReadoutMaxChars),
        formatValueBounded("N %0.0lf", n, kReadoutMaxChars),
        formatValueBounded("a " + aFormat, a, kReadoutMaxChars),
    };
}

std::string lyapunovReadout(double lambda)
{
    // NaN and infinities get fixed texts before any numeric formatting is tried.
    if (std::isnan(lambda))
        return QT_TRANSLATE_NOOP("Readout", "λ なし");
    if (std::isinf(lambda))
        return lambda < 0 ? "λ -∞" : "λ +∞";
    return formatValueBounded("λ %.4f", lambda, kReadoutMaxChars);
}
