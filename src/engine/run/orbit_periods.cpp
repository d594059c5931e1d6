/*
 * Keeps, per pixel column, the period of the lowest-numbered orbit whose a lands there, and maps
 * periods to legend colours and labels. Plotting threads report blocks of orbits through
 * periodsDone or deepPeriodsDone under one mutex. Readers take a copy of the columns or one
 * column's value under the same lock.
 */
#include "engine/run/orbit_periods.h"

#include "engine/kernels/deep_orbit_math.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Above every real orbit number, so the first orbit to reach a column always wins the test in
// place.
constexpr std::uint64_t kNoOrbitYet = std::numeric_limits<std::uint64_t>::max();

// Periods 1 .. 8, then longer ones: a qualitative palette of well separated
// hues (blue, orange, green, red, purple, brown, pink, olive, cyan), dark
// enough to show on white.
constexpr std::array<std::uint32_t, 9> kPalette = {
    0xFF1F77B4u, 0xFFFF7F0Eu, 0xFF2CA02Cu, 0xFFD62728u, 0xFF9467BDu, 0xFF8C564Bu, 0xFFE377C2u, 0xFF7F7F00u, 0xFF17BECFu,
};
constexpr std::uint32_t kNoRepeatColor = 0xFF000000u;

}  // namespace

// A negative canvas width gives no columns, so place then drops every orbit.
PeriodColumns::PeriodColumns(const PlotGeometry& geometry, QSize canvas)
    : m_geometry(geometry), m_canvas(canvas), m_columns(static_cast<std::size_t>(std::max(canvas.width(), 0)), kNone),
      m_firstOrbit(m_columns.size(), kNoOrbitYet)
{
}

bool withinPeriodTolerance(DeepNumber x, DeepNumber y)
{
    return abs(toDd(x) - toDd(y)) <= kDeepPeriodTolerance;
}

void PeriodColumns::place(std::uint64_t orbit, int column, std::uint64_t period)
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return;
    const auto c = static_cast<std::size_t>(column);
    // Blocks arrive in no set order, so the smallest orbit number is kept. For example, if orbit 7
    // and then orbit 3 land in column 5, orbit 3's period replaces orbit 7's.
    if (orbit < m_firstOrbit[c]) {
        m_firstOrbit[c] = orbit;
        // Clamped so a huge period never wraps negative and reads as kNone.
        m_columns[c] = static_cast<std::int64_t>(std::min<std::uint64_t>(period, INT64_MAX));
    }
}

void PeriodColumns::periodsDone(std::uint64_t first, const double* a, const std::uint64_t* periods, std::size_t count)
{
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < count; ++i) {
        int column;
        int row;
        // Only the column is used; the row for x = 0 is ignored.
        worldToPixel(m_geometry, m_canvas.height(), a[i], 0.0, &column, &row);
        place(first + i, column, periods[i]);
    }
}

void PeriodColumns::deepPeriodsDone(std::uint64_t first, const DeepNumber* a, const std::uint64_t* periods,
                                    std::size_t count)
{
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < count; ++i)
        place(first + i, deepColumn(m_geometry, a[i]), periods[i]);
}

std::vector<std::int64_t> PeriodColumns::columns() const
{
    std::lock_guard lock(m_mutex);
    return m_columns;
}

std::int64_t PeriodColumns::at(int column) const
{
    std::lock_guard lock(m_mutex);
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return kNone;
    return m_columns[static_cast<std::size_t>(column)];
}

void PeriodColumns::clear()
{
    std::lock_guard lock(m_mutex);
    std::fill(m_columns.begin(), m_columns.end(), kNone);
    // Both vectors are reset together so a new run's orbits start from empty columns.
    std::fill(m_firstOrbit.begin(), m_firstOrbit.end(), kNoOrbitYet);
}

std::uint32_t periodColor(std::uint64_t period)
{
    if (period == 0)
        return kNoRepeatColor;
    // Periods of 9 and above share the last entry: period 12 gives min(12, 9) - 1 = 8.
    return kPalette[std::min<std::uint64_t>(period, kPalette.size()) - 1];
}

std::uint64_t periodLegendPeriod(int entry)
{
    // Entries 0 to 8 give periods 1 to 9, where periodColor makes 9 stand for every longer period.
    // Entry 9 gives 0, no repeat.
    return entry < 9 ? static_cast<std::uint64_t>(entry + 1) : 0;
}

const char* periodLegendLabel(int entry)
{
    static const char* const kLabels[kPeriodLegendEntries] = {"1", "2", "3", "4", "5", "6", "7", "8", ">8", "—"};
    return entry >= 0 && entry < kPeriodLegendEntries ? kLabels[entry] : "";
}
