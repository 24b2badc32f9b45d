#include "table_layout.h"

#include "delimited_text.h"
#include "fit_state.h"
#include "measured_loading.h"
#include "measured_reader.h"
#include "run_error.h"
#include "table_columns.h"
#include "workbook_sheet.h"

#include <algorithm>

namespace tavrel::workbench {
namespace {

char SeparatorOf(bool decimalComma)
{
    return decimalComma ? ',' : '.';
}

// A text in double quotes, a quote inside doubled: header texts may hold any character, and
// the key must still tell where each ends.
std::string KeyText(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        // A header a"b becomes "a""b", so a quote within a header cannot pass for its end.
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + '"';
}

} // namespace

TableLayout ReadTableLayout(std::string_view bytes, const std::string& name,
                            const TableReading& reading)
{
    // Read as the fit reads it, by the decoder tavrel-fit and the workbench's fit hand the
    // run; a workbook's request keeps its own decimal comma.
    TableBytesRead read = ReadTableBytes(bytes, reading, ReadWorkbookSheet, name);
    TableLayout layout;
    layout.workbook = read.workbook;
    layout.decimalComma = read.decimalComma;
    layout.table = std::move(read.table);
    if (layout.workbook) {
        layout.sheets = WorkbookSheetNames(bytes, name);
    } else {
        layout.delimiter = read.delimiter;
        layout.encoding = reading.text.encoding;
    }
    // The rows above a declared header row are not read: the layout starts at the header.
    layout.headerRow = reading.request.headerRow;
    if (layout.headerRow) {
        layout.table = FromHeaderRow(layout.table, layout.headerRow, name);
    }
    const ColumnLookup lookup(layout.table,
                              layout.headerRow ? std::optional(true) : reading.request.header,
                              SeparatorOf(layout.decimalComma));
    layout.header = lookup.HasHeader();
    layout.columns = lookup.Count();
    if (layout.header) {
        for (std::size_t column = 0; column < layout.columns; ++column) {
            layout.headers.emplace_back(CellText(layout.table.rows.front(), column));
        }
    }
    return layout;
}

TableReading ReadingOfLayout(const TableLayout& layout)
{
    TableReading reading;
    reading.request.header = layout.header;
    reading.request.headerRow = layout.headerRow;
    reading.request.decimalComma = layout.decimalComma;
    if (layout.workbook) {
        reading.sheet = layout.table.sheet;
    } else {
        reading.text = {.delimiter = layout.delimiter,
                        .decimalComma = layout.decimalComma,
                        .encoding = layout.encoding};
    }
    return reading;
}

TableProfile ProfileOfReading(std::string_view bytes, const std::string& name,
                              const TableReading& reading)
{
    // As the run's LoadTable: a text's decimal comma, declared or found, holds for its
    // request; a workbook's request keeps its own.
    TableLayout layout = ReadTableLayout(bytes, name, reading);
    TableRequest request = reading.request;
    request.decimalComma = layout.decimalComma;
    return ProfileFromTable(layout.table, request, name);
}

ColumnName NameOfColumn(const TableLayout& layout, std::size_t column)
{
    // Positions count from 1: column 0 is named "1".
    ColumnName position = std::to_string(column + 1);
    if (!layout.header || column >= layout.headers.size()) {
        return position;
    }
    const ColumnName& text = layout.headers[column];
    // A header of digits would be taken for a position, and an empty one names nothing.
    const bool digits =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Two columns both headed "c" make ColumnNamed return none, which equals no column number, so
    // each gets its position instead. A header "2024" also gives way to its position.
    if (text.empty() || digits || ColumnNamed(layout, text) != column) {
        return position;
    }
    return text;
}

std::optional<std::size_t> ColumnNamed(const TableLayout& layout, const ColumnName& name)
{
    const ColumnLookup lookup(layout.table, layout.header, SeparatorOf(layout.decimalComma));
    try {
        return lookup.Find(name, "column", TablePlace{});
    } catch (const FitError&) {
        return std::nullopt;
    }
}

std::string LayoutKey(const TableLayout& layout)
{
    std::string key = layout.workbook ? "workbook, sheet " + KeyText(layout.table.sheet)
                                      : "text, delimiter " + DelimiterName(layout.delimiter);
    if (!layout.header) {
        return key + ", " + std::to_string(layout.columns) + " columns";
    }
    key += ", header";
    for (const std::string& text : layout.headers) {
        key += ' ' + KeyText(text);
    }
    return key;
}

bool IsPlainProfile(std::string_view bytes, char decimalSeparator)
{
    if (LooksLikeWorkbook(bytes)) {
        return false;
    }
    MeasuredProfileReader reader(decimalSeparator, kMaxMeasuredValues);
    while (!bytes.empty()) {
        // Pieces are at most 65536 bytes and the last is whatever remains: 150000 bytes go in as
        // 65536, 65536 and 18928. The loop ends early once the reader wants no more.
        const std::string_view piece = bytes.substr(0, 1U << 16U);
        bytes.remove_prefix(piece.size());
        if (reader.Take(piece) == NeedOfBytes::None) {
            break;
        }
    }
    reader.Finish();
    // Source bytes that yield no value, such as an empty source, are not a plain profile.
    return !reader.TooManyLines() && !reader.FirstBadLine() && !reader.Values().empty();
}

} // namespace tavrel::workbench
