/*
 * Turns the rows of a text or sheet table into the values, depth spans and row numbers of a
 * profile. ProfileFromTable cuts the table at a declared header row, settles the geometry from the
 * columns given, resolves their names to indices, and then builds the profile in one pass from top
 * to bottom. SliceStack carries the depth reached from row to row, so that pass must show it the
 * excluded rows too. Depths stay in the table's unit until a span is checked, and are then stored
 * in centimetres. Faults found here are thrown as FitError with the place built by TablePlace.
 */
#include "table_profile.h"

#include "column_roles.h"
#include "number_text.h"
#include "run_error.h"
#include "table_cells.h"
#include "table_columns.h"
#include "table_place.h"

#include <algorithm>
#include <set>
#include <span>
#include <utility>

namespace tavrel {

namespace {

// How the table gives each slice's place: nowhere (equal contiguous slices), by both faces,
// by midpoint and thickness, or by thickness alone, stacked from depth 0.
enum class Geometry { None, Faces, Midpoints, Thicknesses };

// Decides by which columns are named, before any depth is read, and refuses half a pair. Faces are
// looked at first: from and to give Faces, depth with thickness gives Midpoints, thickness alone
// gives Thicknesses, and nothing gives None. Later code relies on this when it dereferences the
// columns of its geometry without a test.
Geometry GeometryOf(const TableColumns& named, const TablePlace& place)
{
    const auto needs = [&](const char* given, const char* missing) {
        return FitError(place.At() + ": " + given + " needs " + missing);
    };
    if (named.from || named.to) {
        if (!named.to) {
            throw needs("--from-column", "--to-column");
        }
        if (!named.from) {
            throw needs("--to-column", "--from-column");
        }
        if (named.depth || named.thickness) {
            throw FitError(place.At() + ": " +
                           (named.depth ? "--depth-column" : "--thickness-column") +
                           " cannot be used with --from-column and --to-column");
        }
        return Geometry::Faces;
    }
    if (named.depth) {
        if (!named.thickness) {
            throw needs("--depth-column", "--thickness-column");
        }
        return Geometry::Midpoints;
    }
    return named.thickness ? Geometry::Thicknesses : Geometry::None;
}

// The columns the request names, as 0-based indices; the value column is found later, since
// finding it needs to know which columns the others took.
struct UsedColumns {
    std::optional<std::size_t> value;
    std::optional<std::size_t> from;
    std::optional<std::size_t> to;
    std::optional<std::size_t> depth;
    std::optional<std::size_t> thickness;
    std::optional<std::size_t> exclude;
    std::optional<std::size_t> uncertainty;

