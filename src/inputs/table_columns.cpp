/*
 * Finds the columns a user names and words them for messages. The ColumnLookup constructor settles
 * the column count and whether the first row is a header; Find, Shown and Listed then depend on
 * both. Cell text is trimmed through CellText wherever it is compared or shown, so blanks around a
 * header never matter.
 */
#include "table_columns.h"

#include "ascii_case.h"

#include "number_text.h"
#include "quoted_bytes.h"
#include "run_error.h"

#include <algorithm>
#include <charconv>

namespace tavrel {

// The result is a view into `text` and lasts only as long as the characters behind it.
std::string_view WithoutBlanks(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view CellText(const TableRow& row, std::size_t column)
{
    return column < row.cells.size() ? WithoutBlanks(row.cells[column]) : std::string_view{};
}

bool LooksLikeNumber(std::string_view cell, char decimalSeparator)
{
    return ReadNumber(cell, decimalSeparator).status != ReadStatus::Invalid;
}

namespace {

// One text cell is enough: "depth", "5" makes a header, while a row of numbers and empty cells
// does not.
bool StartsWithText(const TableRow& row, char decimalSeparator)
{
    for (std::size_t column = 0; column < row.cells.size(); ++column) {
        const std::string_view cell = CellText(row, column);
        if (!cell.empty() && !LooksLikeNumber(cell, decimalSeparator)) {
            return true;
        }
    }
    return false;
}

// False for empty text and for "+3" or "1.5", which Find therefore looks up as header names.
bool AllDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

ColumnLookup::ColumnLookup(const TextTable& table, std::optional<bool> header,
                           char decimalSeparator)
{
    // Rows may differ in length. The widest one counts, so a position can lie beyond the last
    // header cell.
    for (const TableRow& row : table.rows) {
        count_ = std::max(count_, row.cells.size());
    }
    if (!table.rows.empty() &&
        header.value_or(StartsWithText(table.rows.front(), decimalSeparator))) {
        // Points into the caller's table, which must outlive this lookup and keep its rows in
        // place. An empty table has no header even when one is declared.
        header_ = &table.rows.front();
    }
}

std::size_t ColumnLookup::Find(const std::string& name, std::string_view option,
                               const TablePlace& place) const
{
    const std::string named = place.At() + ": " + std::string(option) + " " + Quoted(name);
    const std::string_view trimmed = WithoutBlanks(name);
    // Digits are taken as a position even under a header, so a column headed "35" can be reached
    // only by its position.
    if (AllDigits(trimmed)) {
        std::size_t position = 0;
        const auto [end, error] =
            std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), position);
        // With 4 columns, "4" gives index 3, while "0" and "5" are refused; a number too large for
        // the type arrives here as an error from from_chars.
        if (error != std::errc{} || position == 0 || position > count_) {
            throw FitError(named + ": the table has " + std::to_string(count_) + " columns");
        }
        return position - 1;
    }
    if (header_ == nullptr) {
        throw FitError(named + ": the table has no header row; name the column by its " +
                       "position, 1 to " + std::to_string(count_));
    }
    // Every match is collected, not just the first, so that a repeated name can be refused below.
    std::vector<std::size_t> matches;
    for (std::size_t column = 0; column < header_->cells.size(); ++column) {
        if (SameIgnoringCase(CellText(*header_, column), trimmed)) {
            matches.push_back(column);
        }
    }
    if (matches.empty()) {
        std::vector<std::size_t> all(header_->cells.size());
        for (std::size_t column = 0; column < all.size(); ++column) {
            all[column] = column;
        }
        throw FitError(named + ": no such column; the columns are " + Listed(all));
    }
    if (matches.size() > 1) {
        // Taking either would risk fitting the wrong numbers without a word.
        throw FitError(named + ": columns " + std::to_string(matches[0] + 1) + " and " +
                       std::to_string(matches[1] + 1) +
                       " both have this name; name the column by its position");
    }
    return matches.front();
}

std::string ColumnLookup::Shown(std::size_t column) const
{
    // An empty or absent header cell would name nothing, so the position is shown instead.
    if (header_ != nullptr && !CellText(*header_, column).empty()) {
        return "column " + QuotedBytes(CellText(*header_, column));
    }
    return "column " + std::to_string(column + 1);
}

std::string ColumnLookup::Listed(const std::vector<std::size_t>& columns) const
{
    std::string list;
    for (std::size_t i = 0; i < columns.size() && i < kListedColumns; ++i) {
        list += list.empty() ? "" : ", ";
        // Unlike Shown, an empty header cell is listed as a pair of quotes, not by its position.
        list += header_ != nullptr ? QuotedBytes(CellText(*header_, columns[i]))
                                   : std::to_string(columns[i] + 1);
    }
    // For 12 columns the list holds the first 10 and ends in "and 2 more".
    if (columns.size() > kListedColumns) {
        list += " and " + std::to_string(columns.size() - kListedColumns) + " more";
    }
    return list;
}

} // namespace tavrel
