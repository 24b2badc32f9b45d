// Another process holding an exclusive advisory lock on a file, as another run reading or
// replacing it does: from when the object is made until `holdFor` has passed or the object
// goes, whichever comes first.
#pragma once

#include <chrono>
#include <csignal>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrel::testing {

class LockHeldElsewhere {
public:
    // Returns once the lock is held; `Held()` is false when the child could not take it.
    explicit LockHeldElsewhere(const std::string& name,
                               std::chrono::milliseconds holdFor = std::chrono::hours(1))
    {
        int ready[2];
        if (::pipe(ready) != 0) {
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            // Only async-signal-safe calls: the test process may have threads.
            const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) {
                ::_exit(1);
            }
            const char byte = 1;
            static_cast<void>(::write(ready[1], &byte, 1));
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(holdFor);
            const timespec pause{
                .tv_sec = static_cast<time_t>(seconds.count()),
                .tv_nsec = static_cast<long>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(holdFor - seconds)
                        .count())};
            ::nanosleep(&pause, nullptr);
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        held_ = child_ > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;
    ~LockHeldElsewhere()
    {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }

    [[nodiscard]] bool Held() const { return held_; }

private:
    pid_t child_ = -1;
    bool held_ = false;
};

} // namespace tavrel::testing
