#include "kept_folders_posix.h"

#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tavrel {

int KeptFolder(const std::string& folder)
{
#ifdef O_PATH
    // Only a handle for the *at calls: a folder one may write but not read opens so too.
    constexpr int kFolderOnly = O_PATH;
#else
    constexpr int kFolderOnly = O_RDONLY;
#endif
    const int opened =
        ::open(folder.empty() ? "." : folder.c_str(), kFolderOnly | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (opened < 0 || ::fstat(opened, &info) != 0) {
        if (opened >= 0) {
            ::close(opened);
        }
        return -1;
    }
    // Static: the descriptors must outlive every temporary made through them, up to the
    // process's end, where a signal handler may still remove temporaries through them.
    static std::mutex mutex;
    static std::map<std::pair<dev_t, ino_t>, int> kept;
    const std::scoped_lock lock(mutex);
    const auto [entry, added] = kept.try_emplace({info.st_dev, info.st_ino}, opened);
    if (!added) {
        ::close(opened);
    }
    return entry->second;
}

} // namespace tavrel
