// A sheet of an Excel workbook (.xlsx) as a table of text cells, the form the engine reads
// a measured table in: xl/workbook.xml gives the sheets in order and their parts, the sheet
// gives its cells, and xl/sharedStrings.xml the text of its text cells.
#pragma once

#include "text_table.h"
#include "workbook_limits.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// The sheet named `sheet` (exactly), or the first in workbook order. Numbers stand as the
// sheet stores them ("0.513", "1.5E-3"), text as written, booleans as TRUE and FALSE, a
// formula as its cached result and an error as its text ("#DIV/0!"). Throws FitError,
// beginning with `fileName` quoted, when the file is no workbook, is encrypted, damaged or
// beyond the limits, has no such sheet, or holds a formula without a cached result; memory
// running short while reading ends in a FitError naming the file too.
[[nodiscard]] TextTable ReadWorkbookSheet(std::string_view bytes,
                                          const std::optional<std::string>& sheet,
                                          const std::string& fileName);

// The names of the workbook's sheets in workbook order, as on their tabs from left to right,
// for a front end that lets the user choose one. Throws as ReadWorkbookSheet does.
[[nodiscard]] std::vector<std::string> WorkbookSheetNames(std::string_view bytes,
                                                          const std::string& fileName);

} // namespace tavrel
