// A request, made from anywhere (a signal handler included), that the work under way ends
// soon: long reads and waits ask for it between their steps and end with RunStopped, so a
// stop is honoured within a fraction of a second even in the middle of a file.
#pragma once

#include <exception>

namespace tavrel {

// Asks every read and wait under way, and every one to come, to end. Async-signal-safe: a
// lock-free atomic store and nothing else.
void RequestStop() noexcept;

// Withdraws the request, for a new run of the same process.
void ClearStopRequest() noexcept;

[[nodiscard]] bool StopRequested() noexcept;

// What a read or a wait throws once a stop is requested: the work was cut short, which is
// no failure of the file it was working on.
class RunStopped : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override { return "stopped on request"; }
};

// Throws RunStopped when a stop has been requested.
void ThrowIfStopRequested();

} // namespace tavrel
