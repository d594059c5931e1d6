#pragma once
// A lock for threads that take it again and again in short batches (a run's
// plotting threads) and others that need it now and then (the user-interface
// thread painting, resizing). Plotting threads share it with each other
// (lock_shared); the others take it alone (lock). A plain mutex lets a batch
// thread take the lock straight back after releasing it, so a waiting thread
// can starve; here a thread that calls yieldToWaiters between batches lets
// every thread already waiting for the lock alone go first.

#include <atomic>
#include <shared_mutex>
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

    void lock_shared() { m_mutex.lock_shared(); }
    void unlock_shared() { m_mutex.unlock_shared(); }

    // Call without holding the lock.
    void yieldToWaiters()
    {
        while (m_waiting.load(std::memory_order_acquire) > 0)
            std::this_thread::yield();
    }

private:
    std::shared_mutex m_mutex;
    std::atomic<int> m_waiting{0};
};
