// flock belongs to an open file description, so two descriptors of one file conflict even
// within one process. The process keeps one locked descriptor per file (device and inode)
// and counts its holders; the file stays locked until the last of them is done.
#include "process_file_lock.h"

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

} // namespace

ProcessFileLock::ProcessFileLock(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return;
    }
    device_ = info.st_dev;
    inode_ = info.st_ino;
    LockTable& table = Locks();
    const std::lock_guard guard(table.mutex);
    HeldLock& lock = table.held[{device_, inode_}];
    if (lock.holders == 0) {
        lock.fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (lock.fd < 0 || ::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
            if (lock.fd >= 0) {
                ::close(lock.fd);
            }
            table.held.erase({device_, inode_});
            return;
        }
    }
    ++lock.holders;
    locked_ = true;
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

} // namespace tavrel
