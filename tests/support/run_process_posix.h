// POSIX: fork and exec, with the limit and a set-up of the child's own (limits, privileges)
// applied in the child between the two.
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

inline ProcessResult RunProcess(const std::vector<std::string>& command, long fileSizeLimit = -1,
                                const std::function<bool()>& setUp = {})
{
    // Output goes to temporary files so that neither pipe can fill up and block the child.
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(::fileno(out), 1);
        ::dup2(::fileno(err), 2);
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
    int status = 0;
    ::waitpid(child, &status, 0);
    ProcessResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::rewind(out);
    std::rewind(err);
    result.out = ReadAllFrom(::fileno(out));
    result.err = ReadAllFrom(::fileno(err));
    std::fclose(out);
    std::fclose(err);
    return result;
}

} // namespace tavrel::testing
