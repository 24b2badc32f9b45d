// Interrupt, terminate, hangup and a broken pipe end a batch cleanly instead of killing it: the
// batch asks whether one has come before it takes each file, finishes what it started, removes what
// it has not committed and reports how far it got. A second such signal ends the program at once,
// as the first would have without this. On Windows the console's Ctrl+C, Ctrl+Break and close
// events stand for them.
#pragma once

#include <atomic>
#include <memory>

namespace tavrel::cli {

class StopSignals {
public:
    // Catches the signals for as long as it exists; one that was ignored when the program
    // started (nohup, a background job) stays ignored.
    StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    ~StopSignals();

    // The number of the first signal caught, 0 while none has come.
    [[nodiscard]] int Received() const;

private:
    struct EarlierHandlers; // what the system did before, restored at the end
    const std::atomic<int>& received_;
    std::unique_ptr<EarlierHandlers> earlier_;
};

// "SIGINT", "SIGTERM", "SIGHUP", "SIGPIPE" or on Windows "SIGBREAK".
[[nodiscard]] const char* SignalName(int signal);

} // namespace tavrel::cli
