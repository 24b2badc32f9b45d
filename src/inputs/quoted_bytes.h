// Bytes from a file quoted in a message: a cell may hold a NUL, a line break, an escape
// sequence or bytes that are not UTF-8 (UTF-16 text read as bytes), and a message must stay
// one whole, printable line of modest length all the same.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrel {

// Of a longer text, this many bytes are quoted, and "..." after them.
inline constexpr std::size_t kQuotedBytesLength = 100;

// A byte as the escapes of C and of the shell's $'…' write it: the named ones by letter
// (\a, \b, \t, \n, \v, \f, \r), the rest as three octal digits (\000, \377).
[[nodiscard]] std::string EscapedByte(unsigned char byte);

// `bytes` in double quotes: printable UTF-8 as it stands, every other byte as a C escape
// (EscapedByte), at most kQuotedBytesLength bytes of it.
[[nodiscard]] std::string QuotedBytes(std::string_view bytes);

} // namespace tavrel