    // The columns that make a row count as a slice. The exclude and uncertainty columns are left
    // out, so a row with nothing but an exclusion mark is passed over as blank and takes no place
    // in the profile.
    [[nodiscard]] std::vector<std::size_t> Read() const
    {
        std::vector<std::size_t> read;
        for (const auto& column : {value, from, to, depth, thickness}) {
            if (column) {
                read.push_back(*column);
            }
        }
        return read;
    }
};

// The order of the calls must match the order of the members, since the result is filled by
// position: swapping two would still compile and silently exchange their columns. A name not given
// stays nullopt and is not looked up.
UsedColumns FindNamed(const TableColumns& named, const ColumnLookup& lookup,
                      const TablePlace& place)
{
    const auto find = [&](const std::optional<ColumnName>& name, std::string_view option) {
        return name ? std::optional(lookup.Find(*name, option, place)) : std::nullopt;
    };
    return {find(named.value, "--value-column"),
            find(named.from, "--from-column"),
            find(named.to, "--to-column"),
            find(named.depth, "--depth-column"),
            find(named.thickness, "--thickness-column"),
            find(named.exclude, "--exclude-column"),
            find(named.uncertainty, "--sd-column")};
}

bool AllEmpty(const TableRow& row, const std::vector<std::size_t>& columns)
{
    return std::all_of(columns.begin(), columns.end(),
                       [&](std::size_t column) { return CellText(row, column).empty(); });
}

// Refuses a row number that could have no effect, so that a mistyped one is not ignored. With a
// header the table must have at least one row, which ProfileFromTable's check for filled cells has
// already ensured.
void CheckExcludedRows(const std::vector<std::size_t>& excludeRows, const TextTable& table,
                       bool hasHeader, const TablePlace& place)
{
    for (const std::size_t number : excludeRows) {
        if (hasHeader && number == table.rows.front().number) {
            throw FitError(place.At() + ": --exclude-rows: " + RowText(number) + " is the header");
        }
        if (hasHeader && number < table.rows.front().number) {
            throw FitError(place.At() + ": --exclude-rows: " + RowText(number) +
                           " lies above the header, which is " +
                           RowText(table.rows.front().number));
        }
        const bool held = std::any_of(table.rows.begin(), table.rows.end(),
                                      [&](const TableRow& row) { return row.number == number; });
        if (!held) {
            throw FitError(place.At() + ": --exclude-rows: the table has no " + RowText(number));
        }
    }
}

// The one column, among those no other role took, whose filled cells are all numbers.
std::size_t TheValueColumn(std::span<const TableRow> rows, const UsedColumns& used,
                           const ColumnLookup& lookup, char decimalSeparator,
                           const TablePlace& place)
{
    std::vector<std::size_t> numeric;
    for (std::size_t column = 0; column < lookup.Count(); ++column) {
        if (column == used.from || column == used.to || column == used.depth ||
            column == used.thickness || column == used.exclude || column == used.uncertainty) {
            continue;
        }
        bool filled = false;
        bool numbers = true;
        for (const TableRow& row : rows) {
            const std::string_view cell = CellText(row, column);
            filled = filled || !cell.empty();
            // A decimal comma read with a point still marks a column of numbers, so that it is
            // refused with its cure rather than passed over for another column.
            numbers = numbers && (cell.empty() || LooksLikeNumber(cell, decimalSeparator) ||
                                  LooksLikeNumber(cell, ','));
        }
        // A column of blanks alone would pass the number test, so one filled cell is required too.
        // Single blanks do no harm: 0.31, blank, 0.28 still qualifies when read with a decimal
        // point.
        if (filled && numbers) {
            numeric.push_back(column);
        }
    }
    if (numeric.size() == 1) {
        return numeric.front();
    }
    const std::string ask = "name the column of values with --value-column";
    if (numeric.empty()) {
        throw FitError(place.At() + ": no column holds only numbers; " + ask);
    }
    throw FitError(place.At() + ": columns " + lookup.Listed(numeric) + " hold numbers; " + ask);
}

// Equal slices were asked for only by default, yet columns beside the values are headed as
// depths: fitting them as equal slices would misread the profile without a word.
void RefuseUnchosenDepths(const TableRow& header, std::span<const TableRow> rows,
                          const UsedColumns& used, const ColumnLookup& lookup,
                          char decimalSeparator, const TablePlace& place)
{
    std::vector<std::string> headers;
    std::vector<bool> numeric;
    for (std::size_t column = 0; column < lookup.Count(); ++column) {
        headers.emplace_back(CellText(header, column));
        bool filled = false;
        bool numbers = true;
        for (const TableRow& row : rows) {
            const std::string_view cell = CellText(row, column);
            filled = filled || !cell.empty();
            numbers = numbers && (cell.empty() || LooksLikeNumber(cell, decimalSeparator));
        }
        numeric.push_back(filled && numbers);
    }
    // The face, midpoint and thickness columns need no entry: this runs only when the geometry is
    // None, and then none of them was named.
    std::vector<std::size_t> taken;
    for (const auto& column : {used.value, used.exclude, used.uncertainty}) {
        if (column) {
            taken.push_back(*column);
        }
    }
    const std::vector<std::size_t> depths = DepthLikeColumns(headers, numeric, taken);
    if (depths.empty()) {
        return;
    }
    throw FitError(place.At() + ": " + (depths.size() == 1 ? "column " : "columns ") +
                   lookup.Listed(depths) + (depths.size() == 1 ? " looks" : " look") +
                   " like the slices' depths, but none are chosen: name them with "
                   "--from-column and --to-column, --depth-column and --thickness-column, or "
                   "--thickness-column; or give --slice-length for equal slices");
}

// The slices in the order the rows list them, in the table's depth unit, each checked
// against the one before it.
class SliceStack {
public:
    // Keeps the cells, columns and place by reference, so they must outlive the stack. Rows must
    // be handed over in table order, each to either Take or Skip.
    SliceStack(const CellNumbers& cells, const UsedColumns& used, Geometry geometry, DepthUnit unit,
               const TablePlace& place)
        : cells_(cells), used_(used), geometry_(geometry), unit_(unit), place_(place)
    {
    }

