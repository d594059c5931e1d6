#include "render/period_table.h"

#include "engine/number_text.h"
#include "engine/orbit_kernels.h"

#include <charconv>
#include <limits>
#include <string>

PeriodTable::PeriodTable(const GraphParams& params)
{
    // The a values as the run takes them: repeated addition from a min.
    std::vector<double> a;
    appendAValues(params.axAMin, params.axAMax, params.axAStep, std::numeric_limits<std::size_t>::max(), a);
    m_a.assign(a.begin(), a.end());
    m_period.assign(m_a.size(), 0);
}

void PeriodTable::periodsDone(std::uint64_t first, const double* a, const std::uint64_t* periods, std::size_t count)
{
    for (std::size_t i = 0; i < count && first + i < m_a.size(); ++i) {
        m_a[first + i] = a[i];
        m_period[first + i] = periods[i];
    }
}

QByteArray PeriodTable::csv() const
{
    QByteArray text;
    text.reserve(static_cast<qsizetype>(16 + m_a.size() * 30));
    text += "a,period\n";
    char digits[32];
    for (std::size_t i = 0; i < m_a.size(); ++i) {
        const std::string a = showRunValue(m_a[i]);
        text.append(a.data(), static_cast<qsizetype>(a.size()));
        text += ',';
        const auto result = std::to_chars(digits, digits + sizeof digits, m_period[i]);
        text.append(digits, result.ptr - digits);
        text += '\n';
    }
    return text;
}
