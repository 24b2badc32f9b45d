// A measured source seen as a table, the way the engine reads it: the delimiter, decimal comma
// and header it finds, the columns and their header texts, a workbook's sheets; and the key
// under which a table of the same layout finds the columns chosen for it before.
#pragma once

#include "measured_form.h"
#include "table_profile.h"
#include "text_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::workbench {

struct TableLayout {
    TextTable table; // the cells as the engine reads them, from the header row on
    std::optional<std::size_t> headerRow; // the header's row when declared; none: the first row
    bool workbook = false;                // read as a workbook (.xlsx, .ods), not delimited text
    std::vector<std::string> sheets; // a workbook's visible sheets in tab order; empty for text
    char delimiter = ',';            // delimited text only: the one used, declared or found
    std::optional<DeclaredEncoding> encoding; // delimited text only: as declared; none: found
    bool decimalComma = false;                // numbers are written 0,81
    bool header = false;                      // the first row names the columns
    std::size_t columns = 0;                  // the widest row's cells
    std::vector<std::string> headers; // one per column, without blanks around; empty: no header
};

// Reads `bytes` as the engine does under `reading`: its declared encoding, delimiter,
// decimal comma, header, header row and sheet, anything left open found from the bytes.
// Throws the engine's FitError (an unclosed quote, a damaged workbook, no such sheet, a
// header row beyond the table or an empty one).
[[nodiscard]] TableLayout ReadTableLayout(std::string_view bytes, const std::string& name,
                                          const TableReading& reading = {});

// The reading that reads `layout` again as it was read, everything it found declared: the
// delimiter, the decimal comma, the header and the sheet; no columns named yet.
[[nodiscard]] TableReading ReadingOfLayout(const TableLayout& layout);

// The profile the engine would fit from `bytes` read by `reading`: the check a chosen mapping
// must pass. Throws the engine's FitError, naming the row and column at fault.
[[nodiscard]] TableProfile ProfileOfReading(std::string_view bytes, const std::string& name,
                                            const TableReading& reading);

// How a request names column `column` (0-based): its header text where that names it alone,
// otherwise its position from 1, as a text of digits always is.
[[nodiscard]] ColumnName NameOfColumn(const TableLayout& layout, std::size_t column);

// The 0-based column `name` names in this layout, found as the engine finds it; none when it
// names no column or several.
[[nodiscard]] std::optional<std::size_t> ColumnNamed(const TableLayout& layout,
                                                     const ColumnName& name);

// Names the layout, the same for every table written the same way: the kind (a workbook with
// its sheets, or text with its delimiter) and the header texts, or the number of columns
// when there is no header. Meant to be read from a table as first opened, all detected.
[[nodiscard]] std::string LayoutKey(const TableLayout& layout);

// Whether `bytes` are a plain profile, one value per line with nothing else, which the
// workbench fits as it is, with no table to map: exactly what the engine's plain reader takes
// with `decimalSeparator`, the one the workbench's fit reads with (FitSeries: a point).
[[nodiscard]] bool IsPlainProfile(std::string_view bytes, char decimalSeparator = '.');

} // namespace tavrel::workbench
