#include "process_start.h"

namespace tavrel::ui {

std::string JoinedCommandLine(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& word : words) {
        // A word with a blank (a path under "Program Files") is quoted to stay one argument.
        const bool quoted = word.find_first_of(" \t") != std::string::npos;
        line += (line.empty() ? "" : " ") + (quoted ? "\"" + word + "\"" : word);
    }
    return line;
}

} // namespace tavrel::ui
