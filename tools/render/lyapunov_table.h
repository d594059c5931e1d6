#pragma once
// The Lyapunov exponent of every orbit of one a-X run, in the order of a, as
// zarn-render writes it for scripts: a CSV table with the header "a,lambda"
// and one line per orbit, both numbers with 17 significant digits so that
// they read back as the very doubles of the run; a deep zoom's a with as
// many digits as it needs to read back whole (showRunValue).

#include "engine/model/graph_params.h"
#include "engine/run/orbit_display.h"
#include "engine/run/orbit_run.h"
#include "render/orbit_rows.h"

#include <QByteArray>

#include <cstddef>
#include <vector>

class LyapunovTable final : public LyapunovSink {
public:
    // Room for a row for every orbit of the a-X run of params, each filled
    // as the run reports it. The run must end by itself (runAlwaysEnds).
    // Throws std::bad_alloc when the rows do not fit in memory.
    explicit LyapunovTable(const GraphParams& params);

    void orbitsDone(std::uint64_t first, const double* a, const double* lambda, std::size_t count) override;
    void deepOrbitsDone(std::uint64_t first, const DeepNumber* a, const double* lambda, std::size_t count) override;

    std::size_t orbitCount() const { return m_rows.a().size(); }

    // The table: "a,lambda", then "a,lambda" numbers per orbit; "nan" for an
    // orbit without an exponent, "-inf" for one through x = 1/2.
    QByteArray csv() const;

private:
    OrbitRows<double> m_rows;
};
