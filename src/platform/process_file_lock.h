// An exclusive advisory lock on a file, shared by every reader within this process. Two
// names for one file (a symlink, a hard link, the same name twice) are one file: a batch
// reading both at once must not find the file held by itself.
#pragma once

namespace tavrel {

class ProcessFileLock {
public:
    // Locks the file open as `fd` against other processes, or joins the lock this process
    // already holds on it. `Locked()` is false when another process holds the file.
    explicit ProcessFileLock(int fd);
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

} // namespace tavrel
