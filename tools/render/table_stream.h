#pragma once
// The rows of a table with one line per orbit of an a-X run, numbered as the
// run numbers its orbits, written to the table's temporary file as the run
// reports them (output_file.h names it once the run is over). The plotting
// threads report blocks of orbits in any order within a round of the run;
// a block that comes before its turn waits, as text, until the rows before
// it are written, so that the memory a table takes stays that of a round,
// however many rows it has.
//
// A table may have at most kMaxTableRows rows: a run that would make more
// is refused before it starts.

#include "engine/model/graph_params.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

inline constexpr double kMaxTableRows = 1e8;

// Why a table named by option cannot be made for params (too many rows,
// with their number and the limit), or empty. Its rows are the run's a
// values, as aValueEstimate (a_values.h) counts them.
std::string tableRowsProblem(const char* option, const GraphParams& params);

class TableStream {
public:
    TableStream() = default;
    TableStream(const TableStream&) = delete;
    TableStream& operator=(const TableStream&) = delete;
    // Removes the temporary file unless it was handed over.
    ~TableStream();

    // A temporary file in path's folder, with the header line in it. Empty
    // on success, else the system's reason.
    std::string open(const std::string& path, const std::string& header);

    // The text of rows first .. first + count - 1, each line ending in a
    // newline. Called from several plotting threads at once.
    void put(std::uint64_t first, std::size_t count, std::string text);

    // Once the run is over: writes what still waits, and the file is whole
    // on disk. Empty on success, else the system's reason.
    std::string finish();

    // The temporary file, for OutputFile::written.
    const std::string& temporary() const { return m_temp; }
    // writeOutputs has named or removed it.
    void handOver() { m_temp.clear(); }

    std::uint64_t rowsWritten() const { return m_next; }

private:
    void write(const std::string& text);

    std::mutex m_mutex;
    int m_fd = -1;
    int m_error = 0;  // the first write's failure
    std::string m_temp;
    std::uint64_t m_next = 0;  // the first row not yet written
    std::map<std::uint64_t, std::pair<std::size_t, std::string>> m_waiting;
};
