#pragma once
// Colour by period: the picture of an a-X run that counted its points, each
// counted pixel in the colour of its column's period (orbit_periods.h), and
// the small legend that names the colours, in the plot area's top right
// corner.

#include "engine/frame/plot_geometry.h"
#include "engine/frame/plot_surface.h"

#include <cstdint>
#include <vector>

class QFont;
class QImage;

// Paints every counted pixel of canvas (of the counts' size) in the colour of
// its column's period, columnPeriods[col] (PeriodColumns::columns); a column
// without a period yet (PeriodColumns::kNone), or beyond the list, in ink.
// Pixels never counted keep what the canvas holds.
void shadeByPeriod(const PlotSurface& counts, const PlotSurface& canvas, const std::vector<std::int64_t>& columnPeriods,
                   std::uint32_t ink);

// The legend: a white box with a thin black frame just inside the plot
// area's top right corner, holding the title "周期" (translated) and one row
// per entry -- a square of the period's colour and its label, "1" .. "8",
// ">8" and "—" for orbits that never repeated.
void drawPeriodLegend(QImage& canvas, const QFont& font, const PlotGeometry& geometry);
