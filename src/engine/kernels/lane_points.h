#pragma once
// LanePoints: one thread's gathering of a chunk's a-X points, lane by lane,
// before they reach the canvas.
//
// A block's orbits lie in neighbouring columns, but each of their points
// lands in a row of its own: plotted straight into a tall canvas, nearly
// every point touches another cache line, and a block's lines (its few
// columns times every row) outgrow the core's cache, so that each point
// waits for memory. Gathered, the chunk's points first go to a small table
// of kBlockOrbits cells per canvas row (the lane's slot for a column), which
// the kernels fill as they would the canvas: painted cells, or counts. The
// table is then walked row by row and each cell that got points painted (or
// its count added) at its lane's column: the canvas is touched once per
// distinct pixel, in order.

#include "engine/kernels/orbit_kernel_parts.h"

#include <cstdint>
#include <vector>

class LanePoints {
public:
    // Whether gathering pays for a chunk of steps steps of the active lanes
    // (bit i: lane i) on canvas: only when the lines those lanes' columns
    // cross in every row are too many to stay in the core's cache; and only
    // for enough points, as moving walks every cell of the table. A few
    // lanes alone (an endless orbit, the last slow ones of a block) touch
    // few enough lines anyway.
    static bool pays(const AxChunkTarget& canvas, std::uint32_t active, std::uint64_t steps);

    // The target for a chunk whose points would go to canvas (a block's
    // lanes on the surfaces open now): the table, with the same rows,
    // mapping and drawn lanes, each lane's slot as its column and no lane
    // shared (the table is this thread's own). Counting, the table counts;
    // painting, it marks. The points it holds must have been gathered for
    // the same surfaces, block and way of plotting: the caller moves them
    // before any of these changes.
    // The chunk's points (the number it may plot) are counted as held.
    const AxChunkTarget& aim(const AxChunkTarget& canvas, bool counting, std::uint64_t points);

    // Whether points were gathered since the last move, and how many at most.
    bool holdsPoints() const { return m_held != 0; }
    std::uint64_t pointsHeld() const { return m_held; }

    // Whether the points held were gathered for this very target: the same
    // surface, mapping, lanes and way of plotting (true when none are held).
    bool gatheredFor(const AxChunkTarget& canvas, bool counting) const;

    // Forgets the points held: the canvas they were gathered for was
    // replaced (a resize), taking with it every point plotted into it.
    void drop();

    // Moves the gathered points to the canvas of the last aim, in the lanes'
    // columns, and empties the table: painting, each marked cell paints its
    // pixel; counting, each cell's count is added, saturating, and
    // atomically for the shared lanes. Returns the counts added to the lanes
    // that are not shared.
    std::uint64_t move();

private:
    std::vector<std::uint32_t> m_cells;  // kBlockOrbits cells per row, rows enough for the last aim
    AxChunkTarget m_canvas;
    AxChunkTarget m_table;
    bool m_counting = false;
    std::uint64_t m_held = 0;
};

// Adds n points to a count, saturating at UINT32_MAX; atomically when another
// thread may count into the same pixel (shared). Returns the count added.
std::uint32_t addPointsToCount(std::uint32_t* pixel, std::uint64_t n, bool shared);
