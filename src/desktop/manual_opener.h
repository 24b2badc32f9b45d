// Opens the user manual with the system's own opener for PDF files, in a process of its
// own that the program does not wait for.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tavrel::ui {

// The command line that opens `manual`: "explorer manual.pdf" on Windows, "open
// manual.pdf" on macOS, "xdg-open manual.pdf" elsewhere, for the current folder's manual.
[[nodiscard]] std::vector<std::string> ManualCommandLine(const std::filesystem::path& manual);

// Opens manual.pdf of the current folder, or else the one installed with the program in
// `programFolder` (see FindManual). Throws std::runtime_error naming the places looked at
// when there is none, and "Failed to execute <command line> : <error number>" when the
// opener cannot be started.
void OpenManual(const std::filesystem::path& programFolder);

} // namespace tavrel::ui
