/*
 * Runs a single thread that waits for a pending job, takes it and computes the orbit values, then
 * optionally the histogram. Both computations poll m_abandon. request() replaces the pending job,
 * raises m_serial and sets m_abandon, which stops the job already under way. deliver() queues each
 * result to this object's thread, where it is emitted only if its serial still matches m_serial.
 */
#include "ui/orbit_worker.h"

#include <QMetaObject>

OrbitWorker::OrbitWorker(QObject* parent) : QObject(parent)
{
    m_thread = std::jthread([this](std::stop_token stop) { run(stop); });
}

OrbitWorker::~OrbitWorker()
{
    m_abandon.store(true, std::memory_order_relaxed);
    m_thread.request_stop();
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void OrbitWorker::request(const OrbitRequest& request, bool withHistogram)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending = Job{request, withHistogram, ++m_serial};
        m_abandon.store(true, std::memory_order_relaxed);
    }
    m_wake.notify_one();
}

void OrbitWorker::run(std::stop_token stop)
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            // This returns false only when stop is requested while nothing is pending, and the
            // thread then ends.
            if (!m_wake.wait(lock, stop, [this] { return m_pending.has_value(); }))
                return;
            job = *m_pending;
            m_pending.reset();
            // The flag is cleared under the lock after the job is taken, so a request arriving
            // later sets it again and is not lost.
            m_abandon.store(false, std::memory_order_relaxed);
        }
        const OrbitRequest& r = job.request;
        auto values = std::make_shared<OrbitData>();
        values->request = r;
        values->values = orbitValues(r.a, r.x0, r.skip, r.options.steps, &m_abandon);
        // An empty result, as after an abandoned computation, sends nothing.
        if (values->values.empty())
            continue;
        values->complete = !job.withHistogram;
        deliver(values, job.serial);
        if (!job.withHistogram)
            continue;
        // This copy leaves the values already delivered unchanged while they are shared.
        auto whole = std::make_shared<OrbitData>(*values);
        whole->histogram = orbitHistogram(r.a, r.x0, r.skip, r.nMax, r.options.bins, &m_abandon);
        if (!whole->histogram.complete)
            continue;
        whole->complete = true;
        deliver(whole, job.serial);
    }
}

void OrbitWorker::deliver(std::shared_ptr<const OrbitData> data, unsigned serial)
{
    QMetaObject::invokeMethod(
        this,
        [this, data = std::move(data), serial] {
            // A result from job 3 arriving after request 4 has been made is dropped here.
            if (serial == m_serial)
                emit computed(data);
        },
        Qt::QueuedConnection);
}
