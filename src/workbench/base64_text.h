// Bytes as Base64 text (RFC 4648, section 4: the standard alphabet, '=' padding, no line
// breaks), the form a project file keeps a binary source in, such as a workbook.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrel::workbench {

[[nodiscard]] std::string Base64Text(std::string_view bytes);

// The bytes `text` encodes; none when it is not canonical Base64: a length that is not a
// multiple of four, a character outside the alphabet, padding anywhere but at the end, or
// padded-out bits that are not zero (each string of bytes has exactly one encoding).
[[nodiscard]] std::optional<std::string> BytesOfBase64(std::string_view text);

} // namespace tavrel::workbench
