#include "process_start.h"

namespace tavrel::ui {

std::string JoinedCommandLine(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& word : words) {
        line += (line.empty() ? "" : " ") + word;
    }
    return line;
}

} // namespace tavrel::ui
