#include "held_file_wait.h"

#include "stop_request.h"

#include <algorithm>
#include <thread>

namespace tavrel {

namespace {

// Short first pauses catch a file held for a few milliseconds at once; a pause of at most
// 100 ms keeps a stop request honoured promptly and costs nothing to poll.
constexpr std::chrono::milliseconds kFirstPause{10};
constexpr std::chrono::milliseconds kLongestPause{100};

} // namespace

bool TakeWhenFree(const std::function<HoldAttempt()>& attempt,
                  std::chrono::milliseconds longestWait)
{
    const auto deadline = std::chrono::steady_clock::now() + longestWait;
    std::chrono::milliseconds pause = kFirstPause;
    for (;;) {
        switch (attempt()) {
        case HoldAttempt::Taken:
            return true;
        case HoldAttempt::Refused:
            return false;
        case HoldAttempt::Held:
            break;
        }
        ThrowIfStopRequested();
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, kLongestPause);
    }
}

} // namespace tavrel
