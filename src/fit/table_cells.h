// Reading a table's cells as numbers, each refusal naming the cell: the file, the sheet, the
// row and the column.
#pragma once

#include "finest_digit.h"
#include "table_columns.h"
#include "table_place.h"
#include "text_table.h"

#include <cstddef>
#include <string>

namespace tavrel {

class CellNumbers {
public:
    CellNumbers(const ColumnLookup& columns, const TablePlace& place, char decimalSeparator)
        : columns_(columns), place_(place), decimalSeparator_(decimalSeparator)
    {
    }

    // The cell's number; its last digit's place goes to `digits` when given.
    [[nodiscard]] double Read(const TableRow& row, std::size_t column,
                              FinestDigit* digits = nullptr) const;

    // A depth: at least 0.
    [[nodiscard]] double Depth(const TableRow& row, std::size_t column) const;
    // A thickness: above 0.
    [[nodiscard]] double Thickness(const TableRow& row, std::size_t column) const;
    // A standard uncertainty: present and above 0, since a fit weighs each value by its
    // inverse square.
    [[nodiscard]] double Uncertainty(const TableRow& row, std::size_t column) const;

    // `place: what` for the cell.
    [[nodiscard]] std::string Message(const TableRow& row, std::size_t column,
                                      const std::string& what) const;

private:
    const ColumnLookup& columns_;
    const TablePlace& place_;
    char decimalSeparator_;
};

} // namespace tavrel
