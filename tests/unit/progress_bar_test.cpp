// zarn-render's progress line: the bar, the per cent done and the time left,
// worked out by hand for each row.

#include "render/progress_bar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(ProgressLine, ShowsTheBarTheFractionAndTheTimeLeft)
{
    const struct {
        std::uint64_t done;
        std::uint64_t total;
        double elapsed;  // seconds
        const char* line;
    } cases[] = {
        // Nothing done yet: no estimate.
        {0, 100, 2.0, "[------------------------------]   0.0 %  ? left"},
        // Half done in 10 s: 10 s to go.
        {50, 100, 10.0, "[###############---------------]  50.0 %  0:00:10 left"},
        // A third in 1 s: 10 of 30 marks, 2 s to go.
        {1, 3, 1.0, "[##########--------------------]  33.3 %  0:00:02 left"},
        // 1 of 1000: under one mark; 999 s is 16 min 39 s.
        {1, 1000, 1.0, "[------------------------------]   0.1 %  0:16:39 left"},
        {100, 100, 5.0, "[##############################] 100.0 %  0:00:00 left"},
        // 10^6 of 10^11 in 100 s: 9,999,900 s = 115 days 17:45:00.
        {1000000, 100000000000, 100.0, "[------------------------------]   0.0 %  115 d 17:45:00 left"},
        // No total: nothing to measure against.
        {5, 0, 3.0, "[------------------------------]   0.0 %  0:00:00 left"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgressBar::lineFor(c.done, c.total, c.elapsed), c.line) << c.done << "/" << c.total;
}

}  // namespace
