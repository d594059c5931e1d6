/*
 * Turns each batch of orbits the run reports into "a,lambda" CSV lines and puts them into the
 * table's stream at the batch's first orbit index, for plain and deep a alike.
 */
#include "render/lyapunov_table.h"

#include "engine/numbers/number_text.h"

#include <charconv>
#include <cmath>

namespace {

// %.17g, without the locale's say and with one spelling for every NaN.
void appendNumber(std::string& text, double value)
{
    // Any NaN, whatever its sign, is written as "nan".
    if (std::isnan(value)) {
        text += "nan";
        return;
    }
    char digits[32];
    // General format with 17 significant digits; 32 chars hold the longest such double.
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 17);
    text.append(digits, result.ptr);
}

template <class A>
std::string rows(const A* a, const double* lambda, std::size_t count)
{
    std::string text;
    text.reserve(count * 50);
    for (std::size_t i = 0; i < count; ++i) {
        text += showRunValue(DeepNumber(a[i]));
        text += ',';
        appendNumber(text, lambda[i]);
        text += '\n';
    }
    return text;
}

}  // namespace

void LyapunovTable::orbitsDone(std::uint64_t first, const double* a, const double* lambda, std::size_t count)
{
    m_stream.put(first, count, rows(a, lambda, count));
}

void LyapunovTable::deepOrbitsDone(std::uint64_t first, const DeepNumber* a, const double* lambda, std::size_t count)
{
    m_stream.put(first, count, rows(a, lambda, count));
}
