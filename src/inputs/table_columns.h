// The columns of a table as its user names them: by the text of the header row, matched
// without regard to case or surrounding blanks, or by their 1-based position.
#pragma once

#include "table_place.h"
#include "text_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// Text without the spaces and tabs around it.
[[nodiscard]] std::string_view WithoutBlanks(std::string_view text);

// A cell without its surrounding blanks; a row too short to hold the column reads as empty.
[[nodiscard]] std::string_view CellText(const TableRow& row, std::size_t column);

// Whether a cell could be read as a number at all (one beyond a double's range included).
[[nodiscard]] bool LooksLikeNumber(std::string_view cell, char decimalSeparator);

inline constexpr std::size_t kListedColumns = 10;

class ColumnLookup {
public:
    // `header`: declared, or left to the first row, which is a header when a non-empty cell
    // of it is not a number.
    ColumnLookup(const TextTable& table, std::optional<bool> header, char decimalSeparator);

    [[nodiscard]] bool HasHeader() const { return header_ != nullptr; }
    [[nodiscard]] std::size_t Count() const { return count_; }

    // The 0-based index of the column `name` names; a FitError naming `option` otherwise.
    [[nodiscard]] std::size_t Find(const std::string& name, std::string_view option,
                                   const TablePlace& place) const;

    // How a message shows a column: `column "depth"` under a header, else `column 3`.
    [[nodiscard]] std::string Shown(std::size_t column) const;
    // How a message lists columns: `"depth", "Cl"` under a header, else `1, 2`; of more
    // than kListedColumns, the first ones and how many more, so that a table of thousands of
    // columns still gets a message of one modest line.
    [[nodiscard]] std::string Listed(const std::vector<std::size_t>& columns) const;

private:
    const TableRow* header_ = nullptr;
    std::size_t count_ = 0; // the widest row's cells
};

} // namespace tavrel
