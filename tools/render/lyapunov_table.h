#pragma once
// The Lyapunov exponent of every orbit of one a-X run, in the order of a, as
// zarn-render writes it for scripts: a CSV table with the header "a,lambda"
// and one line per orbit, both numbers with 17 significant digits so that
// they read back as the very doubles of the run; a deep zoom's a with as
// many digits as it needs to read back whole (showRunValue). The rows go to
// the file as the run reports them (table_stream.h).

#include "engine/run/orbit_display.h"
#include "engine/run/orbit_run.h"
#include "render/table_stream.h"

#include <cstddef>
#include <cstdint>
#include <string>

class LyapunovTable final : public LyapunovSink {
public:
    // The table's temporary file in path's folder, with its header. Empty on
    // success, else the system's reason.
    std::string open(const std::string& path) { return m_stream.open(path, "a,lambda\n"); }

    void orbitsDone(std::uint64_t first, const double* a, const double* lambda, std::size_t count) override;
    void deepOrbitsDone(std::uint64_t first, const DeepNumber* a, const double* lambda, std::size_t count) override;

    // Rows: a, then "nan" for an orbit without an exponent, "-inf" for one
    // through x = 1/2, else the exponent.
    TableStream& stream() { return m_stream; }

private:
    TableStream m_stream;
};
