#include "process_start.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace tavrel::ui {

int StartDetachedProcess(const std::vector<std::string>& commandLine)
{
    std::vector<char*> argv;
    argv.reserve(commandLine.size() + 1);
    for (const std::string& word : commandLine) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp reports a program it cannot run (not found, not executable) as its result.
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        return error;
    }
    // The program keeps running on its own; only its exit status is collected, off the
    // window's thread, so that no finished process lingers.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return 0;
}

} // namespace tavrel::ui
