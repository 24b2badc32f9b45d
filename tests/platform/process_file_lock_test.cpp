// One file's lock within the process: shared by every reader here, whatever name each opened
// it by, held against other processes, and free for the next reader the moment the last
// holder is done, even while another descriptor of the first holder is still open. A lock
// another process holds is waited for, with a bound.
#include "lock_held_elsewhere_posix.h"
#include "process_file_lock.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrel::testing {
namespace {

class Fd {
public:
    explicit Fd(const char* name) : fd_(::open(name, O_RDONLY | O_CLOEXEC)) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { ::close(fd_); }
    [[nodiscard]] int Get() const { return fd_; }

private:
    int fd_;
};

// Whether another process could lock the file now.
bool FreeForAnotherProcess(const char* name)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(name, O_RDONLY);
        ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ProcessFileLock, IsSharedWithinTheProcessAndHeldAgainstOthers)
{
    const ScratchDir dir;
    dir.Write("a.txt", "0.5\n");
    std::filesystem::create_symlink("a.txt", "alias.txt");

    const Fd first("a.txt");
    {
        const ProcessFileLock held(first.Get());
        ASSERT_TRUE(held.Locked());
        const Fd second("alias.txt");
        const ProcessFileLock joined(second.Get());
        EXPECT_TRUE(joined.Locked()) << "the same file under another name";
        EXPECT_FALSE(FreeForAnotherProcess("a.txt"));
    }
    // `first` is still open: its descriptor must not keep the lock.
    EXPECT_TRUE(FreeForAnotherProcess("a.txt"));
    const Fd third("alias.txt");
    EXPECT_TRUE(ProcessFileLock(third.Get()).Locked());
}

// Another process holding the file is waited for: until it lets go, or until the bound.
TEST(ProcessFileLock, WaitsForAnotherProcessUpToItsBound)
{
    using std::chrono::milliseconds;
    constexpr milliseconds kBound{300};
    const ScratchDir dir;
    dir.Write("a.txt", "0.5\n");
    const Fd file("a.txt");
    {
        const LockHeldElsewhere other("a.txt");
        ASSERT_TRUE(other.Held());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(ProcessFileLock(file.Get(), kBound).Locked());
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_GE(waited, kBound);
        EXPECT_LT(waited, kBound + milliseconds(300)) << "given up soon after the bound";
        EXPECT_FALSE(LockExclusiveWhenFree(file.Get(), kBound));
    }
    EXPECT_TRUE(ProcessFileLock(file.Get(), milliseconds(0)).Locked())
        << "free again once the other is gone";

    const LockHeldElsewhere briefly("a.txt", milliseconds(500));
    ASSERT_TRUE(briefly.Held());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(ProcessFileLock(file.Get(), milliseconds(5000)).Locked());
    const auto taken = std::chrono::steady_clock::now();
    EXPECT_GE(taken, briefly.LetGoNoSoonerThan()) << "taken only once the other let go";
    EXPECT_LT(taken - start, milliseconds(1000)) << "taken soon after the other let go";
}

} // namespace
} // namespace tavrel::testing
