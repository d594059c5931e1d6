#include "engine/canvas/density_shading.h"

#include "engine/canvas/density_equalization.h"
#include "engine/canvas/huge_pages.h"
#include "engine/threads/atomic_max.h"
#include "engine/threads/row_bands.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZARN_SHADE_AVX2 1
#include <immintrin.h>
#else
#define ZARN_SHADE_AVX2 0
#endif

namespace {

// round(255 * ln(1 + c) / ln(1 + cMax)): 0 for no count, 255 at cMax.
int darkness(std::uint32_t c, std::uint32_t cMax)
{
    return static_cast<int>(std::round(255.0 * std::log(1.0 + c) / std::log(1.0 + cMax)));
}

// 255 - round(255 * (1 - t)) with t = ln(1 + c) / ln(1 + cMax): the colour
// maps' level taken as the formula gives it.
int mapDarkness(std::uint32_t c, std::uint32_t cMax)
{
    const double t = std::log(1.0 + c) / std::log(1.0 + cMax);
    return 255 - static_cast<int>(std::lround(255.0 * (1.0 - t)));
}

#if ZARN_SHADE_AVX2
bool avx2Available()
{
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

// The shading of a row, eight pixels at a time. Counted and uncounted pixels
// lie mixed at random in the chaotic parts of a picture, so the choice
// between the grey and the pixel as it was is made without a branch; eight
// pixels without a count are passed over at once, and eight whose shade has
// not changed since the last pass are not written: shading again and again
// while a run grows changes few pixels each time, and leaving the others
// alone spares writing the whole canvas back to memory. Sets *done to the
// pixels shaded and returns their largest count.
__attribute__((target("avx2"))) std::uint32_t shadeAvx2(const std::uint32_t* counts, std::uint32_t* pixels, int width,
                                                        const std::uint32_t* table, std::uint32_t tableLast, int* done)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i allOnes = _mm256_set1_epi32(-1);
    const __m256i last = _mm256_set1_epi32(static_cast<int>(tableLast));
    __m256i largest = zero;
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(counts + x));
        largest = _mm256_max_epu32(largest, c);
        const __m256i uncounted = _mm256_cmpeq_epi32(c, zero);
        if (_mm256_testc_si256(uncounted, allOnes))
            continue;
        const __m256i grey =
            _mm256_i32gather_epi32(reinterpret_cast<const int*>(table), _mm256_min_epu32(c, last), sizeof(int));
        const __m256i shown = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + x));
        const __m256i shade = _mm256_blendv_epi8(grey, shown, uncounted);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(shade, shown)) != -1)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + x), shade);
    }
    *done = x;
    alignas(32) std::uint32_t lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), largest);
    return *std::max_element(lanes, lanes + 8);
}
#endif

#if ZARN_SHADE_AVX2
__attribute__((target("avx2"))) std::uint32_t largestAvx2(const std::uint32_t* counts, int width, int* done)
{
    __m256i largest = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= width; x += 8)
        largest = _mm256_max_epu32(largest, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(counts + x)));
    *done = x;
    alignas(32) std::uint32_t lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), largest);
    return *std::max_element(lanes, lanes + 8);
}
#endif

std::uint32_t largestInRows(const PlotSurface& counts, int top, int bottom)
{
    std::uint32_t largest = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* row = counts.bits + y * counts.stride;
        int x = 0;
#if ZARN_SHADE_AVX2
        if (avx2Available())
            largest = std::max(largest, largestAvx2(row, counts.width, &x));
#endif
        for (; x < counts.width; ++x)
            largest = std::max(largest, row[x]);
    }
    return largest;
}

}  // namespace

DensityCounts::DensityCounts(QSize size)
{
    if (size.isEmpty())
        return;
    m_size = size;
    clear();
}

void DensityCounts::Free::operator()(std::uint32_t* p) const
{
    if (mapped.base != nullptr)
        unmapHugePages(mapped);
    else
        std::free(p);
}

