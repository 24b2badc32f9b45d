// The shared strings of a workbook (xl/sharedStrings.xml): a sheet's text cells hold an
// index into this list instead of their text.
#pragma once

#include "zip_archive.h"

#include <string>
#include <vector>

namespace tavrel {

// Each <si> item's text, in order. Throws FitError when the part is damaged or too large.
[[nodiscard]] std::vector<std::string>
ReadSharedStrings(ZipArchive& archive, const std::string& partName, const std::string& fileName);

} // namespace tavrel
