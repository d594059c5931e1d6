#pragma once
// A mutex for one thread that takes it again and again in short batches (a
// run's worker plotting points) and others that need it now and then (the
// user-interface thread painting, resizing). A plain mutex lets the batch
// thread take the lock straight back after releasing it, so a waiting thread
// can starve; here a thread that calls YieldToWaiters between batches lets
// every thread already waiting go first.

#include <atomic>
#include <mutex>
#include <thread>

class HandoffMutex {
public:
    void lock()
    {
        m_waiting.fetch_add(1, std::memory_order_acq_rel);
        m_mutex.lock();
        m_waiting.fetch_sub(1, std::memory_order_acq_rel);
    }
    void unlock() { m_mutex.unlock(); }

    // Call without holding the lock.
    void YieldToWaiters()
    {
        while (m_waiting.load(std::memory_order_acquire) > 0)
            std::this_thread::yield();
    }

private:
    std::mutex m_mutex;
    std::atomic<int> m_waiting{0};
};
