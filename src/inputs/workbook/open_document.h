// An OpenDocument spreadsheet (.ods), the other ZIP of XML parts a lab's sheet comes in:
// content.xml holds every sheet (<table:table>) with its rows and cells in order, a run of
// equal rows or cells written once with its repeat count; the tables' styles say which are
// hidden.
#pragma once

#include "sheet_tabs.h"
#include "text_table.h"
#include "zip_archive.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavrel {

// Whether the archive is an OpenDocument spreadsheet: its mimetype entry says so, or it has
// no mimetype entry but a content.xml and no Excel workbook part.
[[nodiscard]] bool IsOpenDocumentSpreadsheet(ZipArchive& archive);

// Throws FitError when the manifest says the parts are encrypted: the file has a password.
void RefusePasswordProtected(ZipArchive& archive, const std::string& fileName);

// The sheets in tab order, each hidden or not. Throws FitError when content.xml is missing,
// damaged or holds no sheet.
[[nodiscard]] std::vector<SheetTab> ReadOpenDocumentTabs(ZipArchive& archive,
                                                         const std::string& fileName);

// The cells of the sheet named `sheet` (hidden or not), or of the first visible one, as a
// table: each value at its column, each row under the sheet's own row number, repeats
// counted. Numbers stand as stored (office:value), not as displayed. Throws FitError as the
// Excel reader does: no such sheet, only hidden ones, a formula without its stored result,
// more rows, cells or text than a table may hold.
[[nodiscard]] TextTable ReadOpenDocumentSheet(ZipArchive& archive,
                                              const std::optional<std::string>& sheet,
                                              const std::string& fileName);

} // namespace tavrel
