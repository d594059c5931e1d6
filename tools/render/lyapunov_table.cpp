#include "render/lyapunov_table.h"

#include "engine/numbers/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// %.17g, without the locale's say and with one spelling for every NaN.
void appendNumber(QByteArray& text, double value)
{
    if (std::isnan(value)) {
        text += "nan";
        return;
    }
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 17);
    text.append(digits, result.ptr - digits);
}

}  // namespace

LyapunovTable::LyapunovTable(const GraphParams& params)
    : m_rows(axOrbitCountInDoubles(params), std::numeric_limits<double>::quiet_NaN())
{
}

void LyapunovTable::orbitsDone(std::uint64_t first, const double* a, const double* lambda, std::size_t count)
{
    m_rows.put(first, a, lambda, count);
}

void LyapunovTable::deepOrbitsDone(std::uint64_t first, const DeepNumber* a, const double* lambda, std::size_t count)
{
    m_rows.put(first, a, lambda, count);
}

QByteArray LyapunovTable::csv() const
{
    QByteArray text;
    const std::vector<DeepNumber>& as = m_rows.a();
    const std::vector<double>& lambdas = m_rows.values();
    text.reserve(static_cast<qsizetype>(16 + as.size() * 50));
    text += "a,lambda\n";
    for (std::size_t i = 0; i < as.size(); ++i) {
        const std::string a = showRunValue(as[i]);
        text.append(a.data(), static_cast<qsizetype>(a.size()));
        text += ',';
        appendNumber(text, lambdas[i]);
        text += '\n';
    }
    return text;
}
