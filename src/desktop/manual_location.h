// Where the manual button finds manual.pdf: the current folder first, as always; then the
// manual installed with the program, so that a window started from the desktop menu (whose
// current folder is the user's home) still opens it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tavrel::ui {

// The places looked at, in order: "manual.pdf" relative to the current folder; beside the
// executable (a build tree or an unpacked zip); ../share/doc/tavrel/ next to the
// executable's folder (an installed package, /usr/bin -> /usr/share/doc/tavrel).
[[nodiscard]] std::vector<std::filesystem::path>
ManualCandidates(const std::filesystem::path& programFolder);

// The first candidate that is a file, exactly as listed (the current folder's one stays
// the relative "manual.pdf"). Throws std::runtime_error naming every place looked at, as
// full paths, when there is none.
[[nodiscard]] std::filesystem::path FindManual(const std::filesystem::path& programFolder);

} // namespace tavrel::ui
