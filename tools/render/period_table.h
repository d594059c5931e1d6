#pragma once
// The period of every orbit of one a-X run, in the order of a, as
// zarn-render writes it for scripts: a CSV table with the header "a,period"
// and one line per orbit, a with 17 significant digits (it reads back as the
// very double of the run; a deep zoom's a with as many digits as it needs to
// read back whole, showRunValue), the period as a whole number, 0 for an
// orbit that never repeated exactly (orbit_periods.h). The rows go to the
// file as the run reports them (table_stream.h).

#include "engine/run/orbit_periods.h"
#include "render/table_stream.h"

#include <cstddef>
#include <cstdint>
#include <string>

class PeriodTable final : public OrbitPeriodSink {
public:
    // The table's temporary file in path's folder, with its header. Empty on
    // success, else the system's reason.
    std::string open(const std::string& path) { return m_stream.open(path, "a,period\n"); }

    void periodsDone(std::uint64_t first, const double* a, const std::uint64_t* periods, std::size_t count) override;
    void deepPeriodsDone(std::uint64_t first, const DeepNumber* a, const std::uint64_t* periods,
                         std::size_t count) override;

    TableStream& stream() { return m_stream; }

private:
    TableStream m_stream;
};
