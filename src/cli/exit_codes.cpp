#include "exit_codes.h"

namespace tavrel::cli {

std::string ExitCodesHelp()
{
    // CLI11 ends the help with a line break after the footer.
    std::string text = "Exit status:";
    for (const ExitCodeMeaning& row : kExitCodes) {
        text += "\n  " + std::string(row.code) + std::string(10 - row.code.size(), ' ') +
                std::string(row.meaning);
    }
    return text;
}

} // namespace tavrel::cli
