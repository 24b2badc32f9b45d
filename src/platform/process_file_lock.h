// An exclusive advisory lock on a file, shared by every reader within this process. Two
// names for one file (a symlink, a hard link, the same name twice) are one file: a batch
// reading both at once must not find the file held by itself.
#pragma once

#include "held_file_wait.h"

#include <chrono>

namespace tavrel {

class ProcessFileLock {
public:
    // Locks the file open as `fd` against other processes, or joins the lock this process
    // already holds on it. While another process holds the file it is waited for, at most
    // `longestWait`; `Locked()` is false when it was not let go by then. Throws RunStopped
    // when a stop is requested meanwhile.
    explicit ProcessFileLock(int fd, std::chrono::milliseconds longestWait = kLongestHeldFileWait);
    ProcessFileLock(const ProcessFileLock&) = delete;
    ProcessFileLock& operator=(const ProcessFileLock&) = delete;
    // The last holder within the process releases the lock.
    ~ProcessFileLock();

    [[nodiscard]] bool Locked() const { return locked_; }

private:
    bool locked_ = false;
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
};

// Takes an exclusive advisory lock through `fd` itself, waiting as ProcessFileLock does while
// another holds the file: false when it is still held after `longestWait` or cannot be
// locked at all. Throws RunStopped when a stop is requested meanwhile.
[[nodiscard]] bool
LockExclusiveWhenFree(int fd, std::chrono::milliseconds longestWait = kLongestHeldFileWait);

} // namespace tavrel
