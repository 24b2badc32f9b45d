#include "batch_runner.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tavrel::cli {

namespace {

// Finished reports that may wait for their turn: enough for the workers to keep fitting
// while the consumer waits for the disk, a few hundred kilobytes at most.
constexpr std::size_t kWindow = 1024;

// Finished reports waiting for their turn, in slots indexed modulo the window size. A
// worker that gets too far ahead of the consumer waits for room; the worker holding the
// next report to consume never waits, so the pool always progresses.
class ReorderWindow {
public:
    explicit ReorderWindow(std::size_t size) : slots_(size) {}

    // False when the window was closed before there was room.
    bool Put(std::size_t index, FileReport&& report)
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return closed_ || index < next_ + slots_.size(); });
        if (closed_) {
            return false;
        }
        slots_[index % slots_.size()] = std::move(report);
        ready_.notify_one();
        return true;
    }

    FileReport TakeNext()
    {
        std::unique_lock lock(mutex_);
        std::optional<FileReport>& slot = slots_[next_ % slots_.size()];
        ready_.wait(lock, [&] { return slot.has_value(); });
        FileReport report = std::move(*slot);
        slot.reset();
        ++next_;
        room_.notify_all();
        return report;
    }

    void Close()
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        room_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::vector<std::optional<FileReport>> slots_;
    std::size_t next_ = 0;
    bool closed_ = false;
};

} // namespace

void RunInOrder(std::size_t count, unsigned jobs, const std::function<FileReport(std::size_t)>& fit,
                const std::function<void(FileReport&&)>& consume)
{
    jobs = static_cast<unsigned>(std::min<std::size_t>(std::max(jobs, 1U), count));
    if (jobs <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            consume(fit(i));
        }
        return;
    }

    ReorderWindow window(kWindow);
    std::atomic<std::size_t> nextFile{0};
    std::atomic<bool> stopped{false};
    {
        std::vector<std::jthread> workers;
        workers.reserve(jobs);
        for (unsigned j = 0; j < jobs; ++j) {
            workers.emplace_back([&] {
                while (!stopped) {
                    const std::size_t i = nextFile.fetch_add(1);
                    if (i >= count || !window.Put(i, fit(i))) {
                        return;
                    }
                }
            });
        }
        try {
            for (std::size_t i = 0; i < count; ++i) {
                consume(window.TakeNext());
            }
        } catch (...) {
            stopped = true;
            window.Close();
            throw; // the workers are joined on the way out
        }
    }
}

} // namespace tavrel::cli
