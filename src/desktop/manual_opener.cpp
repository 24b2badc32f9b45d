#include "manual_opener.h"

#include "manual_location.h"
#include "process_start.h"
#include "utf8_path.h"

#include <stdexcept>

namespace tavrel::ui {

std::vector<std::string> ManualCommandLine(const std::filesystem::path& manual)
{
#if defined(_WIN32)
    return {"explorer", Utf8FromPath(manual)};
#elif defined(__APPLE__)
    return {"open", Utf8FromPath(manual)};
#else
    return {"xdg-open", Utf8FromPath(manual)};
#endif
}

void OpenManual(const std::filesystem::path& programFolder)
{
    const std::vector<std::string> commandLine = ManualCommandLine(FindManual(programFolder));
    const int error = StartDetachedProcess(commandLine);
    if (error != 0) {
        throw std::runtime_error("Failed to execute " + JoinedCommandLine(commandLine) + " : " +
                                 std::to_string(error));
    }
}

} // namespace tavrel::ui
