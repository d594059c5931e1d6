/*
 * Paints a counted a-X picture in its columns' period colours and draws the legend that names
 * those colours. shadeByPeriod first settles one colour per column, then walks the area both
 * surfaces share row by row, recolouring only pixels whose count is nonzero. drawPeriodLegend
 * measures its title and entries with the axis text painter, sizes a box from the widest row, and
 * draws nothing when that box would not fit the canvas.
 */
#include "engine/canvas/period_shading.h"

#include "engine/frame/axis_drawing.h"
#include "engine/run/orbit_periods.h"

#include <QCoreApplication>
#include <QFont>
#include <QImage>

#include <algorithm>
#include <string>

void shadeByPeriod(const PlotSurface& counts, const PlotSurface& canvas, const std::vector<std::int64_t>& columnPeriods,
                   std::uint32_t ink)
{
    // Only the area both surfaces cover is touched, so surfaces of different sizes are never read
    // or written past their ends.
    const int width = std::min(counts.width, canvas.width);
    const int height = std::min(counts.height, canvas.height);
    // Colours are worked out once per column, not per pixel; columns past the end of columnPeriods
    // keep ink.
    std::vector<std::uint32_t> colors(static_cast<std::size_t>(std::max(width, 0)), ink);
    for (int col = 0; col < width && col < static_cast<int>(columnPeriods.size()); ++col) {
        const std::int64_t period = columnPeriods[static_cast<std::size_t>(col)];
        // A negative period means none yet, so that column stays in ink.
        if (period >= 0)
            colors[static_cast<std::size_t>(col)] = periodColor(static_cast<std::uint64_t>(period));
    }
    for (int row = 0; row < height; ++row) {
        // stride is added to a uint32_t pointer, so it counts pixels, not bytes.
        const std::uint32_t* count = counts.bits + row * counts.stride;
        std::uint32_t* pixel = canvas.bits + row * canvas.stride;
        for (int col = 0; col < width; ++col) {
            // A zero count is a pixel no point fell on; it keeps whatever the canvas already
            // holds.
            if (count[col] != 0)
                pixel[col] = colors[static_cast<std::size_t>(col)];
        }
    }
}

void drawPeriodLegend(QImage& canvas, const QFont& font, const PlotGeometry& g)
{
    if (canvas.isNull())
        return;
    AxisTextPainter painter(canvas, font);
    const std::string title = QCoreApplication::translate("PeriodLegend", "周期").toStdString();
    const QSize zero = painter.extent("0");
    // Each legend row is one text line plus 2 pixels; the swatch is 4 pixels shorter than the text
    // but never under 4.
    const int line = zero.height() + 2;
    const int swatch = std::max(zero.height() - 4, 4);
    int labelWidth = painter.extent(title).width();
    for (int entry = 0; entry < kPeriodLegendEntries; ++entry)
        labelWidth = std::max(labelWidth, swatch + zero.width() + painter.extent(periodLegendLabel(entry)).width());
    const int pad = zero.width() / 2 + 2;
    const int boxW = labelWidth + 2 * pad;
    // One row for the title plus one per entry, with padding above and below.
    const int boxH = line * (kPeriodLegendEntries + 1) + 2 * pad;
    // The box sits 3 pixels inside the plot area's right and top edges.
    const int right = canvas.width() - g.marginX - 3;
    const int left = right - boxW;
    const int top = g.marginY + 3;
    if (left < 0 || top + boxH >= canvas.height())
        return;  // no room for it on so small a canvas

    for (int y = top; y < top + boxH; ++y) {
        auto* row = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        // The fill stops before right, so the box covers columns left to right - 1.
        std::fill(row + left, row + right, 0xFFFFFFFFu);
    }
    drawHorizontalLine(canvas, left, right, top);
    drawHorizontalLine(canvas, left, right, top + boxH - 1);
    drawVerticalLine(canvas, left, top, top + boxH);
    // The right frame is drawn at right - 1 to match the fill's exclusive end.
    drawVerticalLine(canvas, right - 1, top, top + boxH);

    painter.text(left + pad, top + pad, TextAlign::Left, title);
    for (int entry = 0; entry < kPeriodLegendEntries; ++entry) {
        // Row entry + 1, since row 0 holds the title.
        const int y = top + pad + line * (entry + 1);
        const QRgb color = periodColor(periodLegendPeriod(entry));
        // Centres the swatch vertically within its row.
        const int swatchTop = y + (line - swatch) / 2;
        for (int sy = swatchTop; sy < swatchTop + swatch; ++sy) {
            auto* row = reinterpret_cast<QRgb*>(canvas.scanLine(sy));
            std::fill(row + left + pad, row + left + pad + swatch, color);
        }
        painter.text(left + pad + swatch + zero.width() / 2, y, TextAlign::Left, periodLegendLabel(entry));
    }
}
