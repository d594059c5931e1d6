#pragma once
// Worker threads.
//
// Provides AfxBeginThread in its worker form: a procedure taking one untyped
// pointer runs at once on a new thread. Unlike the old framework's
// self-deleting thread object, the handle is returned to the caller, who can
// wait for the thread (a window must not go away while its worker still
// draws into it). Returns null when no thread could be started.

#include "platform/afx_types.h"

#include <memory>
#include <thread>

using AFX_THREADPROC = UINT (*)(void*);

class CWinThread {
public:
    explicit CWinThread(std::thread thread) : m_thread(std::move(thread)) {}
    ~CWinThread() { Join(); }
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

std::unique_ptr<CWinThread> AfxBeginThread(AFX_THREADPROC proc, void* param);
