#include "stop_request.h"

#include <atomic>

namespace tavrel {

namespace {

// Static storage because a signal handler sets it, and a handler can reach nothing else;
// lock-free because a handler may store nothing but a lock-free atomic.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

} // namespace

void RequestStop() noexcept
{
    requested.store(true);
}

void ClearStopRequest() noexcept
{
    requested.store(false);
}

bool StopRequested() noexcept
{
    return requested.load();
}

void ThrowIfStopRequested()
{
    if (StopRequested()) {
        throw RunStopped();
    }
}

} // namespace tavrel
