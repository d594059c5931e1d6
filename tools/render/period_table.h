#pragma once
// The period of every orbit of one a-X run, in the order of a, as
// zarn-render writes it for scripts: a CSV table with the header "a,period"
// and one line per orbit, a with 17 significant digits (it reads back as the
// very double of the run; a deep zoom's a with as many digits as it needs to
// read back whole, showRunValue), the period as a whole number, 0 for an
// orbit that never repeated exactly (orbit_periods.h).

#include "engine/model/graph_params.h"
#include "engine/run/orbit_periods.h"
#include "render/orbit_rows.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

class PeriodTable final : public OrbitPeriodSink {
public:
    // Room for a row for every orbit of the a-X run of params, each
    // filled as the run reports it. The run must end by itself
    // (runAlwaysEnds). Throws std::bad_alloc when the rows do not fit in
    // memory.
    explicit PeriodTable(const GraphParams& params);

    void periodsDone(std::uint64_t first, const double* a, const std::uint64_t* periods, std::size_t count) override;
    void deepPeriodsDone(std::uint64_t first, const DeepNumber* a, const std::uint64_t* periods,
                         std::size_t count) override;

    std::size_t orbitCount() const { return m_rows.a().size(); }
    QByteArray csv() const;

private:
    OrbitRows<std::uint64_t> m_rows;
};
