// A program started without waiting for it, for tests that act on it while it runs (signal
// it, run others beside it), then collect what it printed and how it ended.
#pragma once

#include "run_process_posix.h"

#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace tavrel::testing {

class StartedProcess {
public:
    explicit StartedProcess(const std::vector<std::string>& command)
        : out_(std::tmpfile()), err_(std::tmpfile())
    {
        // Output goes to temporary files so that no pipe can fill up and block the child.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(::fileno(out_), 1);
            ::dup2(::fileno(err_), 2);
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

} // namespace tavrel::testing
