/*
 * Collects the distinct nonzero counts of a count surface and ranks a count among them. Each row
 * band marks small counts in its own bit table and lists larger ones; both are merged under a
 * mutex, then read out as one ascending list.
 */
#include "engine/canvas/density_equalization.h"

#include "engine/threads/row_bands.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// Counts below this are marked in a bit table, one bit each; the few larger
// ones are gathered and sorted.
constexpr std::uint32_t kMarkedCounts = std::uint32_t{1} << 16;

struct CountsSeen {
    // 1024 words of 64 bits, one bit for each count below kMarkedCounts.
    std::vector<std::uint64_t> marked = std::vector<std::uint64_t>(kMarkedCounts / 64, 0);
    std::vector<std::uint32_t> large;
};

void gatherRows(const PlotSurface& counts, int top, int bottom, CountsSeen& seen)
{
    std::uint32_t lastLarge = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* row = counts.bits + y * counts.stride;
        for (int x = 0; x < counts.width; ++x) {
            const std::uint32_t c = row[x];
            if (c < kMarkedCounts) {
                seen.marked[c >> 6] |= std::uint64_t{1} << (c & 63);
            } else if (c != lastLarge) {
                // Neighbouring pixels of a settled orbit share their count.
                seen.large.push_back(c);
                lastLarge = c;
            }
        }
        // Past about a million entries, the list is sorted and deduplicated so that repeated large
        // counts do not pile up; lastLarge only skips runs of equal neighbours.
        if (seen.large.size() > (std::size_t{1} << 20)) {
            std::sort(seen.large.begin(), seen.large.end());
            seen.large.erase(std::unique(seen.large.begin(), seen.large.end()), seen.large.end());
        }
    }
}

}  // namespace

std::vector<std::uint32_t> distinctCounts(const PlotSurface& counts)
{
    CountsSeen all;
    if (counts.bits == nullptr)
        return {};
    std::mutex merging;
    forRowBands(counts.height, counts.width, [&](int top, int bottom) {
        CountsSeen band;
        gatherRows(counts, top, bottom, band);
        const std::lock_guard lock(merging);
        for (std::size_t i = 0; i < band.marked.size(); ++i)
            all.marked[i] |= band.marked[i];
        all.large.insert(all.large.end(), band.large.begin(), band.large.end());
    });
    std::vector<std::uint32_t> distinct;
    // Starting at 1 leaves out uncounted pixels; these counts come out ascending and all lie below
    // the large ones appended after them.
    for (std::uint32_t c = 1; c < kMarkedCounts; ++c) {
        if (all.marked[c >> 6] >> (c & 63) & 1)
            distinct.push_back(c);
    }
    std::sort(all.large.begin(), all.large.end());
    std::unique_copy(all.large.begin(), all.large.end(), std::back_inserter(distinct));
    return distinct;
}

int equalizedLevel(std::uint32_t c, const std::vector<std::uint32_t>& distinct)
{
    // Example: with distinct {2, 5, 9}, c = 5 has rank 2 and level round(255 * (1 - 2/3)) = 85; c
    // = 9 gives level 0.
    const auto rank = static_cast<double>(std::upper_bound(distinct.begin(), distinct.end(), c) - distinct.begin());
    const auto m = static_cast<double>(distinct.size());
    return static_cast<int>(std::lround(255.0 * (1.0 - rank / m)));
}
