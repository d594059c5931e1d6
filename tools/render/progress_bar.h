#pragma once
// The progress of a long zarn-render run on a terminal: one line on standard
// error, redrawn in place, with a bar, the fraction done and the time left,
// such as
//   [##########--------------------]  33.4 %  0:01:12 left
// It appears only once the run has taken a second, and only when standard
// error is a terminal: output into a file or a pipe stays as it was. The
// line is cleared when the run ends.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

class ProgressBar {
public:
    // shown: whether to draw at all (a terminal, and no --quiet).
    explicit ProgressBar(bool shown);
    ~ProgressBar();

    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // The run's progress: done of total. Safe from any thread.
    void update(std::uint64_t done, std::uint64_t total);
    // Takes the line away, if one was drawn.
    void finish();

    // Whether standard error is a terminal.
    static bool onTerminal();

    // The line for done of total after elapsed seconds (without the leading
    // carriage return).
    static std::string lineFor(std::uint64_t done, std::uint64_t total, double elapsedSeconds);

private:
    const bool m_shown;
    const std::chrono::steady_clock::time_point m_start;
    std::mutex m_mutex;
    std::size_t m_drawnWidth = 0;
};