    // The slice of a row whose value is kept.
    SliceSpan Take(const TableRow& row)
    {
        SliceSpan span = SpanOf(row);
        if (previousRow_ != 0) {
            CheckAfter(previous_, previousRow_, span, row.number);
        }
        // Stored after the check, which may have moved the upper face, so that the next row is
        // compared with the span actually returned.
        previous_ = span;
        previousRow_ = row.number;
        return span;
    }

    // A row left out still fills its depth when the slices are stacked by thickness.
    void Skip(const TableRow& row)
    {
        // The depth advances without giving a span: with thicknesses 2, 3 and 4 and the middle row
        // left out, the spans are 0 to 2 and 5 to 9. Faces and midpoints give absolute depths, so
        // there a skipped row changes nothing. A blank thickness adds nothing and is not read.
        if (geometry_ == Geometry::Thicknesses && !CellText(row, *used_.thickness).empty()) {
            reached_ += cells_.Thickness(row, *used_.thickness);
        }
    }

private:
    // Turns one row into its upper and lower face, in the table's unit, and moves reached_ on when
    // stacking. Geometry::None must not get here, since it has no thickness column to dereference;
    // ProfileFromTable calls Take only when there is a geometry.
    SliceSpan SpanOf(const TableRow& row)
    {
        switch (geometry_) {
        case Geometry::Faces: {
            const double from = cells_.Depth(row, *used_.from);
            const double to = cells_.Read(row, *used_.to);
            if (!(to > from)) {
                throw FitError(place_.At(RowText(row.number)) + ": the slice from " + Depth(from) +
                               " to " + Depth(to) + " ends where it begins or above");
            }
            return {from, to};
        }
        case Geometry::Midpoints: {
            const double depth = cells_.Depth(row, *used_.depth);
            // A midpoint of 5 with a thickness of 4 gives the faces 3 and 7; a midpoint of 1 with
            // the same thickness would begin at -1 and is refused.
            const double half = cells_.Thickness(row, *used_.thickness) / 2.0;
            if (depth - half < 0.0) {
                throw FitError(place_.At(RowText(row.number)) + ": the slice from " +
                               Depth(depth - half) + " to " + Depth(depth + half) +
                               " begins above depth 0");
            }
            return {depth - half, depth + half};
        }
        case Geometry::Thicknesses:
        case Geometry::None:
            break;
        }
        const SliceSpan span{reached_, reached_ + cells_.Thickness(row, *used_.thickness)};
        reached_ = span.to;
        return span;
    }

    // Comparing neighbours is enough: an accepted span begins no higher than the end of the one
    // before it, so the order holds for the whole stack. Gaps between slices pass. The span is
    // taken by reference because its upper face may be adjusted.
    void CheckAfter(const SliceSpan& before, std::size_t beforeRow, SliceSpan& span,
                    std::size_t row) const
    {
        const std::string rows = place_.At(RowsText(beforeRow, row)) + ": ";
        if (span.from < before.from) {
            throw FitError(rows + RowText(row) + " lies above " + RowText(beforeRow) +
                           "; list the slices in order of depth");
        }
        // Midpoints and halved thicknesses meet a rounding error apart where the lab meant
        // the slices to touch.
        const double rounding = 1e-9 * before.to;
        // The tolerance is a billionth of the depth reached: after a slice ending at 100, one
        // beginning at 99.99999995 passes and one beginning at 99.9 is refused.
        if (span.from < before.to - rounding) {
            throw FitError(rows + "the slices overlap: " + RowText(beforeRow) + " ends at " +
                           Depth(before.to) + ", " + RowText(row) + " begins at " +
                           Depth(span.from));
        }
        // Closes the small overlap that the tolerance let through, so that the spans handed out
        // never overlap; a span beginning deeper keeps its gap.
        span.from = std::max(span.from, before.to);
    }

    [[nodiscard]] std::string Depth(double depth) const
    {
        return ShortestText(depth) + " " + std::string(DepthUnitName(unit_));
    }

