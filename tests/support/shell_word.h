// What a POSIX shell with $'…' quoting (bash, zsh, ksh) reads from one word made of '…',
// \' and $'…' parts: the check that a name shown escaped gives back its exact bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrel::testing {

// The bytes the word stands for; none when it holds anything but those three kinds of part
// or an escape that $'…' does not know.
[[nodiscard]] std::optional<std::string> ShellWordBytes(std::string_view word);

} // namespace tavrel::testing
