// How a project file holds a specimen's bytes: as JSON text when they are UTF-8, which keeps
// a CSV readable and diffable in the project, and as Base64 otherwise (a workbook).
#pragma once

#include "base64_text.h"

#include <string_view>

namespace tavrel::workbench {

// Whether `bytes` are well-formed UTF-8 (RFC 3629: no overlong forms, no surrogates), which a
// JSON string can hold byte for byte.
[[nodiscard]] bool IsUtf8(std::string_view bytes);

} // namespace tavrel::workbench
