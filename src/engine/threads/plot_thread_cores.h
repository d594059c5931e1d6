#pragma once
// Processor cores for a run's plotting threads: one core each.
//
// The threads of an a-X run share the work as equals, and each keeps the
// pixel lines of its block in its own core's cache. Left to itself the
// scheduler often starts a new helper on the core of the thread that made
// it, and then two plotting threads take turns on one core, each evicting
// the other's lines, until it moves one; on two cores that made a large run
// take half as long again. So while the threads plot, each stays on a core of
// its own, chosen among those the process may use; with fewer such cores
// than threads, nothing is fixed.

#include <cstddef>
#include <vector>

// The cores the calling thread -- and with it the process, unless someone
// fixed the thread to fewer -- may run on: its affinity, as `taskset` or a
// container's CPU set leave it, not the machine's count. At least 1.
int usableCores();

class PlotThreadCores {
public:
    // On the thread that will plot as thread 0: remembers the cores it may
    // use now and picks one for each of `threads` threads.
    explicit PlotThreadCores(std::size_t threads);
    // Gives that thread back the cores it had.
    ~PlotThreadCores();
    PlotThreadCores(const PlotThreadCores&) = delete;
    PlotThreadCores& operator=(const PlotThreadCores&) = delete;

    // Keeps the calling thread on the core picked for plotting thread
    // `index` (0 for the thread that made this object).
    void enter(std::size_t index) const;

private:
    std::vector<int> m_cores;        // one per thread; empty when nothing is fixed
    std::vector<int> m_callerCores;  // the cores thread 0 had before
};

// One helper per processor core beyond the calling thread's, among the
// cores the process may run on (usableCores in plot_thread_cores.h).
int defaultHelperThreads();
