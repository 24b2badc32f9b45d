#include "column_guess.h"

#include "column_roles.h"
#include "table_columns.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tavrel::workbench {
namespace {

// Whether the column's filled cells below the header are all numbers, and one at least is.
bool HoldsNumbers(const TableLayout& layout, std::size_t column)
{
    const char separator = layout.decimalComma ? ',' : '.';
    bool filled = false;
    for (std::size_t row = layout.header ? 1 : 0; row < layout.table.rows.size(); ++row) {
        const std::string_view cell = CellText(layout.table.rows[row], column);
        if (!cell.empty() && !LooksLikeNumber(cell, separator)) {
            return false;
        }
        filled = filled || !cell.empty();
    }
    return filled;
}

} // namespace

std::vector<bool> NumericColumns(const TableLayout& layout)
{
    std::vector<bool> numeric(layout.columns);
    for (std::size_t column = 0; column < layout.columns; ++column) {
        numeric[column] = HoldsNumbers(layout, column);
    }
    return numeric;
}

TableReading GuessedReading(const TableLayout& layout)
{
    const ColumnGuess guessed = GuessColumns(layout.headers, NumericColumns(layout));

    TableReading reading = ReadingOfLayout(layout);
    const auto name = [&layout](const std::optional<std::size_t>& column) {
        return column ? std::optional(NameOfColumn(layout, *column)) : std::nullopt;
    };
    reading.request.columns = {.value = name(guessed.value),
                               .from = name(guessed.from),
                               .to = name(guessed.to),
                               .depth = name(guessed.depth),
                               .thickness = name(guessed.thickness),
                               .exclude = name(guessed.exclude),
                               .uncertainty = name(guessed.uncertainty)};
    if (guessed.depthUnit) {
        reading.request.depthUnit = *guessed.depthUnit;
    }
    return reading;
}

} // namespace tavrel::workbench
