// The command's name, as its usage, its version line and every message it prints say it.
#pragma once

namespace tavrel::cli {

inline constexpr const char* kProgramName = "tavrel-fit";

} // namespace tavrel::cli
