// A console program on Windows gets no signals from the system but console events, each on
// a thread of its own: Ctrl+C, Ctrl+Break, and the window being closed, the user logging
// off or the system shutting down. They are recorded under the signal numbers the C library
// gives them, so the batch reports and exits as it does elsewhere.
#include "stop_signals.h"

#include "stop_request.h"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace tavrel::cli {

namespace {

std::atomic<int> received{0};

int SignalOf(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
        return SIGINT;
    case CTRL_BREAK_EVENT:
        return SIGBREAK;
    default:
        return SIGTERM;
    }
}

BOOL WINAPI RecordStop(DWORD event)
{
    int none = 0;
    if (!received.compare_exchange_strong(none, SignalOf(event))) {
        return FALSE; // asked twice: the system's own handler ends the process now
    }
    RequestStop(); // reads and waits under way end too, not only the files still to come
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        // For a close, log-off or shutdown the system ends the process as soon as this
        // returns (and a few seconds later at the latest); waiting here gives the batch that
        // time to remove what it has not committed. Its exit ends this thread too.
        Sleep(INFINITE);
    }
    return TRUE;
}

} // namespace

// Windows keeps whether Ctrl+C is ignored (a process started without it) apart from the
// handlers: an ignored Ctrl+C never reaches this one, so it stays ignored.
struct StopSignals::EarlierHandlers {};

StopSignals::StopSignals() : received_(received)
{
    received = 0;
    ClearStopRequest(); // one left from an earlier run in this process does not stop this one
    SetConsoleCtrlHandler(RecordStop, TRUE);
}

StopSignals::~StopSignals()
{
    SetConsoleCtrlHandler(RecordStop, FALSE);
}

} // namespace tavrel::cli
