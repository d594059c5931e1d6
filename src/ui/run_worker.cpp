#include "ui/run_worker.h"

#include "engine/run/orbit_run.h"

#include <QMetaObject>

#include <utility>

RunWorker::RunWorker(QObject* parent) : QObject(parent) {}

RunWorker::~RunWorker()
{
    stopAndJoin();
}

void RunWorker::start(std::shared_ptr<OrbitRun> run, const ThreadStarter& startThread)
{
    // A finished thread may not have been joined yet if this run starts
    // before its completion was handled.
    stopAndJoin();
    m_pointsPlotted.store(0);
    m_progressDone.store(0);
    m_progressTotal = run->progressTotal();
    const unsigned serial = ++m_serial;
    m_thread = startThread([this, run = std::move(run), serial](std::stop_token stop) {
        const RunResult result = run->run(stop, [this, &run](std::uint64_t done, std::uint64_t) {
            m_progressDone.store(done, std::memory_order_relaxed);
            m_pointsPlotted.store(run->pointsFor(done), std::memory_order_relaxed);
        });
        m_pointsPlotted.store(result.points, std::memory_order_relaxed);
        QMetaObject::invokeMethod(
            this, [this, serial, likely = result.likelyLargestCount] { finish(serial, likely); }, Qt::QueuedConnection);
    });
    m_running = true;
}

void RunWorker::requestStop()
{
    m_thread.request_stop();
}

void RunWorker::stopAndJoin()
{
    if (!m_thread.joinable())
        return;
    m_thread.request_stop();
    m_thread.join();
}

int RunWorker::progressPermille() const
{
    return ::progressPermille(m_progressDone.load(std::memory_order_relaxed), m_progressTotal);
}

void RunWorker::finish(unsigned serial, std::uint32_t likelyLargestCount)
{
    if (serial != m_serial || !m_running)
        return;       // a run that was replaced before its completion arrived
    m_thread.join();  // its last act was to send this: joining is immediate
    m_running = false;
    emit finished(likelyLargestCount);
}
