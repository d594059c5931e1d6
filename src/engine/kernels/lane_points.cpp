#include "engine/kernels/lane_points.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cstddef>

bool LanePoints::pays(const AxChunkTarget& canvas, std::uint32_t active, std::uint64_t steps)
{
    // What the lanes' cache lines may take of a core's second-level cache
    // (half a megabyte on many processors), leaving room for the table.
    constexpr std::uint64_t kCacheShare = 384 * 1024;
    constexpr std::int32_t kLineBytes = 64;
    const std::int32_t rows = canvas.plot.rowLimit;
    const int lanes = std::popcount(active);
    if (rows <= 0 || lanes < kBlockOrbits / 4)
        return false;
    // A point for every two cells of the table at least.
    if (steps * static_cast<std::uint64_t>(lanes) < std::uint64_t(rows) * kBlockOrbits / 2)
        return false;
    std::int32_t low = INT32_MAX;
    std::int32_t high = -1;
    for (int lane = 0; lane < kBlockOrbits; ++lane) {
        if (((active >> lane) & 1u) == 0 || canvas.limit[lane] == 0)
            continue;
        low = std::min(low, canvas.col[lane]);
        high = std::max(high, canvas.col[lane]);
    }
    if (high < 0)
        return false;
    const std::int64_t bytesPerRow = (std::int64_t{high} - low + 1) * std::int64_t{sizeof(std::uint32_t)};
    const std::int64_t linesPerRow = (bytesPerRow + kLineBytes - 1) / kLineBytes + 1;
    return static_cast<std::uint64_t>(linesPerRow * kLineBytes * rows) >= kCacheShare;
}

const AxChunkTarget& LanePoints::aim(const AxChunkTarget& canvas, bool counting, std::uint64_t points)
{
    const std::int32_t rows = canvas.plot.rowLimit;
    const std::size_t cells = static_cast<std::size_t>(rows) * kBlockOrbits;
    if (cells > m_cells.size())
        m_cells.assign(cells, 0u);
    m_canvas = canvas;
    m_counting = counting;
    m_table.plot = canvas.plot;
    m_table.plot.bits = m_cells.data();
    m_table.plot.stride = kBlockOrbits;
    m_table.plot.width = kBlockOrbits;
    m_table.plot.color = 1;  // any ink marks a cell; moving paints the canvas's own
    for (int lane = 0; lane < kBlockOrbits; ++lane) {
        m_table.col[lane] = lane;
        m_table.limit[lane] = canvas.limit[lane];
    }
    m_table.sharedLanes = 0;
    m_held += std::max<std::uint64_t>(points, 1);
    return m_table;
}

bool LanePoints::gatheredFor(const AxChunkTarget& canvas, bool counting) const
{
    if (m_held == 0)
        return true;
    const PlotTarget& a = m_canvas.plot;
    const PlotTarget& b = canvas.plot;
    return counting == m_counting && a.bits == b.bits && a.stride == b.stride && a.width == b.width &&
           a.rowLimit == b.rowLimit && a.rowBase == b.rowBase && a.color == b.color &&
           m_canvas.sharedLanes == canvas.sharedLanes &&
           std::equal(canvas.col, canvas.col + kBlockOrbits, m_canvas.col);
}

void LanePoints::drop()
{
    if (m_held == 0)
        return;
    m_held = 0;
    std::fill(m_cells.begin(), m_cells.end(), 0u);
}