    const CellNumbers& cells_;
    const UsedColumns& used_;
    Geometry geometry_;
    DepthUnit unit_;
    const TablePlace& place_;
    double reached_ = 0.0; // where the next stacked slice begins
    // The slice taken last and its row; row 0 before the first (rows count from 1). A plain
    // pair rather than an optional, whose emptiness gcc cannot follow through the checks.
    SliceSpan previous_;
    std::size_t previousRow_ = 0;
};

// Each column the profile is read from, in the order of the roles.
std::vector<ReadColumn> ColumnsRead(const UsedColumns& used, const TableRow* header)
{
    const std::pair<std::string_view, std::optional<std::size_t>> roles[] = {
        {"value", used.value},    {"from", used.from},           {"to", used.to},
        {"depth", used.depth},    {"thickness", used.thickness}, {"sd", used.uncertainty},
        {"exclude", used.exclude}};
    std::vector<ReadColumn> columns;
    for (const auto& [role, column] : roles) {
        if (column) {
            columns.push_back({.role = role,
                               .position = *column + 1,
                               .header = header != nullptr ? std::string(CellText(*header, *column))
                                                           : std::string()});
        }
    }
    return columns;
}

} // namespace

TextTable FromHeaderRow(const TextTable& table, std::optional<std::size_t> headerRow,
                        const std::string& fileName)
{
    if (!headerRow) {
        return table;
    }
    const TablePlace place{fileName, table.sheet, table.guessedEncoding};
    const std::string option = place.At() + ": --header-row " + std::to_string(*headerRow) + ": ";
    if (table.rows.empty() || *headerRow > table.rows.back().number) {
        throw FitError(option + (table.rows.empty()
                                     ? std::string("the table has no rows")
                                     : "the table ends at " + RowText(table.rows.back().number)));
    }
    // Row numbers may have gaps, so the first row at or past the number is taken and then
    // compared. With rows 1, 2 and 5 and a header row of 3 this finds row 5, which shows that row
    // 3 held nothing. The rows must be in ascending order, and the test above ensures that one is
    // found.
    const auto header = std::find_if(table.rows.begin(), table.rows.end(),
                                     [&](const TableRow& row) { return row.number >= *headerRow; });
    const bool empty =
        header->number != *headerRow ||
        std::all_of(header->cells.begin(), header->cells.end(),
                    [](const std::string& cell) { return WithoutBlanks(cell).empty(); });
    if (empty) {
        // Text leaves blank and comment lines out of its rows; a sheet, its empty rows.
        throw FitError(option + RowText(*headerRow) +
                       (table.sheet.empty() ? " is empty or a comment line" : " is empty") +
                       ": give the row that names the columns");
    }
    // The rows keep their original numbers, so messages and --exclude-rows still count as the file
    // does after the cut.
    TextTable fromHeader{.rows = {header, table.rows.end()},
                         .sheet = table.sheet,
                         .guessedEncoding = table.guessedEncoding};
    return fromHeader;
}

// The result is a divisor: 250 um become 250 / 10000 = 0.025 cm, and 5 mm become 5 / 10 = 0.5 cm.
double UnitsPerCentimetre(DepthUnit unit)
{
    switch (unit) {
    case DepthUnit::Millimetre:
        return 10.0;
    case DepthUnit::Centimetre:
        return 1.0;
    case DepthUnit::Micrometre:
        break;
    }
    return 10000.0;
}

TableProfile ProfileFromTable(const TextTable& table, const TableRequest& request,
                              const std::string& fileName)
{
    // Most tables are read from their first row: those are not copied.
    const std::optional<TextTable> cut =
        request.headerRow ? std::optional(FromHeaderRow(table, request.headerRow, fileName))
                          : std::nullopt;
    const TextTable& fromHeader = cut ? *cut : table;
    const TablePlace place{fileName, fromHeader.sheet, fromHeader.guessedEncoding};
    const char decimalSeparator = request.decimalComma ? ',' : '.';
    // A named header row settles the question whatever request.header says; otherwise an
    // undeclared header stays nullopt and is left to ColumnLookup.
    const std::optional<bool> header = request.headerRow ? std::optional(true) : request.header;
    const ColumnLookup lookup(fromHeader, header, decimalSeparator);
    RefuseNulCells(fromHeader.rows, [&](const TableRow& row, std::size_t column) {
        return place.At(RowText(row.number), lookup.Shown(column));
    });
    const std::span<const TableRow> rows =
        std::span(fromHeader.rows).subspan(lookup.HasHeader() ? 1 : 0);
    // Cells of blanks alone do not count, so a table of bare separators is refused here with a
    // plain message, before the search for a numeric column could blame the columns.
    const bool anyCell = std::any_of(rows.begin(), rows.end(), [](const TableRow& row) {
        return std::any_of(row.cells.begin(), row.cells.end(),
                           [](const std::string& cell) { return !WithoutBlanks(cell).empty(); });
    });
    if (!anyCell) {
        throw FitError(place.At() + ": the table holds no values");
    }

    // The options are checked against each other before their names are looked up, so an
    // incomplete pair is reported even when its one column does not exist.
    const Geometry geometry = GeometryOf(request.columns, place);
    UsedColumns used = FindNamed(request.columns, lookup, place);
    CheckExcludedRows(request.excludeRows, fromHeader, lookup.HasHeader(), place);
    const std::set<std::size_t> excludedRows(request.excludeRows.begin(),
                                             request.excludeRows.end());
    const auto excluded = [&](const TableRow& row) {
        return excludedRows.contains(row.number) ||
               (used.exclude && !CellText(row, *used.exclude).empty());
    };
    // Excluded rows are kept out of the search, so that a row of units or remarks among the values
    // does not stop a column from counting as numeric once that row is excluded.
    if (!used.value) {
        std::vector<TableRow> kept;
        std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept),
                     [&](const TableRow& row) { return !excluded(row); });
        used.value = TheValueColumn(kept, used, lookup, decimalSeparator, place);
    }

    // Comes after the value column is settled, so that it can be listed among the taken ones.
    // Without a header there is no text to judge the columns by.
    if (geometry == Geometry::None && request.refuseUnchosenDepths && lookup.HasHeader()) {
        RefuseUnchosenDepths(fromHeader.rows.front(), rows, used, lookup, decimalSeparator, place);
    }

    const CellNumbers cells(lookup, place, decimalSeparator);
    SliceStack slices(cells, used, geometry, request.depthUnit, place);
    const double divisor = UnitsPerCentimetre(request.depthUnit);
    const std::vector<std::size_t> read = used.Read();
    TableProfile profile;
    FinestDigit digits;
    bool anyExcluded = false;
    for (const TableRow& row : rows) {
        // Blank rows are passed over before anything is counted: unlike excluded rows, they take
        // no place.
        if (AllEmpty(row, read)) {
            continue;
        }
        // Counted before the exclusion, so that a slice left out still takes up its place: with
        // the second of three rows excluded, values has two entries, place holds 0 and 2, and
        // places is 3.
        ++profile.places;
        if (excluded(row)) {
            anyExcluded = true;
            slices.Skip(row);
            continue;
        }
        profile.values.push_back(cells.Read(row, *used.value, &digits));
        profile.rows.push_back(row.number);
        if (used.uncertainty) {
            profile.uncertainties.push_back(cells.Uncertainty(row, *used.uncertainty));
        }
        profile.place.push_back(profile.places - 1);
        if (geometry != Geometry::None) {
            const SliceSpan span = slices.Take(row);
            // The stack stays in the table's unit so that its messages quote depths as the table
            // writes them; only the stored copy is divided.
            const SliceSpan inCm{span.from / divisor, span.to / divisor};
            // A thickness far below the depth it lies at is lost in the sum, or in the
            // conversion: the slice would have no extent at all.
            if (!(inCm.to > inCm.from)) {
                // For example, a thickness of 1e-20 stacked at depth 10 leaves both faces at
                // exactly 10.
                throw FitError(place.At(RowText(row.number)) + ": the slice at " +
                               ShortestText(span.from) + " " +
                               std::string(DepthUnitName(request.depthUnit)) +
                               " is too thin to tell its faces apart");
            }
            profile.slices.push_back(inCm);
        }
    }
    if (profile.values.empty()) {
        throw FitError(place.At() + (anyExcluded ? ": every row with a value is excluded"
                                                 : ": the table holds no values"));
    }
    profile.lastDigitUnit = digits.Unit();
    if (lookup.HasHeader()) {
        profile.headerRow = fromHeader.rows.front().number;
    }
    profile.columns = ColumnsRead(used, lookup.HasHeader() ? &fromHeader.rows.front() : nullptr);
    return profile;
}

} // namespace tavrel
