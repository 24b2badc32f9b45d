// From a lab's table to a measured profile: which column holds the values, where each slice
// lay, which rows to leave out. Every refusal names the file, the row (and the sheet) and the
// column, so that the user knows which cell to look at.
#pragma once

#include "enum_names.h"
#include "slice_span.h"
#include "text_table.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// The units a lab writes depths in; a profile's spans are held in centimetres.
enum class DepthUnit { Millimetre, Centimetre, Micrometre };
inline constexpr std::array<std::string_view, 3> kDepthUnitNames = {"mm", "cm", "um"};

[[nodiscard]] constexpr std::string_view DepthUnitName(DepthUnit unit)
{
    return kDepthUnitNames.at(static_cast<std::size_t>(unit));
}

[[nodiscard]] constexpr std::optional<DepthUnit> DepthUnitNamed(std::string_view name)
{
    return EnumeratorNamed<DepthUnit>(kDepthUnitNames, name);
}

// A column named by its header text or by its 1-based position ("3").
using ColumnName = std::string;

// What a depth in `unit` is divided by to give centimetres.
[[nodiscard]] double UnitsPerCentimetre(DepthUnit unit);

struct TableColumns {
    std::optional<ColumnName> value; // required when the table has several numeric columns
    std::optional<ColumnName> from;  // with `to`: the depths of each slice's two faces
    std::optional<ColumnName> to;
    std::optional<ColumnName> depth;       // with `thickness`: each slice's midpoint
    std::optional<ColumnName> thickness;   // alone: contiguous slices from depth 0
    std::optional<ColumnName> exclude;     // a non-empty cell leaves its row out
    std::optional<ColumnName> uncertainty; // each value's standard uncertainty, in its unit
};

struct TableRequest {
    TableColumns columns;
    std::vector<std::size_t> excludeRows; // row numbers as TableRow::number gives them
    DepthUnit depthUnit = DepthUnit::Millimetre;
    std::optional<bool> header; // declared; otherwise found from the first row
    // The row that heads the columns, as TableRow::number gives it: the rows above it (a
    // title, a date, units) are not read at all. Implies a header.
    std::optional<std::size_t> headerRow;
    bool decimalComma = false; // numbers are written with a decimal comma
    // Refuse equal slices while numeric columns beside the values are headed as depths: a
    // front end sets it unless its user asked for equal slices outright.
    bool refuseUnchosenDepths = false;
};

// A column the profile was read from: its role ("value", "from", "to", "depth",
// "thickness", "sd", "exclude"), its 1-based position and its header text (empty without a
// header, or under an empty header cell).
struct ReadColumn {
    std::string_view role;
    std::size_t position = 0;
    std::string header;
};

struct TableProfile {
    std::vector<double> values;        // in the table's own unit, row order, excluded rows left out
    std::vector<std::size_t> rows;     // the row number of each value
    std::vector<double> uncertainties; // beside each value, when the uncertainty column is given
    SliceSpans slices;                 // in cm from depth 0; empty: equal contiguous slices
    // Without depths, each value's place among the table's slices, excluded ones counted:
    // a slice left out keeps the later ones where they were.
    std::vector<std::size_t> place;
    std::size_t places = 0;
    double lastDigitUnit = 1.0;           // the unit of the values' finest last digit
    std::optional<std::size_t> headerRow; // the header's row number; none: the table has none
    std::vector<ReadColumn> columns;      // in the order of the roles above
};

// The table from its header row on: the rows above it dropped, or the whole table when it
// declares none. Throws FitError, naming the file and sheet, for a header row beyond the
// table's last row or one that is empty (in text, also a comment line).
[[nodiscard]] TextTable FromHeaderRow(const TextTable& table, std::optional<std::size_t> headerRow,
                                      const std::string& fileName);

// Where a table's values were read: its sheet (empty for text), header row and columns, as a
// front end shows them beside the result.
struct TableOrigin {
    std::string sheet;
    std::optional<std::size_t> headerRow;
    std::vector<ReadColumn> columns;
};

// Throws FitError with the file, row, sheet and column of the first fault.
[[nodiscard]] TableProfile ProfileFromTable(const TextTable& table, const TableRequest& request,
                                            const std::string& fileName);

} // namespace tavrel
