#pragma once
// What a run should plot, worked out independently of the program's code
// from the map's formulas: its own multiplication orders, a accumulated by
// addition, n counted as a double, truncation to pixels, rows 0 through the
// canvas height.

#include "engine/frame/plot_geometry.h"
#include "engine/model/graph_params.h"
#include "plot_fixture.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <utility>
#include <vector>

// What a run should plot.
struct ReferencePlot {
    std::vector<std::pair<int, int>> pixels;  // every point whose row passes, as (column, row)
    long long points = 0;                     // every point computed, visible or not
    long long columns = 0;                    // a-X: values of a plotted
    double lastA = 0.0;                       // a-X: the last of them
};

// Column and row of a world point, written out from the mapping's
// definition: truncation toward zero, rows counted up from the canvas's
// bottom edge. The cases here keep every product far inside the int range.
inline void addPoint(ReferencePlot& ref, const PlotGeometry& g, int canvasH, double x, double y)
{
    ++ref.points;
    const int col = static_cast<int>((x - g.originX) * g.scaleX) + g.marginX;
    const int row = canvasH - static_cast<int>((y - g.originY) * g.scaleY) - g.marginY;
    if (row >= 0 && row <= canvasH)
        ref.pixels.emplace_back(col, row);
}

inline ReferencePlot referenceNx(const GraphParams& p, const PlotGeometry& g, int canvasH)
{
    ReferencePlot ref;
    const double a = p.nxA;
    double x = p.nxX0;
    for (double n = 0.0; n < p.nxNMax; n = n + 1.0) {
        addPoint(ref, g, canvasH, n, x);
        x = ((1.0 - x) * a) * x;
    }
    return ref;
}

inline void addAxOrbit(ReferencePlot& ref, const GraphParams& p, const PlotGeometry& g, int canvasH, double a)
{
    ++ref.columns;
    ref.lastA = a;
    double x = p.axX0;
    for (double n = 0.0; n < p.axNMax; n = n + 1.0) {
        addPoint(ref, g, canvasH, a, x);
        x = ((1.0 - x) * x) * a;
    }
}

inline ReferencePlot referenceAx(const GraphParams& p, const PlotGeometry& g, int canvasH)
{
    ReferencePlot ref;
    for (double a = p.axAMin; a < p.axAMax; a = a + p.axAStep)
        addAxOrbit(ref, p, g, canvasH, a);
    return ref;
}

// A white canvas of size with black where the reference plots.
inline QImage whiteWith(QSize size, const ReferencePlot& ref)
{
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(kWhite);
    for (const auto& [col, row] : ref.pixels)
        if (expected.rect().contains(col, row))
            expected.setPixel(col, row, kBlack);
    return expected;
}

// How many of the reference's points land on each pixel of a canvas of size,
// row by row: what a density run counts.
inline std::vector<std::uint32_t> referenceCounts(QSize size, const ReferencePlot& ref)
{
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()));
    for (const auto& [col, row] : ref.pixels)
        if (col >= 0 && col < size.width() && row >= 0 && row < size.height())
            ++counts[static_cast<std::size_t>(row) * static_cast<std::size_t>(size.width()) +
                     static_cast<std::size_t>(col)];
    return counts;
}

// An a-X run that never ends by itself: a does not advance, and the orbit
// of a min is plotted into its column again and again.
inline GraphParams endlessAx()
{
    return withDefaults([](GraphParams& p) { p.axAStep = 0.0; });
}
