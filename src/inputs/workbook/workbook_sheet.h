// A sheet of a workbook, Excel's (.xlsx) or OpenDocument's (.ods), as a table of text cells,
// the form the engine reads a measured table in. An Excel workbook lists its sheets in
// xl/workbook.xml, keeps each in a part of its own and the text of its text cells in
// xl/sharedStrings.xml; an OpenDocument spreadsheet keeps every sheet in content.xml.
#pragma once

#include "sheet_tabs.h"
#include "text_table.h"
#include "workbook_limits.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// The sheet named `sheet` (exactly, hidden or not), or the first visible one in tab order.
// Numbers stand as the sheet stores them ("0.513", "1.5E-3"), whatever it displays, text as
// written, booleans as TRUE and FALSE, a formula as its stored result and an error as its
// text ("#DIV/0!"). Throws FitError, beginning with `fileName` quoted, when the file is no
// workbook, is encrypted, damaged or beyond the limits, has no such sheet or only hidden
// ones, or holds a formula without a stored result; memory running short while reading ends
// in a FitError naming the file too.
[[nodiscard]] TextTable ReadWorkbookSheet(std::string_view bytes,
                                          const std::optional<std::string>& sheet,
                                          const std::string& fileName);

// The names of the workbook's visible sheets in tab order, left to right, for a front end
// that lets the user choose one. Throws as ReadWorkbookSheet does.
[[nodiscard]] std::vector<std::string> WorkbookSheetNames(std::string_view bytes,
                                                          const std::string& fileName);

// Every sheet in tab order, hidden ones too, each with whether it is hidden.
[[nodiscard]] std::vector<SheetTab> WorkbookSheetTabs(std::string_view bytes,
                                                      const std::string& fileName);

} // namespace tavrel
