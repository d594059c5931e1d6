#include "platform/thread.h"

#include <system_error>

std::unique_ptr<CWinThread> AfxBeginThread(AFX_THREADPROC proc, void* param)
{
    // The framework's call reported failure with a null result; the standard
    // thread reports it with an exception, which stops here.
    try {
        return std::make_unique<CWinThread>(std::thread([proc, param] { proc(param); }));
    } catch (const std::system_error&) {
        return nullptr;
    }
}
