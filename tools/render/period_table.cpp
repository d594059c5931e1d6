/*
 * Turns each block of orbits the run reports into CSV rows, one "a,period" line per orbit, and
 * hands the block to the table stream under the index of its first orbit, so the stream can put
 * blocks back in order; double and deep runs share one row builder.
 */
#include "render/period_table.h"

#include "engine/numbers/number_text.h"

#include <charconv>

namespace {

template <class A>
std::string rows(const A* a, const std::uint64_t* periods, std::size_t count)
{
    std::string text;
    text.reserve(count * 30);
    char digits[32];
    for (std::size_t i = 0; i < count; ++i) {
        text += showRunValue(DeepNumber(a[i]));
        text += ',';
        // A 64-bit whole number has at most 20 digits, so 32 characters always hold it and
        // to_chars cannot run out of room here.
        const auto result = std::to_chars(digits, digits + sizeof digits, periods[i]);
        text.append(digits, result.ptr);
        text += '\n';
    }
    return text;
}

}  // namespace

void PeriodTable::periodsDone(std::uint64_t first, const double* a, const std::uint64_t* periods, std::size_t count)
{
    m_stream.put(first, count, rows(a, periods, count));
}

void PeriodTable::deepPeriodsDone(std::uint64_t first, const DeepNumber* a, const std::uint64_t* periods,
                                  std::size_t count)
{
    m_stream.put(first, count, rows(a, periods, count));
}
