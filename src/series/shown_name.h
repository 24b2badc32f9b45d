// How a file name, or a message that quotes one or a line of a file, is shown where its raw
// bytes could break the output or speak to the terminal: a name with a line break would add
// a forged result line, an escape sequence would restyle the terminal, bytes that are not
// UTF-8 make a plot no XML reader accepts. Ordinary names and messages are shown unchanged.
#pragma once

#include <string>
#include <string_view>

namespace tavrel::cli {

// Valid UTF-8: no overlong forms, no encoded surrogates, nothing beyond U+10FFFF.
[[nodiscard]] bool IsUtf8(std::string_view text);

// A name shown as it stands: valid UTF-8 without control characters (C0, DEL, C1), U+FFFE or
// U+FFFF, and not beginning with ' or $' as an escaped name does.
[[nodiscard]] bool IsCleanName(std::string_view name);

// A clean name unchanged; any other in the shell-escape quoting of coreutils' `ls`: '…' with
// each byte that is not a clean character as $'\n', $'\t', $'\033', $'\377', and ' as \'.
// A shell reads it back as the exact bytes of the name; it holds only clean characters.
[[nodiscard]] std::string ShownName(std::string_view name);

// A message for the terminal: control characters and bytes that are not UTF-8 shown as C
// escapes (\n, \t, \033, \377), everything else unchanged.
[[nodiscard]] std::string TerminalText(std::string_view text);

// The bytes as lowercase hexadecimal, two digits each.
[[nodiscard]] std::string HexBytes(std::string_view bytes);

} // namespace tavrel::cli
