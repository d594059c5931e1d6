#include "render/period_table.h"

#include "engine/numbers/number_text.h"

#include <charconv>
#include <limits>
#include <string>

PeriodTable::PeriodTable(const GraphParams& params) : m_rows(axOrbitCountInDoubles(params), 0) {}

void PeriodTable::periodsDone(std::uint64_t first, const double* a, const std::uint64_t* periods, std::size_t count)
{
    m_rows.put(first, a, periods, count);
}

void PeriodTable::deepPeriodsDone(std::uint64_t first, const DeepNumber* a, const std::uint64_t* periods,
                                  std::size_t count)
{
    m_rows.put(first, a, periods, count);
}

QByteArray PeriodTable::csv() const
{
    QByteArray text;
    const std::vector<DeepNumber>& as = m_rows.a();
    const std::vector<std::uint64_t>& periods = m_rows.values();
    text.reserve(static_cast<qsizetype>(16 + as.size() * 30));
    text += "a,period\n";
    char digits[32];
    for (std::size_t i = 0; i < as.size(); ++i) {
        const std::string a = showRunValue(as[i]);
        text.append(a.data(), static_cast<qsizetype>(a.size()));
        text += ',';
        const auto result = std::to_chars(digits, digits + sizeof digits, periods[i]);
        text.append(digits, result.ptr - digits);
        text += '\n';
    }
    return text;
}
