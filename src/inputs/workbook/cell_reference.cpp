/*
 * Turns references such as "C5" into 1-based column and row numbers and back, the letters counting
 * in base 26 without a zero digit. ParseCellReference leaves all after the leading capitals to
 * ParseRowNumber, so a lower-case letter, sign or space there yields nothing.
 */
#include "cell_reference.h"

#include "workbook_limits.h"

#include <algorithm>

namespace tavrel {

std::optional<std::size_t> ParseRowNumber(std::string_view digits)
{
    // More digits than the last row has cannot name a row.
    if (digits.empty() || digits.size() > 7) {
        return std::nullopt;
    }
    std::size_t row = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        row = row * 10 + static_cast<std::size_t>(digit - '0');
    }
    if (row == 0 || row > kMaxWorkbookRow) {
        return std::nullopt;
    }
    return row;
}

std::optional<CellPlace> ParseCellReference(std::string_view reference)
{
    std::size_t letters = 0;
    std::size_t column = 0;
    // "AB" gives 1 * 26 + 2 = 28; a fourth letter ends the loop, which keeps the sum small.
    while (letters < reference.size() && reference[letters] >= 'A' && reference[letters] <= 'Z') {
        column = column * 26 + static_cast<std::size_t>(reference[letters] - 'A' + 1);
        ++letters;
        if (letters > 3) {
            return std::nullopt;
        }
    }
    const std::optional<std::size_t> row = ParseRowNumber(reference.substr(letters));
    if (letters == 0 || column > kMaxWorkbookColumn || !row) {
        return std::nullopt;
    }
    return CellPlace{column, *row};
}

std::string CellName(CellPlace place)
{
    std::string letters;
    // Taking 1 off first makes up for the missing zero: 28 gives B, then 27 / 26 = 1 gives A.
    for (std::size_t column = place.column; column > 0; column = (column - 1) / 26) {
        letters += static_cast<char>('A' + (column - 1) % 26);
    }
    std::reverse(letters.begin(), letters.end());
    return letters + std::to_string(place.row);
}

} // namespace tavrel
