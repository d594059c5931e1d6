#include "render/lyapunov_table.h"

#include "engine/number_text.h"
#include "engine/orbit_kernels.h"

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
{
    // The a values as the run takes them: repeated addition from a min.
    std::vector<double> a;
    appendAValues(params.axAMin, params.axAMax, params.axAStep, std::numeric_limits<std::size_t>::max(), a);
    m_a.assign(a.begin(), a.end());
    m_lambda.assign(m_a.size(), std::numeric_limits<double>::quiet_NaN());
}

void LyapunovTable::orbitsDone(std::uint64_t first, const double* a, const double* lambda, std::size_t count)
{
    for (std::size_t i = 0; i < count && first + i < m_a.size(); ++i) {
        m_a[first + i] = a[i];
        m_lambda[first + i] = lambda[i];
    }
}

QByteArray LyapunovTable::csv() const
{
    QByteArray text;
    text.reserve(static_cast<qsizetype>(16 + m_a.size() * 50));
    text += "a,lambda\n";
    for (std::size_t i = 0; i < m_a.size(); ++i) {
        const std::string a = showRunValue(m_a[i]);
        text.append(a.data(), static_cast<qsizetype>(a.size()));
        text += ',';
        appendNumber(text, m_lambda[i]);
        text += '\n';
    }
    return text;
}
