// Measured files named in a list rather than on the command line, for batches larger than
// the system's limit on a command line's length.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::cli {

// The names in a list's bytes. A list holding a NUL byte is NUL-separated and its names are
// taken exactly (as `find -print0` writes them: any name, a line break included); any other
// list has a name per line, a CR before the LF dropped. Empty names are skipped.
[[nodiscard]] std::vector<std::string> NamesInList(std::string_view bytes);

// The bytes of the list `name`, "-" being `standardInput`; nothing when it cannot be read.
// A pipe or a process substitution serves as well as a file.
[[nodiscard]] std::optional<std::string> ReadList(const std::string& name,
                                                  std::istream& standardInput);

} // namespace tavrel::cli
