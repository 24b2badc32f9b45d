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
            // The moment the pause starts, on the clock every process shares.
            const auto taken = std::chrono::steady_clock::now().time_since_epoch().count();
            static_cast<void>(::write(ready[1], &taken, sizeof taken));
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
        std::chrono::steady_clock::rep taken = 0;
        held_ = child_ > 0 && ::read(ready[0], &taken, sizeof taken) == sizeof taken;
        ::close(ready[0]);
        letGoNoSoonerThan_ =
            std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(taken)) +
            holdFor;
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
    // The lock is let go at this moment or later: a use that ends before it did not wait.
    // Taken from the holder's own clock, so no delay of this process's moves it.
    [[nodiscard]] std::chrono::steady_clock::time_point LetGoNoSoonerThan() const
    {
        return letGoNoSoonerThan_;
    }

private:
    pid_t child_ = -1;
    bool held_ = false;
    std::chrono::steady_clock::time_point letGoNoSoonerThan_;
};

} // namespace tavrel::testing
