/*
 * Draws a single progress line on standard error, beginning each draw with a carriage return so it
 * overwrites itself. update returns early when drawing is off or the first second has not passed,
 * and only then takes the mutex. The mutex orders concurrent draws and guards m_drawnWidth, which
 * finish uses to blank the line; the destructor calls finish.
 */
#include "render/progress_bar.h"

#include "engine/numbers/value_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr double kQuietSeconds = 1.0;
constexpr int kBarWidth = 30;

// "1:02:03", or "4 d 01:02:03" past a day; "?" before anything is done.
std::string timeText(double seconds)
{
    // Negative values (the -1 lineFor passes before anything is done), NaN and absurd estimates
    // print "?"; the negated comparison also catches NaN.
    if (!(seconds >= 0.0) || seconds > 1e12)
        return "?";
    auto whole = static_cast<std::uint64_t>(std::llround(seconds));
    const std::uint64_t days = whole / 86400;
    whole %= 86400;
    char text[64];
    if (days > 0)
        std::snprintf(text, sizeof text, "%llu d %02u:%02u:%02u", static_cast<unsigned long long>(days),
                      static_cast<unsigned>(whole / 3600), static_cast<unsigned>(whole / 60 % 60),
                      static_cast<unsigned>(whole % 60));
    else
        std::snprintf(text, sizeof text, "%u:%02u:%02u", static_cast<unsigned>(whole / 3600),
                      static_cast<unsigned>(whole / 60 % 60), static_cast<unsigned>(whole % 60));
    return text;
}

}  // namespace

ProgressBar::ProgressBar(bool shown) : m_shown(shown), m_start(std::chrono::steady_clock::now()) {}

ProgressBar::~ProgressBar()
{
    finish();
}

bool ProgressBar::onTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

std::string ProgressBar::lineFor(std::uint64_t done, std::uint64_t total, double elapsedSeconds)
{
    // The fraction is capped at 1, so done above total never overfills; 334 of 1000 fills
    // int(0.334*30) = 10 cells.
    const double fraction = total == 0 ? 0.0 : std::min(1.0, static_cast<double>(done) / static_cast<double>(total));
    const int filled = static_cast<int>(fraction * kBarWidth);
    std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(kBarWidth - filled), '-') + "] ";
    line += formatValue("%5.1f", fraction * 100.0) + " %  ";
    // Time left scales elapsed by remaining over done: 10 s for 250 of 1000 gives 10*750/250 = 30
    // s, shown as 0:00:30.
    const double left =
        done == 0 ? -1.0
                  : elapsedSeconds * static_cast<double>(total - std::min(done, total)) / static_cast<double>(done);
    line += timeText(left) + " left";
    return line;
}

void ProgressBar::update(std::uint64_t done, std::uint64_t total)
{
    if (!m_shown)
        return;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    if (elapsed < kQuietSeconds)
        return;
    std::lock_guard lock(m_mutex);
    std::string line = lineFor(done, total, elapsed);
    const std::size_t width = line.size();
    // A shorter line is padded with blanks so that no characters of the longer one before it
    // remain.
    if (width < m_drawnWidth)
        line.append(m_drawnWidth - width, ' ');
    m_drawnWidth = width;
    std::fputs(("\r" + line).c_str(), stderr);
    std::fflush(stderr);
}

void ProgressBar::finish()
{
    std::lock_guard lock(m_mutex);
    if (m_drawnWidth == 0)
        return;
    // Blanks the drawn width and returns to column 0; a width of 0 means nothing is drawn, so
    // calling finish again does nothing.
    std::fputs(("\r" + std::string(m_drawnWidth, ' ') + "\r").c_str(), stderr);
    std::fflush(stderr);
    m_drawnWidth = 0;
}
