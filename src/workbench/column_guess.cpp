#include "column_guess.h"

#include "table_columns.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrel::workbench {
namespace {

// The words of a header in lower case: runs of the letters A to Z, so that "To (mm)" and
// "Depth_from" give their words and "Total" is never "to".
std::vector<std::string> WordsOf(std::string_view header)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : header) {
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower >= 'a' && lower <= 'z') {
            word += lower;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

enum class Role { None, From, To, Depth, Thickness, Exclude, Uncertainty };

// What a header's words suggest. The roles are tried from the most particular: "SD of
// thickness" is an uncertainty, "Depth from" a face.
Role RoleOfHeader(std::string_view header)
{
    const std::vector<std::string> words = WordsOf(header);
    const auto any = [&words](auto matches) {
        return std::ranges::any_of(words, [&](const std::string& word) { return matches(word); });
    };
    if (any([](std::string_view w) {
            return w.starts_with("remark") || w.starts_with("excl") || w.starts_with("note") ||
                   w.starts_with("comment");
        })) {
        return Role::Exclude;
    }
    if (any([](std::string_view w) {
            return w == "sd" || w == "std" || w == "stdev" || w.starts_with("uncert");
        })) {
        return Role::Uncertainty;
    }
    if (any([](std::string_view w) { return w == "from"; })) {
        return Role::From;
    }
    if (any([](std::string_view w) { return w == "to"; })) {
        return Role::To;
    }
    if (any([](std::string_view w) { return w.starts_with("thick"); })) {
        return Role::Thickness;
    }
    if (any([](std::string_view w) { return w == "depth" || w.starts_with("mid"); })) {
        return Role::Depth;
    }
    return Role::None;
}

// The unit a header names in brackets, in any case; the micro sign and the Greek mu both
// stand for µ.
std::optional<DepthUnit> UnitOfHeader(std::string_view written)
{
    std::string header(written);
    for (char& c : header) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    struct Written {
        std::string_view text;
        DepthUnit unit;
    };
    static constexpr std::array kUnits{
        Written{"mm", DepthUnit::Millimetre},        Written{"cm", DepthUnit::Centimetre},
        Written{"um", DepthUnit::Micrometre},        Written{"\xC2\xB5m", DepthUnit::Micrometre},
        Written{"\xCE\xBCm", DepthUnit::Micrometre},
    };
    for (const Written& unit : kUnits) {
        for (const auto& [open, close] : {std::pair{'(', ')'}, std::pair{'[', ']'}}) {
            if (header.find(open + std::string(unit.text) + close) != std::string::npos) {
                return unit.unit;
            }
        }
    }
    return std::nullopt;
}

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

struct GuessedColumns {
    std::optional<std::size_t> value;
    std::optional<std::size_t> from;
    std::optional<std::size_t> to;
    std::optional<std::size_t> depth;
    std::optional<std::size_t> thickness;
    std::optional<std::size_t> exclude;
    std::optional<std::size_t> uncertainty;

    [[nodiscard]] bool Taken(std::size_t column) const
    {
        return column == from || column == to || column == depth || column == thickness ||
               column == exclude || column == uncertainty;
    }
};

// The first column each role's words point at, then cut to a form the engine accepts.
GuessedColumns ColumnsByHeader(const TableLayout& layout)
{
    GuessedColumns guessed;
    for (std::size_t column = 0; column < layout.headers.size(); ++column) {
        std::optional<std::size_t>* slot = nullptr;
        switch (RoleOfHeader(layout.headers[column])) {
        case Role::From:
            slot = &guessed.from;
            break;
        case Role::To:
            slot = &guessed.to;
            break;
        case Role::Depth:
            slot = &guessed.depth;
            break;
        case Role::Thickness:
            slot = &guessed.thickness;
            break;
        case Role::Exclude:
            slot = &guessed.exclude;
            break;
        case Role::Uncertainty:
            slot = &guessed.uncertainty;
            break;
        case Role::None:
            break;
        }
        if (slot != nullptr && !*slot) {
            *slot = column;
        }
    }
    if (guessed.from.has_value() != guessed.to.has_value()) {
        guessed.from.reset();
        guessed.to.reset();
    }
    if (guessed.from) {
        guessed.depth.reset();
        guessed.thickness.reset();
    }
    if (guessed.depth && !guessed.thickness) {
        guessed.depth.reset();
    }
    return guessed;
}

} // namespace

TableReading GuessedReading(const TableLayout& layout)
{
    GuessedColumns guessed = ColumnsByHeader(layout);
    for (std::size_t column = layout.columns; column-- > 0;) {
        if (!guessed.Taken(column) && HoldsNumbers(layout, column)) {
            guessed.value = column;
            break;
        }
    }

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
    for (const auto& depthColumn : {guessed.from, guessed.depth, guessed.thickness}) {
        if (depthColumn) {
            if (const auto unit = UnitOfHeader(layout.headers[*depthColumn])) {
                reading.request.depthUnit = *unit;
                break;
            }
        }
    }
    return reading;
}

} // namespace tavrel::workbench
