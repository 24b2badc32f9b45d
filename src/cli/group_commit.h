// Holds finished reports until the files they staged are safely on the disk, then puts the
// files in place and hands the reports on, in the order they came. One flush serves a whole
// group of files: flushing each file on its own costs a disk round trip per file, far more
// than fitting it.
#pragma once

#include "file_access.h"
#include "file_report.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

namespace tavrel::cli {

class GroupCommit {
public:
    // A group is committed when it holds `groupSize` reports or its first report has waited
    // `longestWait`, whichever comes first.
    GroupCommit(FolderFlush& flush, std::function<void(FileReport&&)> emit, std::size_t groupSize,
                std::chrono::milliseconds longestWait);
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;
    // Files still waiting (the batch was cut short) are removed, not left as temporaries.
    ~GroupCommit();

    void Add(FileReport&& report);
    // Commits what is left.
    void Finish();

private:
    void Commit();

    FolderFlush& flush_;
    std::function<void(FileReport&&)> emit_;
    std::size_t groupSize_;
    std::chrono::milliseconds longestWait_;
    std::vector<FileReport> waiting_;
    std::chrono::steady_clock::time_point firstArrived_{};
};

} // namespace tavrel::cli
