#include "table_cells.h"

#include "fit_error.h"
#include "number_text.h"

namespace tavrel {

std::string CellNumbers::Message(const TableRow& row, std::size_t column,
                                 const std::string& what) const
{
    return place_.At(RowText(row.number), columns_.Shown(column)) + ": " + what;
}

double CellNumbers::Read(const TableRow& row, std::size_t column, FinestDigit* digits) const
{
    const std::string cell(CellText(row, column));
    const ReadResult read = ReadNumber(cell, decimalSeparator_);
    switch (read.status) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::Overflow:
        throw FitError(Message(row, column, Quoted(cell) + " is out of range"));
    case ReadStatus::Invalid:
        throw FitError(Message(row, column, Quoted(cell) + " is not a number"));
    }
    if (digits != nullptr) {
        digits->Take(read.lastDigitPlace);
    }
    return read.value;
}

double CellNumbers::Depth(const TableRow& row, std::size_t column) const
{
    const double depth = Read(row, column);
    if (depth < 0.0) {
        throw FitError(Message(
            row, column, Quoted(std::string(CellText(row, column))) + " is a negative depth"));
    }
    return depth;
}

double CellNumbers::Thickness(const TableRow& row, std::size_t column) const
{
    const double thickness = Read(row, column);
    if (!(thickness > 0.0)) {
        throw FitError(
            Message(row, column,
                    Quoted(std::string(CellText(row, column))) + " is not a thickness above 0"));
    }
    return thickness;
}

double CellNumbers::Uncertainty(const TableRow& row, std::size_t column) const
{
    if (CellText(row, column).empty()) {
        throw FitError(Message(row, column, "the value has no uncertainty"));
    }
    const double uncertainty = Read(row, column);
    if (!(uncertainty > 0.0)) {
        throw FitError(
            Message(row, column,
                    Quoted(std::string(CellText(row, column))) + " is not an uncertainty above 0"));
    }
    return uncertainty;
}

} // namespace tavrel
