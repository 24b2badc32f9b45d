#include "group_commit.h"

#include "fit_error.h"

#include <algorithm>

namespace tavrel::cli {

GroupCommit::GroupCommit(FolderFlush& flush, std::function<void(FileReport&&)> emit,
                         std::size_t groupSize, std::chrono::milliseconds longestWait)
    : flush_(flush), emit_(std::move(emit)), groupSize_(groupSize), longestWait_(longestWait)
{
}

GroupCommit::~GroupCommit()
{
    for (const FileReport& report : waiting_) {
        for (const StagedFile& staged : report.staged) {
            Discard(staged);
        }
    }
}

void GroupCommit::Add(FileReport&& report)
{
    const auto now = std::chrono::steady_clock::now();
    if (waiting_.empty()) {
        firstArrived_ = now;
    }
    waiting_.push_back(std::move(report));
    if (waiting_.size() >= groupSize_ || now - firstArrived_ >= longestWait_) {
        Commit();
    }
}

void GroupCommit::Finish()
{
    Commit();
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
    for (FileReport& report : waiting_) {
        for (const StagedFile& staged : report.staged) {
            if (!flushed) {
                Discard(staged);
                report.error = kStreamWriteError;
                continue;
            }
            try {
                PutInPlace(staged);
            } catch (const FitError& error) {
                // The fitted file may be in place while its plot is not: the file failed.
                report.error = error.what();
            }
        }
        report.staged.clear();
        emit_(std::move(report));
    }
    waiting_.clear();
}

} // namespace tavrel::cli
