// Reading a table's cells as numbers, each refusal naming the cell: the file, the sheet, the
// row and the column.
#pragma once

#include "finest_digit.h"
#include "run_error.h"
#include "table_columns.h"
#include "table_place.h"
#include "text_table.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tavrel {

// A cell refused for the way it writes its decimal mark. The cure is the front end's own
// setting for the decimal comma, so the front end words it; what() alone names the cell.
class DecimalMarkError : public FitError {
public:
    enum class Cure {
        GiveDecimalComma, // "0,498" read with a decimal point
        DropDecimalComma, // "3.800" read with a decimal comma, unless it groups thousands
    };
    DecimalMarkError(const std::string& message, Cure cure) : FitError(message), cure_(cure) {}
    [[nodiscard]] Cure WhichCure() const { return cure_; }

private:
    Cure cure_;
};

// Refuses the first cell, in file order, that holds a NUL: numbers, option values and file
// names all end at one, so the rest of the cell would be dropped unseen. `place` names a cell
// as the caller's messages do: "\"t.csv\", row 3, column \"Cl\"".
void RefuseNulCells(const std::vector<TableRow>& rows,
                    const std::function<std::string(const TableRow&, std::size_t)>& place);

class CellNumbers {
public:
    CellNumbers(const ColumnLookup& columns, const TablePlace& place, char decimalSeparator)
        : columns_(columns), place_(place), decimalSeparator_(decimalSeparator)
    {
    }

    // The cell's number; its last digit's place goes to `digits` when given. With a decimal
    // comma a point is refused (DecimalMarkError), since "3.800" would read as 3.8.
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
