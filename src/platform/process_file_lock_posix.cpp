// flock belongs to an open file description, so two descriptors of one file conflict even
// within one process. The process keeps one locked descriptor per file (device and inode)
// and counts its holders; the file stays locked until the last of them is done.
#include "process_file_lock.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrel {

namespace {

struct HeldLock {
    int fd = -1; // a duplicate of the first holder's descriptor, which carries the lock
    int holders = 0;
};

// The locks are the process's, not a run's: runs on several threads must see each other's.
struct LockTable {
    std::mutex mutex;
    std::map<std::pair<unsigned long long, unsigned long long>, HeldLock> held;
};

LockTable& Locks()
{
    static LockTable table;
    return table;
}

// One try at an exclusive lock through `fd`: only a lock held elsewhere is worth waiting for.
HoldAttempt TryLock(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return HoldAttempt::Taken;
    }
    return errno == EWOULDBLOCK || errno == EINTR ? HoldAttempt::Held : HoldAttempt::Refused;
}

} // namespace

ProcessFileLock::ProcessFileLock(int fd, std::chrono::milliseconds longestWait)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return;
    }
    device_ = info.st_dev;
    inode_ = info.st_ino;
    LockTable& table = Locks();
    // Each try holds the table, each pause does not: other files of the batch go on, and a
    // reader of this file under another name that takes it meanwhile is joined at the next
    // try.
    locked_ = TakeWhenFree(
        [&] {
            const std::lock_guard guard(table.mutex);
            HeldLock& lock = table.held[{device_, inode_}];
            if (lock.holders == 0) {
                lock.fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
                const HoldAttempt attempt = lock.fd < 0 ? HoldAttempt::Refused : TryLock(lock.fd);
                if (attempt != HoldAttempt::Taken) {
                    if (lock.fd >= 0) {
                        ::close(lock.fd);
                    }
                    table.held.erase({device_, inode_});
                    return attempt;
                }
            }
            ++lock.holders;
            return HoldAttempt::Taken;
        },
        longestWait);
}

ProcessFileLock::~ProcessFileLock()
{
    if (!locked_) {
        return;
    }
    LockTable& table = Locks();
    const std::lock_guard guard(table.mutex);
    const auto entry = table.held.find({device_, inode_});
    if (entry != table.held.end() && --entry->second.holders == 0) {
        // Unlocked explicitly: the first holder's own descriptor shares the lock and may
        // still be open, and the next reader must not find the file held by it.
        ::flock(entry->second.fd, LOCK_UN);
        ::close(entry->second.fd);
        table.held.erase(entry);
    }
}

bool LockExclusiveWhenFree(int fd, std::chrono::milliseconds longestWait)
{
    return TakeWhenFree([fd] { return TryLock(fd); }, longestWait);
}

} // namespace tavrel
