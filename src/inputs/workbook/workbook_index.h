// Where a workbook keeps its sheets: their names in workbook order from xl/workbook.xml (and
// whether each is hidden), and
// the parts that hold them and the shared strings from xl/_rels/workbook.xml.rels.
#pragma once

#include "zip_archive.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrel {

struct SheetEntry {
    std::string name;
    std::string partName; // "xl/worksheets/sheet1.xml"
    bool hidden = false;  // state="hidden" or "veryHidden": not among the tabs
};

struct WorkbookIndex {
    std::vector<SheetEntry> sheets;           // in workbook order, never empty
    std::optional<std::string> sharedStrings; // the shared strings' part, where there is one
};

// Throws the corrupt-workbook FitError when xl/workbook.xml is missing or lists no sheet,
// or a sheet's relationship is missing.
[[nodiscard]] WorkbookIndex ReadWorkbookIndex(ZipArchive& archive, const std::string& fileName);

} // namespace tavrel
