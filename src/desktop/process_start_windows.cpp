#include "process_start.h"

#include "command_line_windows.h"

#include <windows.h>

namespace tavrel::ui {

int StartDetachedProcess(const std::vector<std::string>& commandLine)
{
    std::optional<std::wstring> line = QuotedCommandLine(commandLine);
    if (!line) {
        return ERROR_INVALID_PARAMETER;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // No program name apart from the command line (the system searches for it as a shell
    // would); handles, environment and current directory are inherited; nothing is asked
    // about the new window. CreateProcessW may write into the line: it gets its own copy.
    if (!CreateProcessW(nullptr, line->data(), nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS,
                        nullptr, nullptr, &startup, &process)) {
        return static_cast<int>(GetLastError());
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

} // namespace tavrel::ui
