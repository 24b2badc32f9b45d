// What a lab's header says each column of its table holds, in the languages labs write their
// sheets in: the one rule every front end guesses columns by.
#pragma once

#include "table_profile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

enum class ColumnRole { None, Value, From, To, Depth, Thickness, Exclude, Uncertainty };

// The role a header's words name, in English, German, French, Spanish or Japanese, in any
// letter case, accents optional ("Épaisseur", "epaisseur"). The roles are tried from the most
// particular: "SD of thickness" is an uncertainty, "Konzentration von Cl" a value, "Depth
// from" a face.
[[nodiscard]] ColumnRole RoleOfHeader(std::string_view header);

// The depth unit a header names in brackets, (mm), [cm], (µm), (um) or in full-width
// brackets, in any case; the micro sign and the Greek mu both stand for µ.
[[nodiscard]] std::optional<DepthUnit> UnitOfHeader(std::string_view header);

// Whether a header names a slice's depth or thickness, or a length unit where it names no
// other role: a column the values' slices may have been meant to come from.
[[nodiscard]] bool NamesDepth(std::string_view header);

// The columns, 0-based, that hold numbers and are headed as depths (NamesDepth), leaving out
// those `taken` for another role: what equal slices would pass over unread.
[[nodiscard]] std::vector<std::size_t> DepthLikeColumns(const std::vector<std::string>& headers,
                                                        const std::vector<bool>& numeric,
                                                        const std::vector<std::size_t>& taken);

struct ColumnGuess {
    std::optional<std::size_t> value = {};
    std::optional<std::size_t> from = {};
    std::optional<std::size_t> to = {};
    std::optional<std::size_t> depth = {};
    std::optional<std::size_t> thickness = {};
    std::optional<std::size_t> exclude = {};
    std::optional<std::size_t> uncertainty = {};
    std::optional<DepthUnit> depthUnit = {}; // from the first depth column's header that names one
};

// The columns a table's header suggests, 0-based: the first column each role's words point
// at, cut to the forms the engine accepts (faces in pairs, a midpoint with a thickness); the
// values in the last column no other role took whose filled cells are all numbers, one whose
// header names a value first. `headers`: one per column, empty without a header row;
// `numeric`: per column, whether its filled cells below the header are all numbers.
[[nodiscard]] ColumnGuess GuessColumns(const std::vector<std::string>& headers,
                                       const std::vector<bool>& numeric);

} // namespace tavrel