PlotSurface DensityCounts::surface() const
{
    if (!m_counts)
        return {};
    return {m_counts.get(), m_size.width(), m_size.width(), m_size.height()};
}

const std::uint32_t* DensityCounts::row(int y) const
{
    return m_counts.get() + static_cast<std::ptrdiff_t>(y) * m_size.width();
}

void DensityCounts::clear()
{
    const std::size_t bytes =
        static_cast<std::size_t>(m_size.width()) * static_cast<std::size_t>(m_size.height()) * sizeof(std::uint32_t);
    // Counts in use are zeroed where they lie: their pages stay mapped, so
    // the next run counts into memory already touched, as it paints into a
    // canvas that already exists.
    if (m_counts) {
        std::memset(m_counts.get(), 0, bytes);
        return;
    }
    if (m_size.isEmpty())
        return;
    const HugePageBlock block = mapHugePages(bytes);
    if (block.start != nullptr) {
        m_counts = std::unique_ptr<std::uint32_t[], Free>(static_cast<std::uint32_t*>(block.start), Free{block});
        return;
    }
    m_counts = std::unique_ptr<std::uint32_t[], Free>(
        static_cast<std::uint32_t*>(std::calloc(bytes / sizeof(std::uint32_t), sizeof(std::uint32_t))), Free{});
    if (!m_counts)
        m_size = QSize();
}

DensityShading::DensityShading(std::uint32_t cMax) : DensityShading(cMax, ColorMap::Grey) {}

DensityShading::DensityShading(std::uint32_t cMax, ColorMap map)
    : DensityShading(cMax, densityPalette(map), [cMax, map](std::uint32_t c) {
          return map == ColorMap::Grey ? darkness(c, cMax) : mapDarkness(c, cMax);
      })
{
}

DensityShading DensityShading::equalized(const std::vector<std::uint32_t>& distinct, ColorMap map)
{
    return DensityShading(distinct.back(), densityPalette(map),
                          [&distinct](std::uint32_t c) { return kLevels - equalizedLevel(c, distinct); });
}

template <class Darkness>
DensityShading::DensityShading(std::uint32_t cMax, const DensityPalette& palette, const Darkness& darknessOf)
    : m_cMax(cMax), m_palette(palette)
{
    if (cMax == 0)
        return;
    // The darkness only grows with the count, so it is the number of levels
    // whose first count has been reached: those 255 first counts are found
    // by bisection on the formula, and the table for the small counts, where
    // nearly every pixel's count lies, is filled from them.
    std::uint32_t low = 1;
    for (int level = 1; level <= kLevels; ++level) {
        std::uint32_t high = cMax;  // darkness(cMax) is 255
        while (low < high) {
            const std::uint32_t middle = low + (high - low) / 2;
            if (darknessOf(middle) >= level)
                high = middle;
            else
                low = middle + 1;
        }
        m_firstCount[static_cast<std::size_t>(level)] = low;
    }
    m_table.resize(static_cast<std::size_t>(std::min(cMax, kTableSize - 1)) + 1);
    int level = 0;
    for (std::uint32_t c = 1; c < m_table.size(); ++c) {
        while (level < kLevels && m_firstCount[static_cast<std::size_t>(level) + 1] <= c)
            ++level;
        m_table[c] = m_palette[static_cast<std::size_t>(kLevels - level)];
    }
}

std::uint32_t DensityShading::pixelBeyondTable(std::uint32_t c) const
{
    if (c >= m_cMax)
        return m_palette[0];
    const auto reached = std::upper_bound(m_firstCount.begin() + 1, m_firstCount.end(), c);
    return m_palette[static_cast<std::size_t>(kLevels - static_cast<int>(reached - (m_firstCount.begin() + 1)))];
}

