// One file's lock within the process: shared by every reader here, whatever name each opened
// it by, held against other processes, and free for the next reader the moment the last
// holder is done, even while another descriptor of the first holder is still open.
#include "process_file_lock.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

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

TEST(ProcessFileLock, IsRefusedWhileAnotherProcessHoldsTheFile)
{
    const ScratchDir dir;
    dir.Write("a.txt", "0.5\n");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open("a.txt", O_RDONLY);
        ::flock(fd, LOCK_EX);
        char byte = 1;
        static_cast<void>(::write(ready[1], &byte, 1));
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    const Fd file("a.txt");
    EXPECT_FALSE(ProcessFileLock(file.Get()).Locked());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(ProcessFileLock(file.Get()).Locked()) << "free again once the other is gone";
}

} // namespace
} // namespace tavrel::testing
