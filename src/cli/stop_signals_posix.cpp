#include "stop_signals.h"

#include "file_access.h"
#include "stop_request.h"

#include <array>
#include <atomic>
#include <csignal>
#include <memory>

namespace tavrel::cli {

namespace {

// SIGPIPE too: a reader of the results that goes away (`| head -1`) stops the batch like any
// other request, with its clean-up, instead of killing it with its staged files.
constexpr std::array<int, 4> kStopSignals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// A signal handler can reach nothing but static storage, and may only store a lock-free
// atomic there.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void RecordStop(int signal)
{
    int none = 0;
    const bool first = received.compare_exchange_strong(none, signal);
    // A broken pipe comes again with every later write to it, the final report's included:
    // only a repeated request from outside ends the program at once.
    if (!first && signal != SIGPIPE) {
        // Asked twice: the default action, now, but first the staged files go, which the
        // clean-up of the first request would have removed.
        RemoveStagedFilesNow();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    RequestStop(); // reads and waits under way end too, not only the files still to come
}

} // namespace

struct StopSignals::EarlierHandlers {
    std::array<struct sigaction, kStopSignals.size()> actions{};
};

StopSignals::StopSignals() : received_(received), earlier_(std::make_unique<EarlierHandlers>())
{
    received = 0;
    ClearStopRequest(); // one left from an earlier run in this process does not stop this one
    struct sigaction action {};
    action.sa_handler = RecordStop;
    sigemptyset(&action.sa_mask);
    // The run's own reads and writes retry an interrupted call; library calls need not.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        ::sigaction(kStopSignals[i], nullptr, &earlier_->actions[i]);
        if (earlier_->actions[i].sa_handler != SIG_IGN) {
            ::sigaction(kStopSignals[i], &action, nullptr);
        }
    }
}

StopSignals::~StopSignals()
{
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        ::sigaction(kStopSignals[i], &earlier_->actions[i], nullptr);
    }
}

} // namespace tavrel::cli
