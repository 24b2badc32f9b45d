#include "manual_opener.h"

#include "process_start.h"

#include <stdexcept>

namespace tavrel::ui {

std::vector<std::string> ManualCommandLine()
{
#if defined(_WIN32)
    return {"explorer", "manual.pdf"};
#elif defined(__APPLE__)
    return {"open", "manual.pdf"};
#else
    return {"xdg-open", "manual.pdf"};
#endif
}

void OpenManual()
{
    const std::vector<std::string> commandLine = ManualCommandLine();
    const int error = StartDetachedProcess(commandLine);
    if (error != 0) {
        throw std::runtime_error("Failed to execute " + JoinedCommandLine(commandLine) + " : " +
                                 std::to_string(error));
    }
}

} // namespace tavrel::ui
