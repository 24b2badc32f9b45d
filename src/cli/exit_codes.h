// tavrel-fit's exit codes: one table, read by the program itself, its --help (and so the
// manual page made from it) and checked against the manual.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tavrel::cli {

inline constexpr int kExitFitted = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitRefused = 2;
// A batch stopped by a signal ends with 128 + its number, as shells report a killed program.
inline constexpr int kExitSignalBase = 128;

struct ExitCodeMeaning {
    std::string_view code;
    std::string_view meaning;
};

inline constexpr std::array<ExitCodeMeaning, 4> kExitCodes = {{
    {"0", "every file fitted: results printed, fitted files written"},
    {"1", "a fit failed (its message on the error output), or the list of --files-from, the "
          "standard output, a folder or the summary could not be read or written"},
    {"2", "wrong usage, or an output would overwrite an input or another output: nothing was "
          "fitted"},
    {"128 + N", "stopped by signal N: SIGINT 130, SIGTERM 143, SIGHUP 129, SIGPIPE 141 (the reader "
                "of the output went away); on Windows Ctrl-C "
                "130, Ctrl-Break 149, closing the console window 143"},
}};

// The table as --help ends: "Exit status:" and one line per code, without a final line break.
[[nodiscard]] std::string ExitCodesHelp();

} // namespace tavrel::cli
