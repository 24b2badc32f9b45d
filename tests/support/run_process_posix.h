// POSIX: fork and exec, with the limit and a set-up of the child's own (limits, privileges)
// applied in the child between the two; a program may also be started and waited for later.
#pragma once

#include "run_process.h"

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <csignal>

namespace tavrel::testing {

inline constexpr bool kCanLimitFileSize = true;

inline std::string ReadAllFrom(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

// In a forked child: becomes `command` (its first word the program's path), or ends with 127.
[[noreturn]] inline void ExecOrExit(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// The exit code of a child whose set-up failed: the program did not run.
inline constexpr int kSetUpFailed = 125;

// Root writes into any directory whatever its mode bits, so a root child gives up root first.
inline bool DropRootIfNeeded()
{
    if (::geteuid() != 0) {
        return true;
    }
    constexpr uid_t kNobody = 65534;
    return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// A program started without waiting for it, for tests that act on it while it runs (signal
// it, run others beside it), under a file-size limit and a set-up of its own when given; Wait
// collects what it printed and how it ended.
class StartedProcess {
public:
    explicit StartedProcess(const std::vector<std::string>& command, long fileSizeLimit = -1,
                            const std::function<bool()>& setUp = {})
        : out_(std::tmpfile()), err_(std::tmpfile())
    {
        // Output goes to temporary files so that no pipe can fill up and block the child.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(::fileno(out_), 1);
            ::dup2(::fileno(err_), 2);
            if (fileSizeLimit >= 0) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{static_cast<rlim_t>(fileSizeLimit),
                                   static_cast<rlim_t>(fileSizeLimit)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (setUp && !setUp()) {
                ::_exit(kSetUpFailed);
            }
            ExecOrExit(command);
        }
    }
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;
    ~StartedProcess()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::fclose(out_);
        std::fclose(err_);
    }

    [[nodiscard]] pid_t Pid() const { return pid_; }

    // Waits for the program's end.
    ProcessResult Wait()
    {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        ProcessResult result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::rewind(out_);
        std::rewind(err_);
        result.out = ReadAllFrom(::fileno(out_));
        result.err = ReadAllFrom(::fileno(err_));
        return result;
    }

private:
    std::FILE* out_;
    std::FILE* err_;
    pid_t pid_ = -1;
};

inline ProcessResult RunProcess(const std::vector<std::string>& command, long fileSizeLimit = -1,
                                const std::function<bool()>& setUp = {})
{
    return StartedProcess(command, fileSizeLimit, setUp).Wait();
}

} // namespace tavrel::testing
