/*
 * Turns a table's cells into numbers, or throws an error that names the place of the cell it
 * refuses. Depth, Thickness and Uncertainty all go through Read, which trims the cell, parses it
 * with ReadNumber and turns a bad status into an exception; each then adds its own range check.
 * RefuseNulCells works on the raw rows and has to come before the reads, because ReadNumber stops
 * at a NUL without reporting it.
 */
#include "table_cells.h"

#include "number_text.h"
#include "quoted_bytes.h"
#include "run_error.h"

#include <algorithm>

namespace tavrel {

void RefuseNulCells(const std::vector<TableRow>& rows,
                    const std::function<std::string(const TableRow&, std::size_t)>& place)
{
    for (const TableRow& row : rows) {
        for (std::size_t column = 0; column < row.cells.size(); ++column) {
            if (row.cells[column].find('\0') != std::string::npos) {
                throw FitError(place(row, column) +
                               ": the cell holds a NUL byte: remove it, or name the file's "
                               "encoding with --encoding");
            }
        }
    }
}

std::string CellNumbers::Message(const TableRow& row, std::size_t column,
                                 const std::string& what) const
{
    // The lookup and the place are held by reference, so both must outlive this object.
    return place_.At(RowText(row.number), columns_.Shown(column)) + ": " + what;
}

namespace {

// Whether `cell` reads as a number once every point is taken out: 3.800 and 1.234,5 do.
bool NumberWithPoints(const std::string& cell)
{
    std::string withoutPoints = cell;
    std::erase(withoutPoints, '.');
    // The size comparison tells whether there was a point at all. "1.234,5" becomes "1234,5" and
    // counts; "a.b" does not and is left to the ordinary refusal in Read.
    return withoutPoints.size() < cell.size() &&
           ReadNumber(withoutPoints, ',').status != ReadStatus::Invalid;
}

} // namespace

double CellNumbers::Read(const TableRow& row, std::size_t column, FinestDigit* digits) const
{
    // A blank or absent cell becomes empty text, which the grammar rejects, so it ends as "is not
    // a number".
    const std::string cell(CellText(row, column));
    // The number text takes a point even where the separator is a comma, which would read the
    // thousands grouping of German exports (3.800 micrometres) as a decimal point.
    if (decimalSeparator_ == ',' && NumberWithPoints(cell)) {
        throw DecimalMarkError(
            Message(row, column,
                    QuotedBytes(cell) +
                        " holds a point, which looks like thousands grouping: remove the grouping"),
            DecimalMarkError::Cure::DropDecimalComma);
    }
    const ReadResult read = ReadNumber(cell, decimalSeparator_);
    switch (read.status) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::Overflow:
        throw FitError(Message(row, column, QuotedBytes(cell) + " is out of range"));
    case ReadStatus::Invalid:
        // Reading again with a comma separates "0,498", which the other setting would cure, from
        // "1,234,5", where only the first comma is replaced and the text stays invalid.
        if (decimalSeparator_ == '.' && cell.find(',') != std::string::npos &&
            ReadNumber(cell, ',').status != ReadStatus::Invalid) {
            throw DecimalMarkError(Message(row, column, QuotedBytes(cell) + " is not a number"),
                                   DecimalMarkError::Cure::GiveDecimalComma);
        }
        throw FitError(Message(row, column, QuotedBytes(cell) + " is not a number"));
    }
    // Reached only after a successful read, so a refused cell leaves `digits` untouched.
    if (digits != nullptr) {
        digits->Take(read.lastDigitPlace);
    }
    return read.value;
}

double CellNumbers::Depth(const TableRow& row, std::size_t column) const
{
    const double depth = Read(row, column);
    // "-0" passes, since negative zero is not below zero.
    if (depth < 0.0) {
        throw FitError(
            Message(row, column, QuotedBytes(CellText(row, column)) + " is a negative depth"));
    }
    return depth;
}

double CellNumbers::Thickness(const TableRow& row, std::size_t column) const
{
    const double thickness = Read(row, column);
    // A positive number too small for a double, such as "1e-400", reads as zero and is refused
    // here too.
    if (!(thickness > 0.0)) {
        throw FitError(Message(row, column,
                               QuotedBytes(CellText(row, column)) + " is not a thickness above 0"));
    }
    return thickness;
}

double CellNumbers::Uncertainty(const TableRow& row, std::size_t column) const
{
    // Checked before Read so that a blank cell is reported as a missing uncertainty, not as a
    // malformed number.
    if (CellText(row, column).empty()) {
        throw FitError(Message(row, column, "the value has no uncertainty"));
    }
    const double uncertainty = Read(row, column);
    if (!(uncertainty > 0.0)) {
        throw FitError(Message(
            row, column, QuotedBytes(CellText(row, column)) + " is not an uncertainty above 0"));
    }
    return uncertainty;
}

} // namespace tavrel
