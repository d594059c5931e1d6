#include "engine/plot_thread_cores.h"

#include <gtest/gtest.h>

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
#endif
