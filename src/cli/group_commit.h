// Holds finished reports until the files they staged are safely on the disk, then puts the
// files in place and hands the reports on, in the order they came. One flush serves a whole
// group of files: flushing each file on its own costs a disk round trip per file, far more
// than fitting it.
#pragma once

#include "file_access.h"
#include "file_report.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tavrel::cli {

class GroupCommit {
public:
    // A group is committed when it holds `groupSize` reports or its first report has waited
    // `longestWait`, whichever comes first, even when no further report arrives: a slow fit
    // does not hold back the results before it. `emit` is called one report at a time,
    // from the adding thread or from the group's own timer thread.
    GroupCommit(FolderFlush& flush, std::function<void(FileReport&&)> emit, std::size_t groupSize,
                std::chrono::milliseconds longestWait);
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;
    // Files still waiting (the batch was cut short) are removed with their reports.
    ~GroupCommit();

    // Rethrows what `emit` threw on the timer thread, if it did.
    void Add(FileReport&& report);
    // Commits what is left.
    void Finish();

private:
    void Commit();
    void CommitWhenDue();
    void RethrowFailure();

    FolderFlush& flush_;
    std::function<void(FileReport&&)> emit_;
    std::size_t groupSize_;
    std::chrono::milliseconds longestWait_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<FileReport> waiting_;
    std::chrono::steady_clock::time_point firstArrived_{};
    std::exception_ptr failure_;
    // Set under the mutex before the timer is woken for the last time, so the wake-up cannot
    // be lost between its check and its wait.
    bool stopping_ = false;
    std::thread timer_; // last: it starts once everything it reads is built
};

} // namespace tavrel::cli
