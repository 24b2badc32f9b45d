// A cell's place as a sheet writes it: "C5" is column 3 (A = 1, Z = 26, AA = 27) of row 5.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

struct CellPlace {
    std::size_t column = 0; // 1-based, at most kMaxWorkbookColumn
    std::size_t row = 0;    // 1-based
};

// The place `reference` names, or nothing when it is no cell reference within the columns
// and rows a sheet can have.
[[nodiscard]] std::optional<CellPlace> ParseCellReference(std::string_view reference);

// A row number as <row r="5"> writes it, or nothing when it is not one.
[[nodiscard]] std::optional<std::size_t> ParseRowNumber(std::string_view digits);

// The reference that names `place` ("C5"), for messages about a cell written without one.
[[nodiscard]] std::string CellName(CellPlace place);

} // namespace tavrel
