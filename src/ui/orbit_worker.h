#pragma once
// OrbitWorker: computes the orbit panel's orbit off the user-interface
// thread, so that a long histogram (a large n max, a billion iterates left
// out) never holds up the window. Only the latest request counts: a new one
// replaces any request still waiting and stops the one being computed at its
// next look at the stop flag, so the worker never works through a queue of
// stale orbits while the pointer moves. Results come back on the
// user-interface thread through computed(), the values first (all the cobweb
// and the time series need) and, when asked for, once more with the
// histogram; a result is sent only while its request is still the latest.

#include "engine/orbit/orbit_views.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

class OrbitWorker : public QObject {
    Q_OBJECT

public:
    explicit OrbitWorker(QObject* parent = nullptr);
    // Stops the computation going and waits for the thread.
    ~OrbitWorker() override;

    void request(const OrbitRequest& request, bool withHistogram);

signals:
    void computed(std::shared_ptr<const OrbitData> data);

private:
    struct Job {
        OrbitRequest request;
        bool withHistogram = false;
        unsigned serial = 0;
    };

    void run(std::stop_token stop);
    // Hands data to the user-interface thread, where it is sent on if it is
    // still the latest request's.
    void deliver(std::shared_ptr<const OrbitData> data, unsigned serial);

    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::optional<Job> m_pending;        // under m_mutex
    std::atomic<bool> m_abandon{false};  // the job going is no longer wanted
    unsigned m_serial = 0;               // user-interface thread: the latest request
    std::jthread m_thread;               // last: joined before the rest goes
};
