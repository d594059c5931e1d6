#pragma once
// RunWorker: the life of a plot's run on a thread of its own, apart from the
// widget that paints what it plots. It owns the run it was given and the
// thread that runs it, counts the points and the share done as the run
// reports them, and sends finished() on the user-interface thread, through a
// queued call, once the run has ended by itself or was stopped. Only the
// latest run's completion is sent: each start numbers its run, and the
// completion of a run that was replaced before it arrived is dropped.
// stopAndJoin() and the destructor stop a run still going and wait for its
// thread, so the owner keeps it declared after the canvas the run draws into:
// the thread is joined before the canvas goes.

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

class OrbitRun;

class RunWorker : public QObject {
    Q_OBJECT

public:
    // Starts a thread running its work; throws std::system_error when no
    // thread can be had.
    using ThreadStarter = std::function<std::jthread(std::function<void(std::stop_token)>)>;

    explicit RunWorker(QObject* parent = nullptr);
    ~RunWorker() override;

    // Starts run on a thread had from startThread, after stopping and
    // waiting for a run still going. Throws std::system_error when no thread
    // can be had: nothing runs then.
    void start(std::shared_ptr<OrbitRun> run, const ThreadStarter& startThread);
    // Asks the run going to stop; its completion follows as for a run that
    // ends by itself.
    void requestStop();
    // Stops a run still going and waits for its thread; a completion it sent
    // is no longer handled.
    void stopAndJoin();

    // From a start until its completion is handled.
    bool isRunning() const { return m_running; }
    // Points the running or last run has passed on for plotting.
    long long pointsPlotted() const { return m_pointsPlotted.load(std::memory_order_relaxed); }
    // The running run's share done, in thousandths.
    int progressPermille() const;

signals:
    // The latest run ended (by itself or stopped) and its thread is joined;
    // likelyLargestCount is the run's estimate of the largest count of a
    // pixel, for the final shading of a density run.
    void finished(std::uint32_t likelyLargestCount);

private:
    void finish(unsigned serial, std::uint32_t likelyLargestCount);

    bool m_running = false;
    unsigned m_serial = 0;  // the latest run's number
    std::atomic<long long> m_pointsPlotted{0};
    std::atomic<std::uint64_t> m_progressDone{0};
    std::uint64_t m_progressTotal = 0;
    // Last, so that it is joined before the rest goes.
    std::jthread m_thread;
};
