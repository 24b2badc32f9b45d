// A Windows program receives one command line, not a list of words, and splits it itself
// (CommandLineToArgvW and the C runtime agree on the rules). Starting a program with words
// therefore means quoting them so that its split gives them back unchanged.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavrel {

// The words (UTF-8) joined into one UTF-16 command line; nothing when a word is not valid
// UTF-8 or holds a NUL.
[[nodiscard]] std::optional<std::wstring> QuotedCommandLine(const std::vector<std::string>& words);

} // namespace tavrel
