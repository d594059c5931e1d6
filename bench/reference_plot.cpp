/*
 * Plots the logistic map's N-X orbit or a-X family into an RGB32 image, or counts a-X points per
 * pixel, one scalar point at a time; each returns the points computed, off-image ones included.
 */
#include "reference_plot.h"

namespace {

constexpr QRgb kPlotColour = 0xFF000000u;

struct Target {
    explicit Target(QImage& image)
        : bits(image.bits()), bytesPerLine(image.bytesPerLine()), width(static_cast<unsigned>(image.width())),
          height(image.height())
    {
    }

    void plot(const PlotGeometry& g, double x, double y)
    {
        const int col = static_cast<int>((x - g.originX) * g.scaleX) + g.marginX;
        // Rows count up from the bottom: with height 800, originY 0, scaleY 700 and marginY 34, y
        // = 0.5 gives row 800 - 350 - 34 = 416.
        const int row = height - static_cast<int>((y - g.originY) * g.scaleY) - g.marginY;
        // The unsigned cast turns negative columns into huge values, so one test rejects both
        // sides.
        if (row < 0 || row >= height || static_cast<unsigned>(col) >= width)
            return;  // row == height passes the row test but lies outside the image
        reinterpret_cast<QRgb*>(bits + row * bytesPerLine)[col] = kPlotColour;
    }

    uchar* bits;
    qsizetype bytesPerLine;
    unsigned width;
    int height;
};

}  // namespace

long long referencePlotNX(const GraphParams& p, const PlotGeometry& g, QImage& image)
{
    Target target(image);
    long long points = 0;
    const double a = p.nxA;
    double x = p.nxX0;
    for (double n = 0.0; n < p.nxNMax; n = n + 1.0) {
        target.plot(g, n, x);
        x = ((1.0 - x) * a) * x;
        ++points;
    }
    return points;
}

long long referencePlotAX(const GraphParams& p, const PlotGeometry& g, QImage& image)
{
    Target target(image);
    long long points = 0;
    // a grows by repeated addition, so rounding in that sum decides whether the last a falls below
    // axAMax.
    for (double a = p.axAMin; a < p.axAMax; a = a + p.axAStep) {
        double x = p.axX0;
        for (double n = 0.0; n < p.axNMax; n = n + 1.0) {
            target.plot(g, a, x);
            // Multiplies by a last, unlike the N-X step; rounding differs between orders, so each
            // must match its graph's run.
            x = ((1.0 - x) * x) * a;
            ++points;
        }
    }
    return points;
}

long long referenceCountAX(const GraphParams& p, const PlotGeometry& g, int width, int height, std::uint32_t* counts)
{
    long long points = 0;
    for (double a = p.axAMin; a < p.axAMax; a = a + p.axAStep) {
        double x = p.axX0;
        for (double n = 0.0; n < p.axNMax; n = n + 1.0) {
            const int col = static_cast<int>((a - g.originX) * g.scaleX) + g.marginX;
            const int row = height - static_cast<int>((x - g.originY) * g.scaleY) - g.marginY;
            if (row >= 0 && row < height && static_cast<unsigned>(col) < static_cast<unsigned>(width)) {
                std::uint32_t& c = counts[static_cast<std::ptrdiff_t>(row) * width + col];
                // Saturates: a cell at UINT32_MAX stays there instead of wrapping to zero.
                c += c != UINT32_MAX ? 1u : 0u;
            }
            x = ((1.0 - x) * x) * a;
            ++points;
        }
    }
    return points;
}
