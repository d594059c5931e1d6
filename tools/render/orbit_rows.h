#pragma once
// The rows of a table with one line per orbit of an a-X run, numbered as the
// run numbers its orbits: each row the orbit's a, to its last digit, and
// what the run reports of it. Rows are added as the run reports them, so a
// deep run -- whose a values double-double addition makes, and whose count
// only the run's own choice of precision decides -- gets a row for every
// orbit just as a double run does.

#include "engine/model/graph_params.h"
#include "engine/numbers/deep_number.h"
#include "engine/run/a_values.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

// The orbits of the a-X run of params in doubles: the rows a table makes
// room for before the run, so that one too large for memory is refused
// before minutes of plotting. Throws std::bad_alloc.
inline std::size_t axOrbitCountInDoubles(const GraphParams& params)
{
    std::vector<double> a;
    appendAValues(params.axAMin, params.axAMax, params.axAStep, std::numeric_limits<std::size_t>::max(), a);
    return a.size();
}

template <class Value>
class OrbitRows {
public:
    // empty: the value of a row the run has not reported.
    OrbitRows(std::size_t expected, Value empty) : m_empty(empty)
    {
        m_a.reserve(expected);
        m_values.reserve(expected);
    }

    // Rows first .. first + count - 1. Called from several plotting threads
    // at once.
    template <class A>
    void put(std::uint64_t first, const A* a, const Value* values, std::size_t count)
    {
        const std::lock_guard lock(m_mutex);
        const std::size_t end = static_cast<std::size_t>(first) + count;
        if (m_a.size() < end) {
            m_a.resize(end, DeepNumber());
            m_values.resize(end, m_empty);
        }
        for (std::size_t i = 0; i < count; ++i) {
            m_a[first + i] = a[i];
            m_values[first + i] = values[i];
        }
    }

    // Read once the run is over.
    const std::vector<DeepNumber>& a() const { return m_a; }
    const std::vector<Value>& values() const { return m_values; }

private:
    Value m_empty;
    std::mutex m_mutex;
    std::vector<DeepNumber> m_a;
    std::vector<Value> m_values;
};
