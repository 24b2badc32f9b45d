// How a file shows itself to be a workbook before any of it is parsed: by the first bytes
// of the container that holds it.
#pragma once

#include <string_view>

namespace tavrel {

// A workbook (.xlsx, .ods) is a ZIP archive; Office keeps a password-protected one inside an
// OLE compound file, as old .xls files were.
inline constexpr std::string_view kZipSignature("PK\x03\x04", 4);
inline constexpr std::string_view kCompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// Whether a file beginning with `firstBytes` is to be read as a workbook; the workbook
// reader refuses a compound file with a message that says what to do.
[[nodiscard]] inline bool LooksLikeWorkbook(std::string_view firstBytes)
{
    return firstBytes.starts_with(kZipSignature) || firstBytes.starts_with(kCompoundFileSignature);
}

} // namespace tavrel
