// Waiting, with a bound, for a file another program holds: another run reading the same
// measured file, or writing the same result, holds it for milliseconds, so a short wait
// lets concurrent runs share files instead of failing each other.
#pragma once

#include <chrono>
#include <functional>

namespace tavrel {

// The longest a file held by another program is waited for before it is reported as
// unopenable. Another run holds a file for the milliseconds it takes to read or replace it,
// even on a busy or network disk; a program that holds it for longer (an editor, a copy
// tool, a stuck run) will not let go soon, and a batch must not hang on it.
inline constexpr std::chrono::milliseconds kLongestHeldFileWait{10'000};

// What one try at a file gave.
enum class HoldAttempt {
    Taken,   // the file is ours now
    Held,    // another program holds it: worth another try
    Refused, // it cannot be had at all: missing, a folder, no right to it
};

// Calls `attempt` until it gives Taken or Refused, sleeping between tries (10 ms at first,
// growing to 100 ms), for at most `longestWait`. True when the file was taken. Throws
// RunStopped at the next try once a stop is requested.
[[nodiscard]] bool TakeWhenFree(const std::function<HoldAttempt()>& attempt,
                                std::chrono::milliseconds longestWait = kLongestHeldFileWait);

} // namespace tavrel
