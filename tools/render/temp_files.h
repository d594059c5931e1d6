#pragma once
// zarn-render's temporary files and the signals that end a run early.
//
// Every temporary file a call makes (output_file.h) is known here from the
// moment it exists until it takes its name or goes. SIGTERM or SIGINT
// removes every one of them and then ends the program as the signal would
// have (the handler does no more than unlink the names stored beforehand
// and raise the signal again with its default action). While the files take
// their names, a signal waits: the names are taken all together or not at
// all, and the signal ends the program right after.

#include <string>

// Takes SIGTERM and SIGINT (a signal ignored when the program started stays
// ignored). Called once, before the first temporary file.
void removeTemporariesOnSignal();

// A temporary file from now on removed by a signal (unless every one of the
// few places for them is in use: then it stays after a signal).
void rememberTemporary(const std::string& path);
// The file has its name or is gone: a signal leaves that name alone.
void forgetTemporary(const std::string& path);

// A signal arriving between holdSignals() and the matching releaseSignals()
// waits until then (holds nest).
void holdSignals();
void releaseSignals();

// Holds signals while it lives.
class SignalHold {
public:
    SignalHold() { holdSignals(); }
    ~SignalHold() { releaseSignals(); }
    SignalHold(const SignalHold&) = delete;
    SignalHold& operator=(const SignalHold&) = delete;
};
