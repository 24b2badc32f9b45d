#include "batch_runner.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tavrel::cli {

namespace {

// Finished reports that may wait for their turn: enough for the threads to keep fitting
// while one of them waits for the disk, a few hundred kilobytes at most.
constexpr std::size_t kWindow = 1024;

// Finished reports waiting for their turn, in slots indexed modulo the window size. There is
// no consumer thread: the thread that fills the slot next in line hands on that report and
// every one ready after it, while the others go on fitting. Handing a report to another
// thread would wake that thread once per file, which costs more than a small fit.
class InOrderHandOff {
public:
    InOrderHandOff(std::size_t size, const std::function<void(FileReport&&)>& consume)
        : slots_(size), consume_(consume)
    {
    }

    // False once the batch has stopped (a consumer failed).
    bool Put(std::size_t index, FileReport&& report)
    {
        std::unique_lock lock(mutex_);
        // A thread too far ahead waits; the one holding the report next in line never does.
        room_.wait(lock, [&] { return failure_ || index < next_ + slots_.size(); });
        if (failure_) {
            return false;
        }
        slots_[index % slots_.size()] = std::move(report);
        if (handingOn_) {
            return true; // the thread handing on will find it
        }
        handingOn_ = true;
        for (;;) {
            std::optional<FileReport>& slot = slots_[next_ % slots_.size()];
            if (!slot) {
                break;
            }
            FileReport ready = std::move(*slot);
            slot.reset();
            ++next_;
            lock.unlock();
            try {
                consume_(std::move(ready));
            } catch (...) {
                lock.lock();
                failure_ = std::current_exception();
                handingOn_ = false;
                room_.notify_all();
                return false;
            }
            lock.lock();
            room_.notify_all();
        }
        handingOn_ = false;
        return true;
    }

    void RethrowFailure() const
    {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable room_;
    std::vector<std::optional<FileReport>> slots_;
    const std::function<void(FileReport&&)>& consume_;
    std::size_t next_ = 0;
    bool handingOn_ = false;
    std::exception_ptr failure_;
};

} // namespace

void RunInOrder(std::size_t count, unsigned jobs, const std::function<FileReport(std::size_t)>& fit,
                const std::function<void(FileReport&&)>& consume,
                const std::function<bool()>& stopRequested)
{
    const auto stopped = [&stopRequested] { return stopRequested && stopRequested(); };
    jobs = static_cast<unsigned>(std::min<std::size_t>(std::max(jobs, 1U), count));
    if (jobs <= 1) {
        for (std::size_t i = 0; i < count && !stopped(); ++i) {
            consume(fit(i));
        }
        return;
    }

    InOrderHandOff handOff(kWindow, consume);
    std::atomic<std::size_t> nextFile{0};
    // Every file below the next one to take has been taken and will be finished, so a stop
    // hands on the first files, in order, with no gap.
    const auto work = [&] {
        for (;;) {
            if (stopped()) {
                return;
            }
            const std::size_t i = nextFile.fetch_add(1);
            if (i >= count || !handOff.Put(i, fit(i))) {
                return;
            }
        }
    };
    {
        // The calling thread is one of the jobs.
        std::vector<std::jthread> others;
        others.reserve(jobs - 1);
        for (unsigned j = 1; j < jobs; ++j) {
            others.emplace_back(work);
        }
        work();
    }
    handOff.RethrowFailure();
}

} // namespace tavrel::cli
