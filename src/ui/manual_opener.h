// Opens the user manual, manual.pdf in the current directory, with the system's own opener
// for PDF files, in a process of its own that the program does not wait for.
#pragma once

#include <string>
#include <vector>

namespace tavrel::ui {

// The fixed command line of this system: "explorer manual.pdf" on Windows, "open
// manual.pdf" on macOS, "xdg-open manual.pdf" elsewhere.
[[nodiscard]] std::vector<std::string> ManualCommandLine();

// Starts the opener; throws std::runtime_error "Failed to execute <command line> :
// <error number>" when the process cannot be started.
void OpenManual();

} // namespace tavrel::ui
