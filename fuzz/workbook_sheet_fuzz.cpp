// Any bytes as a workbook, with a sheet asked for or not: the reader gives a table within the
// limits a table keeps, or exactly one FitError naming the file, never a crash, another
// exception or a hang, whatever the archive's headers claim and its XML holds.
//
// Input: one selector byte (odd: the sheet "Profile" asked for by name), then the file's bytes.
#include "fuzz_check.h"
#include "run_error.h"
#include "text_table.h"
#include "workbook_sheet.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

using tavrel::fuzz::Require;

const std::string kFileName = "workbook.xlsx";

void CheckTable(const tavrel::TextTable& table)
{
    Require(table.rows.size() <= tavrel::kMaxTableRows, "no more rows than a table may hold");
    std::size_t cells = 0;
    for (const tavrel::TableRow& row : table.rows) {
        Require(row.number >= 1, "rows numbered from 1, as a sheet numbers them");
        cells += row.cells.size();
        bool filled = false;
        for (const std::string& cell : row.cells) {
            filled = filled || !cell.empty();
        }
        Require(filled, "a row the table keeps holds a value");
    }
    Require(cells <= tavrel::kMaxTableCells, "no more cells than a table may hold");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::optional<std::string> sheet =
        data[0] % 2 == 1 ? std::optional<std::string>("Profile") : std::nullopt;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        CheckTable(tavrel::ReadWorkbookSheet(bytes, sheet, kFileName));
    } catch (const tavrel::FitError& error) {
        const std::string_view message = error.what();
        Require(message.starts_with("\"" + kFileName + "\""),
                "a refusal begins with the workbook's name", message);
    } catch (const std::exception& error) {
        Require(false, "a workbook throws nothing but FitError", error.what());
    }
    return 0;
}
