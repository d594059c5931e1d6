#pragma once
// Density pictures: the per-pixel counts of a run and the greys shown for
// them. A pixel counted c >= 1 times shows the grey
//   255 - round(255 * ln(1 + c) / ln(1 + cMax))
// in each of red, green and blue, cMax being the largest count on the
// canvas; pixels never counted keep what the canvas holds there (the white
// background, the axes and their labels). A look other than the default
// (color_map.h) shows a colour map's entry round(255 * (1 - t)) instead, t
// being ln(1 + c) / ln(1 + cMax) -- the grey's level but for the rounding of
// an exact half, where the grey keeps the picture it has always had -- or
// levels from histogram equalisation (density_equalization.h).

#include "engine/canvas/color_map.h"
#include "engine/canvas/huge_pages.h"
#include "engine/frame/plot_surface.h"

#include <QSize>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A zeroed count per pixel for a canvas of one size, rows packed (stride =
// width). Its surface is what a density run counts into
// (PlotSurfaces::counts). The memory comes zeroed from the system, so a
// large canvas's counts cost nothing until the run touches them; like the
// canvas (canvas_image.h), large counts ask for huge pages, whose first
// touch costs a run far less than that of 4 KB pages (a quarter of a second
// for 4000 x 3000 counts on this kind of machine).
class DensityCounts {
public:
    DensityCounts() = default;
    // A null size, or one whose memory cannot be had, gives no counts.
    explicit DensityCounts(QSize size);

    bool isNull() const { return !m_counts; }
    QSize size() const { return m_size; }
    PlotSurface surface() const;
    const std::uint32_t* row(int y) const;
    // Every count back to zero, in the same memory.
    void clear();

private:
    // Large counts lie in huge pages (huge_pages.h); small ones come from
    // calloc (a null block).
    struct Free {
        void operator()(std::uint32_t* p) const;
        HugePageBlock mapped;
    };
    std::unique_ptr<std::uint32_t[], Free> m_counts;
    QSize m_size;
};

// The grey for a count c with the canvas's largest cMax (1 <= c <= cMax),
// worked out from the formula itself; c >= cMax gives 0, black.
std::uint8_t densityGrey(std::uint32_t c, std::uint32_t cMax);

// The largest count on the surface; 0 when nothing was counted.
std::uint32_t largestCount(const PlotSurface& counts);

// Paints every counted pixel of canvas (of the counts' size) in its grey
// for the counts' largest count, which it returns; leaves the others alone.
// A large canvas is shared out among every core for both passes (the
// largest count, then the greys). A caller with a likely largest count (a
// run's RunResult::likelyLargestCount; 0: none) has the greys painted for it
// at once, the largest count being found on the way: when the two agree
// the picture is done in one pass, and otherwise the greys are painted again
// for the count found.
// Greys come from a table and from the count where each grey begins, both
// found with densityGrey itself, so that no pixel costs a logarithm and
// every pixel shows what densityGrey gives.
// With a look other than grey on the log scale, the levels are shown in the
// look's map; an equalised look gathers the picture's distinct counts first
// and makes no use of the likely largest count.
std::uint32_t shadeDensity(const PlotSurface& counts, const PlotSurface& canvas, std::uint32_t likelyLargest = 0,
                           const DensityLook& look = {});

// The greys of one largest count, worked out once for shading many surfaces
// or the bands of one (shadeDensity uses it): a table for the small counts,
// where nearly every pixel's count lies, and the count where each grey
// begins for the others.
class DensityShading {
public:
    explicit DensityShading(std::uint32_t cMax);
    // The log scale's levels shown in a map; grey is the shading above.
    DensityShading(std::uint32_t cMax, ColorMap map);
    // Levels from the ranks among the distinct counts (ascending, not
    // empty) instead of the logarithm; cMax is the largest of them.
    static DensityShading equalized(const std::vector<std::uint32_t>& distinct, ColorMap map);

    std::uint32_t cMax() const { return m_cMax; }
    // Paints the counted pixels of canvas in their greys, counts beyond cMax
    // black (cMax 0: paints nothing). Returns the largest count met.
    std::uint32_t shade(const PlotSurface& counts, const PlotSurface& canvas) const;
    // The same for rows top .. bottom - 1 only.
    std::uint32_t shadeRows(const PlotSurface& counts, const PlotSurface& canvas, int top, int bottom) const;

private:
    static constexpr int kLevels = 255;
    static constexpr std::uint32_t kTableSize = std::uint32_t{1} << 16;

    // darkness(c) is 255 minus the level of count c, growing with c.
    template <class Darkness>
    DensityShading(std::uint32_t cMax, const DensityPalette& palette, const Darkness& darkness);

    std::uint32_t shadeRow(const std::uint32_t* counts, std::uint32_t* pixels, int width) const;
    std::uint32_t pixelBeyondTable(std::uint32_t c) const;

    std::uint32_t m_cMax;
    DensityPalette m_palette{};                             // [level]
    std::array<std::uint32_t, kLevels + 1> m_firstCount{};  // [grey level], from 1
    std::vector<std::uint32_t> m_table;                     // [count], from 1
};
