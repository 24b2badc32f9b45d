// Where in a table a message points, written the same way by every message about tables:
// "data.csv", sheet "Cl", row 7, column "depth"; "data.csv" (read as Windows-1252), row 7.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrel {

struct TablePlace {
    std::string fileName;
    std::string sheet;           // empty for text
    std::string guessedEncoding; // TextTable::guessedEncoding

    // The file and sheet, then `rows` and `column` where given: each left out when empty.
    [[nodiscard]] std::string At(std::string_view rows = {}, std::string_view column = {}) const;
};

[[nodiscard]] std::string RowText(std::size_t row);                        // "row 7"
[[nodiscard]] std::string RowsText(std::size_t first, std::size_t second); // "rows 3 and 4"

} // namespace tavrel
