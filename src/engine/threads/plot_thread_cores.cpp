/*
 * Picks one processor core per plotting thread from the calling thread's affinity and pins threads
 * to them on Linux; elsewhere every step does nothing. The constructor records thread 0's cores
 * and keeps the first `threads` of them, enter pins a plotting thread to its pick, and the
 * destructor gives thread 0 its old set back.
 */
#include "engine/threads/plot_thread_cores.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace {

#if defined(__linux__)
// Lists the CPU numbers in the thread's affinity in ascending order; an empty list when the query
// fails, which the constructor then treats as too few cores.
std::vector<int> coresOfThisThread()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    if (pthread_getaffinity_np(pthread_self(), sizeof set, &set) != 0)
        return cores;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            cores.push_back(cpu);
    return cores;
}

void keepThisThreadOn(const std::vector<int>& cores)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu : cores)
        CPU_SET(cpu, &set);
    // A refusal leaves the thread where the scheduler puts it: only slower.
    (void)pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}
#else
std::vector<int> coresOfThisThread()
{
    return {};
}

void keepThisThreadOn(const std::vector<int>&) {}
#endif

}  // namespace

int usableCores()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(CPU_COUNT(&set), 1);
        // A machine with more cores than a cpu_set_t holds: its count.
#endif
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

PlotThreadCores::PlotThreadCores(std::size_t threads)
{
    if (threads < 2)
        return;
    m_callerCores = coresOfThisThread();
    if (m_callerCores.size() < threads)
        return;
    // With allowed cores {2, 5, 7} and 2 threads, thread 0 gets core 2 and thread 1 gets core 5.
    m_cores.assign(m_callerCores.begin(), m_callerCores.begin() + static_cast<std::ptrdiff_t>(threads));
}

PlotThreadCores::~PlotThreadCores()
{
    // Only when cores were fixed, so a run that fixed nothing leaves thread 0's affinity as it
    // was.
    if (!m_cores.empty())
        keepThisThreadOn(m_callerCores);
}

void PlotThreadCores::enter(std::size_t index) const
{
    if (index < m_cores.size())
        keepThisThreadOn({m_cores[index]});
}

int defaultHelperThreads()
{
    // Gives 0, meaning no helpers, when only one core is usable.
    return usableCores() - 1;
}