std::uint64_t LanePoints::move()
{
    if (m_held == 0)
        return 0;
    m_held = 0;
    const PlotTarget& to = m_canvas.plot;
    // The lanes in the canvas's columns (a lane finished since it gathered
    // draws no more, but what it gathered still goes); counting, those whose
    // column another thread may count into at once apart. Which cells got
    // points is no pattern a branch could guess, so the rows are done
    // without one where they can.
    int drawn[kBlockOrbits];
    int drawnCount = 0;
    int plain[kBlockOrbits];
    int plainCount = 0;
    int shared[kBlockOrbits];
    int sharedCount = 0;
    for (int lane = 0; lane < kBlockOrbits; ++lane) {
        const std::int32_t col = m_canvas.col[lane];
        if (col < 0 || col >= to.width)
            continue;
        drawn[drawnCount++] = lane;
        if ((m_canvas.sharedLanes >> lane) & 1u)
            shared[sharedCount++] = lane;
        else
            plain[plainCount++] = lane;
    }
    // The lanes' columns span a few cache lines of each row; rows lie far
    // apart, so the processor fetches them ahead only when told.
    std::int32_t low = to.width;
    std::int32_t high = -1;
    for (int i = 0; i < drawnCount; ++i) {
        low = std::min(low, m_canvas.col[drawn[i]]);
        high = std::max(high, m_canvas.col[drawn[i]]);
    }
    constexpr std::int32_t kRowsAhead = 12;
    constexpr std::int32_t kPixelsPerLine = 16;
    std::uint64_t added = 0;
    for (std::int32_t row = 0; row < to.rowLimit; ++row) {
        if (row + kRowsAhead < to.rowLimit) {
            const std::uint32_t* ahead = to.bits + (row + kRowsAhead) * to.stride;
            for (std::int32_t col = low; col <= high; col += kPixelsPerLine)
                __builtin_prefetch(ahead + col, 1);
            if (low <= high)
                __builtin_prefetch(ahead + high, 1);
        }
        std::uint32_t* cells = m_cells.data() + static_cast<std::size_t>(row) * kBlockOrbits;
        // Many rows get no point: a periodic orbit's few, a chaotic band's
        // gaps.
        std::uint32_t any = 0;
        for (int lane = 0; lane < kBlockOrbits; ++lane)
            any |= cells[lane];
        if (any == 0)
            continue;
        std::uint32_t* pixels = to.bits + row * to.stride;
        const std::int32_t* col = m_canvas.col;
        if (!m_counting) {
            // Only stores: another thread may paint a pixel of a column at
            // the block's edge at once, and must not see it painted back.
            // A lane without a point here paints a spare pixel instead.
            std::uint32_t spare = 0;
            for (int i = 0; i < drawnCount; ++i) {
                std::uint32_t* pixel = cells[drawn[i]] != 0 ? pixels + col[drawn[i]] : &spare;
                std::atomic_ref<std::uint32_t>(*pixel).store(to.color, std::memory_order_relaxed);
            }
        } else {
            // This thread alone counts into the plain lanes' columns.
            for (int i = 0; i < plainCount; ++i) {
                std::uint32_t& count = pixels[col[plain[i]]];
                const std::uint32_t put = std::min(cells[plain[i]], UINT32_MAX - count);
                count += put;
                added += put;
            }
            for (int i = 0; i < sharedCount; ++i)
                if (cells[shared[i]] != 0)
                    addPointsToCount(pixels + col[shared[i]], cells[shared[i]], true);
        }
        std::fill(cells, cells + kBlockOrbits, 0u);
    }
    return added;
}

std::uint32_t addPointsToCount(std::uint32_t* pixel, std::uint64_t n, bool shared)
{
    if (!shared) {
        const std::uint32_t c = *pixel;
        const auto added = static_cast<std::uint32_t>(std::min<std::uint64_t>(n, UINT32_MAX - c));
        *pixel = c + added;
        return added;
    }
    std::atomic_ref<std::uint32_t> count(*pixel);
    std::uint32_t c = count.load(std::memory_order_relaxed);
    std::uint32_t added = 0;
    do {
        added = static_cast<std::uint32_t>(std::min<std::uint64_t>(n, UINT32_MAX - c));
    } while (added != 0 && !count.compare_exchange_weak(c, c + added, std::memory_order_relaxed));
    return added;
}
