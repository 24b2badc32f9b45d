// Starting a program as a process of its own: it inherits the environment, the open
// handles and the current directory, and the caller keeps no hold on it.
#pragma once

#include <string>
#include <vector>

namespace tavrel::ui {

// Joins a command line's words with blanks, quoting a word that holds a blank: the form a
// command line is quoted in messages. (Windows starts the process from a line quoted by the
// full rules of its C runtime instead.)
[[nodiscard]] std::string JoinedCommandLine(const std::vector<std::string>& words);

// Returns 0 once the process runs, or the system's error number when it cannot start
// (on POSIX, 2 = ENOENT for a program not found on PATH).
[[nodiscard]] int StartDetachedProcess(const std::vector<std::string>& commandLine);

} // namespace tavrel::ui
