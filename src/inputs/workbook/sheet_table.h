// One worksheet's cells as a table: each value at the column its reference names, the
// empty cells before it as empty strings, each row under the sheet's own row number.
#pragma once

#include "shared_strings.h"
#include "text_table.h"
#include "workbook_index.h"
#include "zip_archive.h"

#include <string>
#include <vector>

namespace tavrel {

// Throws FitError when the sheet is damaged (a row or a cell written twice among them), holds
// a formula without its stored result, or holds more than kMaxTableRows rows with a value,
// more than kMaxTableCells cells or more than kMaxWorkbookCellTextBytes of text.
[[nodiscard]] TextTable ReadSheetTable(ZipArchive& archive, const SheetEntry& sheet,
                                       const SharedStrings& sharedStrings,
                                       const std::string& fileName);

} // namespace tavrel
