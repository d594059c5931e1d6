/*
 * Writes a CSV table into a temporary file created for the target path, taking blocks of rows that
 * reach put in any order and writing each block only once every earlier row is written. m_next is
 * the first row index not yet written, and m_waiting holds early blocks by their first row, each
 * with its row count and text. open must come first; put may then be called from any thread under
 * the mutex, and finish writes what is left, syncs and closes. The destructor closes a descriptor
 * still open and removes the temporary while its name is still held.
 */
#include "render/table_stream.h"

#include "engine/run/a_values.h"
#include "render/output_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <unistd.h>

std::string tableRowsProblem(const char* option, const GraphParams& params)
{
    // The estimate is a double, so a huge or endless count still compares; NaN fails the test and
    // ends up as "endlessly many".
    const double rows = aValueEstimate(params.axAMin, params.axAMax, params.axAStep);
    if (rows <= kMaxTableRows)
        return {};
    char count[64];
    // Counts below 1e18 print whole, larger finite ones as "%.3g".
    if (std::isfinite(rows) && rows < 1e18)
        std::snprintf(count, sizeof count, "%.0f", rows);
    else if (std::isfinite(rows))
        std::snprintf(count, sizeof count, "%.3g", rows);
    else
        std::snprintf(count, sizeof count, "endlessly many");
    return std::string(option) + " would have " + count + " rows (the a range over the a step), more than the " +
           std::to_string(static_cast<long long>(kMaxTableRows)) + " a table may have";
}

TableStream::~TableStream()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temp.empty())
        removeTemporary(m_temp);
}

std::string TableStream::open(const std::string& path, const std::string& header)
{
    if (std::string problem = createTemporary(path, &m_fd, &m_temp); !problem.empty())
        return problem;
    write(header);
    // The header's write error, if any, is the reason given; open gives it as text.
    return m_error == 0 ? std::string() : std::strerror(m_error);
}

void TableStream::write(const std::string& text)
{
    if (m_error == 0)
        m_error = writeWhole(m_fd, text.data(), text.size());
}

void TableStream::put(std::uint64_t first, std::size_t count, std::string text)
{
    const std::lock_guard lock(m_mutex);
    // A block that is not next waits. For example, with rows 0 to 99 written, m_next is 100 and a
    // block at 200 waits; when the block at 100 arrives it is written, then the one at 200 is
    // found and written, leaving m_next at 300.
    if (first != m_next) {
        m_waiting.emplace(first, std::make_pair(count, std::move(text)));
        return;
    }
    write(text);
    m_next += count;
    for (auto next = m_waiting.find(m_next); next != m_waiting.end(); next = m_waiting.find(m_next)) {
        write(next->second.second);
        m_next += next->second.first;
        m_waiting.erase(next);
    }
}

std::string TableStream::finish()
{
    const std::lock_guard lock(m_mutex);
    // Rows the run never reported leave a gap; the rows after it are still
    // written, in order.
    for (auto& [first, block] : m_waiting) {
        write(block.second);
        m_next = first + block.first;
    }
    m_waiting.clear();
    // The file is synced only when every write succeeded; close runs either way, and its error
    // counts only if nothing failed before.
    if (m_error == 0 && ::fsync(m_fd) != 0)
        m_error = errno;
    if (::close(m_fd) != 0 && m_error == 0)
        m_error = errno;
    m_fd = -1;
    return m_error == 0 ? std::string() : std::strerror(m_error);
}
