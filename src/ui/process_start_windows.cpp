#include "process_start.h"

#include <windows.h>

namespace tavrel::ui {

int StartDetachedProcess(const std::vector<std::string>& commandLine)
{
    std::string line = JoinedCommandLine(commandLine);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // No program name apart from the command line; handles, environment and current
    // directory are inherited; nothing is asked about the new window.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS,
                        nullptr, nullptr, &startup, &process)) {
        return static_cast<int>(GetLastError());
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

} // namespace tavrel::ui