std::uint32_t DensityShading::shadeRow(const std::uint32_t* counts, std::uint32_t* pixels, int width) const
{
    // Counts beyond the table take the table's last grey at first and are
    // put right afterwards, in the few rows that have them.
    const auto tableLast = static_cast<std::uint32_t>(m_table.size() - 1);
    int x = 0;
    std::uint32_t largest = 0;
#if ZARN_SHADE_AVX2
    if (avx2Available())
        largest = shadeAvx2(counts, pixels, width, m_table.data(), tableLast, &x);
#endif
    for (; x < width; ++x) {
        const std::uint32_t c = counts[x];
        largest = std::max(largest, c);
        const std::uint32_t grey = m_table[std::min(c, tableLast)];
        const std::uint32_t counted = 0u - static_cast<std::uint32_t>(c != 0);  // all ones or none
        const std::uint32_t shown = pixels[x];
        const std::uint32_t shade = (grey & counted) | (shown & ~counted);
        if (shade != shown)
            pixels[x] = shade;
    }
    if (largest > tableLast) {
        for (int i = 0; i < width; ++i)
            if (counts[i] > tableLast)
                pixels[i] = pixelBeyondTable(counts[i]);
    }
    return largest;
}

std::uint32_t DensityShading::shade(const PlotSurface& counts, const PlotSurface& canvas) const
{
    if (!counts.bits || !canvas.bits)
        return 0;
    if (m_cMax == 0)
        return largestCount(counts);
    return shadeRows(counts, canvas, 0, std::min(counts.height, canvas.height));
}

std::uint32_t DensityShading::shadeRows(const PlotSurface& counts, const PlotSurface& canvas, int top, int bottom) const
{
    const int width = std::min(counts.width, canvas.width);
    std::uint32_t largest = 0;
    for (int y = top; y < bottom; ++y)
        largest = std::max(largest, shadeRow(counts.bits + y * counts.stride, canvas.bits + y * canvas.stride, width));
    return largest;
}

std::uint8_t densityGrey(std::uint32_t c, std::uint32_t cMax)
{
    if (c >= cMax)
        return 0;
    return static_cast<std::uint8_t>(255 - darkness(c, cMax));
}

std::uint32_t largestCount(const PlotSurface& counts)
{
    if (!counts.bits)
        return 0;
    return largestInRows(counts, 0, counts.height);
}

std::uint32_t shadeDensity(const PlotSurface& counts, const PlotSurface& canvas, std::uint32_t likelyLargest,
                           const DensityLook& look)
{
    if (!counts.bits)
        return 0;
    if (look.scale == DensityScale::Equalized) {
        const std::vector<std::uint32_t> distinct = distinctCounts(counts);
        const int shadedRows = canvas.bits ? std::min(counts.height, canvas.height) : 0;
        if (distinct.empty() || shadedRows == 0)
            return distinct.empty() ? 0 : distinct.back();
        const DensityShading shading = DensityShading::equalized(distinct, look.map);
        forRowBands(shadedRows, counts.width,
                    [&](int top, int bottom) { shading.shadeRows(counts, canvas, top, bottom); });
        return distinct.back();
    }
    // The run's last word on its picture: the passes over the whole canvas
    // (a few milliseconds each for millions of pixels, memory-bound) share
    // out their rows to every core, which the run has just left idle.
    std::atomic<std::uint32_t> largest{0};
    auto raise = [&largest](std::uint32_t band) { raiseToAtLeast(largest, band); };
    const int rows = canvas.bits ? std::min(counts.height, canvas.height) : 0;
    if (likelyLargest != 0 && rows == counts.height) {
        const DensityShading likely(likelyLargest, look.map);
        forRowBands(rows, counts.width,
                    [&](int top, int bottom) { raise(likely.shadeRows(counts, canvas, top, bottom)); });
        if (largest.load(std::memory_order_relaxed) == likelyLargest)
            return likelyLargest;
    } else {
        forRowBands(counts.height, counts.width,
                    [&](int top, int bottom) { raise(largestInRows(counts, top, bottom)); });
    }
    const std::uint32_t cMax = largest.load(std::memory_order_relaxed);
    if (cMax == 0 || rows == 0)
        return cMax;
    const DensityShading shading(cMax, look.map);
    forRowBands(rows, counts.width, [&](int top, int bottom) { shading.shadeRows(counts, canvas, top, bottom); });
    return cMax;
}
