#include "group_commit.h"

#include "run_error.h"

#include <algorithm>
#include <utility>

namespace tavrel::cli {

GroupCommit::GroupCommit(FolderFlush& flush, std::function<void(FileReport&&)> emit,
                         std::size_t groupSize, std::chrono::milliseconds longestWait)
    : flush_(flush), emit_(std::move(emit)), groupSize_(groupSize), longestWait_(longestWait),
      timer_([this] { CommitWhenDue(); })
{
}

GroupCommit::~GroupCommit()
{
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    timer_.join();
}

void GroupCommit::Add(FileReport&& report)
{
    const std::scoped_lock lock(mutex_);
    RethrowFailure();
    if (waiting_.empty()) {
        firstArrived_ = std::chrono::steady_clock::now();
    }
    waiting_.push_back(std::move(report));
    if (waiting_.size() >= groupSize_) {
        Commit();
    } else if (waiting_.size() == 1) {
        changed_.notify_all(); // the timer starts counting
    }
}

void GroupCommit::Finish()
{
    const std::scoped_lock lock(mutex_);
    RethrowFailure();
    Commit();
}

void GroupCommit::CommitWhenDue()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (waiting_.empty() || failure_) {
            changed_.wait(lock, [this] { return stopping_ || (!waiting_.empty() && !failure_); });
            continue;
        }
        // A group committed meanwhile by Add starts the count again from its successor.
        const auto due = firstArrived_ + longestWait_;
        const auto group = firstArrived_;
        // cppcheck-suppress knownConditionTrueFalse ; Add changes firstArrived_ while this waits
        if (changed_.wait_until(lock, due, [&] { return stopping_ || firstArrived_ != group; })) {
            continue;
        }
        if (waiting_.empty()) {
            continue;
        }
        try {
            Commit();
        } catch (...) {
            failure_ = std::current_exception();
        }
    }
}

void GroupCommit::RethrowFailure()
{
    if (failure_) {
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
}

void GroupCommit::Commit()
{
    const bool anyStaged = std::any_of(waiting_.begin(), waiting_.end(),
                                       [](const FileReport& r) { return !r.staged.empty(); });
    bool flushed = true;
    if (anyStaged) {
        try {
            flush_.Flush();
        } catch (const FitError&) {
            flushed = false;
        }
    }
    // Taken out first: a throwing `emit` leaves no report behind to be handed on twice.
    std::vector<FileReport> group = std::exchange(waiting_, {});
    for (FileReport& report : group) {
        for (StagedFile& staged : report.staged) {
            if (!flushed) {
                report.error = kStreamWriteError;
                continue; // removed with the report
            }
            try {
                staged.PutInPlace();
            } catch (const FitError& error) {
                // The fitted file may be in place while its plot is not: the file failed.
                report.error = error.what();
            }
        }
        report.staged.clear();
        emit_(std::move(report));
    }
}

} // namespace tavrel::cli
