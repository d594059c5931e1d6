#include "engine/threads/plot_thread_cores.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>

namespace {

std::vector<int> myCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    pthread_getaffinity_np(pthread_self(), sizeof set, &set);
    std::vector<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            cores.push_back(cpu);
    return cores;
}

}  // namespace

// Two plotting threads go to two different cores, and the thread that ran
// the run gets back every core it had (it is the plot widget's worker, or a tool's
// own thread, and must not stay on one core after the run).
TEST(PlotThreadCores, ThreadsGetCoresOfTheirOwnAndTheCallerGetsItsCoresBack)
{
    const std::vector<int> before = myCores();
    {
        const PlotThreadCores cores(2);
        cores.enter(0);
        std::vector<int> helperCores;
        std::thread helper([&] {
            cores.enter(1);
            helperCores = myCores();
        });
        helper.join();
        const std::vector<int> mine = myCores();
        if (before.size() >= 2) {
            ASSERT_EQ(mine.size(), 1u);
            ASSERT_EQ(helperCores.size(), 1u);
            EXPECT_NE(mine[0], helperCores[0]);
        } else {
            EXPECT_EQ(mine, before);  // too few cores: nothing is fixed
        }
    }
    EXPECT_EQ(myCores(), before);
}

// The plotting threads follow the cores the process may run on, as
// `taskset -c 0 zarn` leaves them, not the machine's count: on a thread
// fixed to one core (and, where there are two, to two), so that the test's
// own threads keep theirs.
TEST(PlotThreadCores, HelpersFollowTheCoresThisThreadMayRunOn)
{
    const std::vector<int> all = myCores();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(usableCores(), static_cast<int>(all.size()));
    for (std::size_t count : {std::size_t{1}, std::size_t{2}}) {
        if (all.size() < count)
            continue;
        SCOPED_TRACE(std::to_string(count) + " core(s)");
        int usable = -1;
        int helpers = -1;
        std::thread fixed([&] {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (std::size_t i = 0; i < count; ++i)
                CPU_SET(all[i], &set);
            ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof set, &set), 0);
            usable = usableCores();
            helpers = defaultHelperThreads();
        });
        fixed.join();
        EXPECT_EQ(usable, static_cast<int>(count));
        EXPECT_EQ(helpers, static_cast<int>(count) - 1);
    }
}
#endif
