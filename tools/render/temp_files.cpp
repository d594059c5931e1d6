#include "render/temp_files.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

// A call writes a handful of files, each through one temporary file and,
// with --force, a second name for the old file.
constexpr int kSlots = 32;

struct Slot {
    std::atomic<bool> used{false};  // taken by rememberTemporary
    std::atomic<bool> live{false};  // path holds a file to remove
    char path[PATH_MAX] = {};
};

Slot g_slots[kSlots];
std::atomic<int> g_holds{0};
std::atomic<int> g_waiting{0};  // a held signal, 0 when none

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the signal handler may use only lock-free atomics");

// Async-signal-safe: unlink, signal and raise only.
void removeAllAndRaise(int signal)
{
    for (Slot& slot : g_slots) {
        if (slot.live.exchange(false))
            ::unlink(slot.path);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onSignal(int signal)
{
    // Noted first, held second: a release that has just ended the last
    // hold then sees the signal, or the handler sees no hold.
    g_waiting.store(signal);
    if (g_holds.load() > 0)
        return;
    removeAllAndRaise(signal);
}

}  // namespace

void removeTemporariesOnSignal()
{
    for (int signal : {SIGTERM, SIGINT}) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = onSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaddset(&action.sa_mask, SIGTERM);
        sigaddset(&action.sa_mask, SIGINT);
        ::sigaction(signal, &action, nullptr);
    }
}

void rememberTemporary(const std::string& path)
{
    if (path.size() >= PATH_MAX)
        return;
    for (Slot& slot : g_slots) {
        bool expected = false;
        if (slot.used.compare_exchange_strong(expected, true)) {
            std::memcpy(slot.path, path.c_str(), path.size() + 1);
            slot.live.store(true);
            return;
        }
    }
}

void forgetTemporary(const std::string& path)
{
    for (Slot& slot : g_slots) {
        if (slot.used.load() && path == slot.path) {
            slot.live.store(false);
            slot.used.store(false);
            return;
        }
    }
}

void holdSignals()
{
    g_holds.fetch_add(1);
}

void releaseSignals()
{
    if (g_holds.fetch_sub(1) == 1) {
        if (const int signal = g_waiting.load(); signal != 0)
            removeAllAndRaise(signal);
    }
}
