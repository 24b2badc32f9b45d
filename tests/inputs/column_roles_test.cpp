// Which column a lab's header names for which role, in each language a lab writes its sheet
// in, and the guess of a whole table's columns built on it.
#include "column_roles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrel {
namespace {

// Checks the guessing of columns from the bottom up: first the role a single header names, then
// the depth unit in its brackets, and finally the guess for a whole table, which combines headers
// with the knowledge of which columns are numeric. Each test walks a table of cases, so a new
// language or spelling is covered by adding a row.
TEST(ColumnRoles, HeadersNameTheirRoleInEachLanguage)
{
    struct Case {
        const char* header;
        ColumnRole role;
    };
    // Several rows fix which word wins when a header holds more than one. "SD of thickness" is an
    // uncertainty and not a thickness, "Profondeur de" is an upper face and not a midpoint, and
    // "Konzentration von Cl" is a value although "von" alone names a face. Accents matter for
    // one-letter words: "À" is a role but "A" is none, whereas "epaisseur" works without its
    // accent.
    const std::vector<Case> cases = {
        // English, as guessed before other languages were known.
        {"From (mm)", ColumnRole::From},
        {"to", ColumnRole::To},
        {"Depth_from", ColumnRole::From},
        {"Depth (mm)", ColumnRole::Depth},
        {"Midpoint", ColumnRole::Depth},
        {"THICKNESS [cm]", ColumnRole::Thickness},
        {"Value", ColumnRole::Value},
        {"Cl concentration (mass %)", ColumnRole::Value},
        {"SD of thickness", ColumnRole::Uncertainty},
        {"Remark", ColumnRole::Exclude},
        // German, compounds included.
        {"von (mm)", ColumnRole::From},
        {"BIS (mm)", ColumnRole::To},
        {"Tiefe (µm)", ColumnRole::Depth},
        {"Eindringtiefe", ColumnRole::Depth},
        {"Dicke", ColumnRole::Thickness},
        {"Schichtdicke (mm)", ColumnRole::Thickness},
        {"Wert", ColumnRole::Value},
        {"Messwert", ColumnRole::Value},
        {"Konzentration von Cl (M.-%)", ColumnRole::Value},
        {"Chloridgehalt", ColumnRole::Value},
        {"Bemerkung", ColumnRole::Exclude},
        {"Standardabweichung", ColumnRole::Uncertainty},
        // French, with and without accents.
        {"De (mm)", ColumnRole::From},
        {"À (mm)", ColumnRole::To},
        {"à", ColumnRole::To},
        {"Profondeur de (mm)", ColumnRole::From},
        {"Profondeur (mm)", ColumnRole::Depth},
        {"Épaisseur (mm)", ColumnRole::Thickness},
        {"epaisseur", ColumnRole::Thickness},
        {"Valeur", ColumnRole::Value},
        {"Concentration en Cl", ColumnRole::Value},
        {"Remarque", ColumnRole::Exclude},
        {"Incertitude", ColumnRole::Uncertainty},
        // Spanish.
        {"Desde (mm)", ColumnRole::From},
        {"Hasta (mm)", ColumnRole::To},
        {"Profundidad (mm)", ColumnRole::Depth},
        {"Espesor (mm)", ColumnRole::Thickness},
        {"Valor", ColumnRole::Value},
        {"Concentración de cloruro (%)", ColumnRole::Value},
        {"CONCENTRACION", ColumnRole::Value},
        {"Observación", ColumnRole::Exclude},
        // Japanese, with ASCII and full-width brackets.
        {"から (mm)", ColumnRole::From},
        {"深さ から（mm）", ColumnRole::From},
        {"まで（mm）", ColumnRole::To},
        {"深さ (mm)", ColumnRole::Depth},
        {"厚さ［mm］", ColumnRole::Thickness},
        {"濃度 (%)", ColumnRole::Value},
        {"測定値", ColumnRole::Value},
        {"備考", ColumnRole::Exclude},
        {"標準偏差", ColumnRole::Uncertainty},
        // Words inside other words, and little words that only sometimes mean a face.
        {"Total", ColumnRole::None},
        {"A (mm)", ColumnRole::None},
        {"N° de tranche", ColumnRole::None},
        {"Slice", ColumnRole::None},
        {"Cl (mass %)", ColumnRole::None},
        {"", ColumnRole::None},
    };
    for (const Case& c : cases) {
        // Names the header in a failure message, as all rows fail on the same source line.
        SCOPED_TRACE(c.header);
        EXPECT_EQ(RoleOfHeader(c.header), c.role);
    }
}

TEST(ColumnRoles, UnitsAreReadFromBracketsOnly)
{
    struct Case {
        const char* header;
        std::optional<DepthUnit> unit;
    };
    // Case does not matter, as "(MM)" shows. The micro sign and the Greek mu look alike but are
    // different code points, so both need a row. A unit in brackets that is not one of the three
    // known ones, such as metres, gives no unit rather than the nearest match.
    const std::vector<Case> cases = {
        {"bis (MM)", DepthUnit::Millimetre},
        {"Tiefe [cm]", DepthUnit::Centimetre},
        {"From (um)", DepthUnit::Micrometre},
        {"von (µm)", DepthUnit::Micrometre},   // the micro sign
        {"von (μm)", DepthUnit::Micrometre},   // the Greek mu
        {"深さ（mm）", DepthUnit::Millimetre}, // full-width brackets
        {"厚さ［µm］", DepthUnit::Micrometre},
        {"Tiefe in mm", std::nullopt},
        {"Depth mm", std::nullopt},
        {"Tiefe (m)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(UnitOfHeader(c.header), c.unit);
    }
}

TEST(ColumnRoles, GuessKeepsTheFormsTheEngineAccepts)
{
    // The numeric flags hold one entry per column and set the table's width when there are no
    // headers. Roles in the expected guess are column indices from 0, and those a case does not
    // name keep the default that stands for no column.
    struct Case {
        const char* what;
        std::vector<std::string> headers;
        std::vector<bool> numeric;
        ColumnGuess guess;
    };
    // In the German case "Nr" and the chloride column are both numeric and name no role, and the
    // value goes to the last such column, index 3. In the case with "Probe" that rule would give
    // index 2, but "Concentración" names the value outright and wins with index 1. Its thickness
    // is kept without a midpoint, whereas a midpoint without a thickness is dropped.
    const std::vector<Case> cases = {
        {"German faces, a slice number and a remark",
         {"Nr", "von (mm)", "bis (mm)", "Cl (M.-%)", "Bemerkung"},
         {true, true, true, true, false},
         {.value = 3, .from = 1, .to = 2, .exclude = 4, .depthUnit = DepthUnit::Millimetre}},
        {"Japanese midpoints with thicknesses in micrometres",
         {"深さ（µm）", "厚さ（µm）", "濃度"},
         {true, true, true},
         {.value = 2, .depth = 0, .thickness = 1, .depthUnit = DepthUnit::Micrometre}},
        {"a named value is taken before a later numeric column",
         {"Épaisseur (cm)", "Concentración", "Probe"},
         {true, true, true},
         {.value = 1, .thickness = 0, .depthUnit = DepthUnit::Centimetre}},
        {"a face without its pair is none, and leaves the unit as it was",
         {"Desde (cm)", "Wert"},
         {true, true},
         {.value = 1}},
        {"a midpoint needs a thickness", {"Profondeur (mm)", "Valeur"}, {true, true}, {.value = 1}},
        {"no header: the last numeric column", {}, {true, true, false}, {.value = 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ColumnGuess guess = GuessColumns(c.headers, c.numeric);
        // Compared field by field, so that a failure tells which role went to the wrong column.
        EXPECT_EQ(guess.value, c.guess.value);
        EXPECT_EQ(guess.from, c.guess.from);
        EXPECT_EQ(guess.to, c.guess.to);
        EXPECT_EQ(guess.depth, c.guess.depth);
        EXPECT_EQ(guess.thickness, c.guess.thickness);
        EXPECT_EQ(guess.exclude, c.guess.exclude);
        EXPECT_EQ(guess.uncertainty, c.guess.uncertainty);
        EXPECT_EQ(guess.depthUnit, c.guess.depthUnit);
    }
}

} // namespace
} // namespace tavrel
