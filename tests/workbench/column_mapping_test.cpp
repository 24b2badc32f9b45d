// The workbench's data-in dialog: lab tables read and their columns guessed as the engine
// reads them, pasted tables, plain profiles let through, the dialog's choice checked by the
// engine before OK, and a choice remembered for tables of the same layout only.
#include "column_guess.h"
#include "column_mapping_dialog.h"
#include "file_bytes.h"
#include "layout_memory.h"
#include "pasted_table.h"
#include "run_error.h"
#include "scratch_dir.h"
#include "source_reading.h"
#include "table_layout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrel::workbench {
namespace {

using tavrel::testing::ReadBytes;
using tavrel::testing::ScratchDir;

const std::filesystem::path kLab = TAVREL_LAB_EXAMPLES;

std::string Lab(const char* file)
{
    return ReadBytes(kLab / file);
}

// What a table's columns are named as, in the order of TableColumns.
struct Named {
    std::optional<std::string> value = {};
    std::optional<std::string> from = {};
    std::optional<std::string> to = {};
    std::optional<std::string> depth = {};
    std::optional<std::string> thickness = {};
    std::optional<std::string> exclude = {};
    std::optional<std::string> uncertainty = {};
};

Named NamedIn(const TableColumns& columns)
{
    return {columns.value,     columns.from,    columns.to,         columns.depth,
            columns.thickness, columns.exclude, columns.uncertainty};
}

void ExpectNamed(const TableColumns& columns, const Named& expected)
{
    const Named got = NamedIn(columns);
    EXPECT_EQ(got.value, expected.value);
    EXPECT_EQ(got.from, expected.from);
    EXPECT_EQ(got.to, expected.to);
    EXPECT_EQ(got.depth, expected.depth);
    EXPECT_EQ(got.thickness, expected.thickness);
    EXPECT_EQ(got.exclude, expected.exclude);
    EXPECT_EQ(got.uncertainty, expected.uncertainty);
}

// ---- How the lab's three files are read and guessed --------------------------------------

struct LabCase {
    const char* file;
    bool workbook;
    char delimiter;
    bool decimalComma;
    std::vector<std::string> headers;
    std::vector<std::string> sheets;
    Named guessed;
    std::size_t values; // the engine's count under the guess
    std::size_t leftOut;
};

const std::vector<LabCase> kLabCases = {
    {"mortar-A.csv",
     false,
     ',',
     false,
     {"Slice", "From (mm)", "To (mm)", "Cl (mass %)", "Remark"},
     {},
     {.value = "Cl (mass %)", .from = "From (mm)", .to = "To (mm)", .exclude = "Remark"},
     11,
     1},
    {"mortar-B.xlsx",
     true,
     ',',
     false,
     {"Depth (mm)", "Thickness (mm)", "Cl (mass %)"},
     {"Profile", "Notes"},
     {.value = "Cl (mass %)", .depth = "Depth (mm)", .thickness = "Thickness (mm)"},
     12,
     0},
    {"mortar-C.csv",
     false,
     ';',
     true,
     {"Layer", "Thickness (mm)", "Cl (mass %)"},
     {},
     {.value = "Cl (mass %)", .thickness = "Thickness (mm)"},
     12,
     0},
};

TEST(TableLayout, LabFilesAreReadAndGuessedAsTheLabReadmeFitsThem)
{
    for (const LabCase& lab : kLabCases) {
        SCOPED_TRACE(lab.file);
        const std::string bytes = Lab(lab.file);
        ASSERT_FALSE(bytes.empty());
        const TableLayout layout = ReadTableLayout(bytes, lab.file);
        EXPECT_EQ(layout.workbook, lab.workbook);
        if (!lab.workbook) {
            EXPECT_EQ(layout.delimiter, lab.delimiter);
        }
        EXPECT_EQ(layout.decimalComma, lab.decimalComma);
        EXPECT_TRUE(layout.header);
        EXPECT_EQ(layout.columns, lab.headers.size());
        EXPECT_EQ(layout.headers, lab.headers);
        EXPECT_EQ(layout.sheets, lab.sheets);
        EXPECT_FALSE(IsPlainProfile(bytes));

        const TableReading guess = GuessedReading(layout);
        ExpectNamed(guess.request.columns, lab.guessed);
        EXPECT_EQ(guess.request.depthUnit, DepthUnit::Millimetre);
        EXPECT_EQ(guess.request.header, true);
        EXPECT_EQ(guess.sheet, lab.workbook ? std::optional<std::string>("Profile") : std::nullopt);
        const TableProfile profile = ProfileOfReading(bytes, lab.file, guess);
        EXPECT_EQ(profile.values.size(), lab.values);
        EXPECT_EQ(profile.places - profile.values.size(), lab.leftOut);
    }
}

// The lab's files with their header rows written in other languages: guessed to the same
// columns, they give the same slices and values as the English originals.
TEST(TableLayout, HeadersInOtherLanguagesAreGuessedAsTheEnglishOnes)
{
    struct Case {
        const char* file;
        const char* english;
        const char* translated;
        Named guessed;
    };
    const std::vector<Case> cases = {
        {"mortar-A.csv",
         "Slice,From (mm),To (mm),Cl (mass %),Remark",
         "Nr,von (mm),bis (mm),Cl (M.-%),Bemerkung",
         {.value = "Cl (M.-%)", .from = "von (mm)", .to = "bis (mm)", .exclude = "Bemerkung"}},
        {"mortar-A.csv",
         "Slice,From (mm),To (mm),Cl (mass %),Remark",
         "Tranche,De (mm),À (mm),Teneur,Remarque",
         {.value = "Teneur", .from = "De (mm)", .to = "À (mm)", .exclude = "Remarque"}},
        {"mortar-C.csv",
         "Layer;Thickness (mm);Cl (mass %)",
         "Capa;Espesor (mm);Concentración",
         {.value = "Concentración", .thickness = "Espesor (mm)"}},
        {"mortar-C.csv",
         "Layer;Thickness (mm);Cl (mass %)",
         "層;厚さ（mm）;濃度",
         {.value = "濃度", .thickness = "厚さ（mm）"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translated);
        const std::string english = Lab(c.file);
        std::string translated = english;
        const std::size_t at = translated.find(c.english);
        ASSERT_NE(at, std::string::npos);
        translated.replace(at, std::string_view(c.english).size(), c.translated);

        const TableReading guess = GuessedReading(ReadTableLayout(translated, c.file));
        ExpectNamed(guess.request.columns, c.guessed);
        EXPECT_EQ(guess.request.depthUnit, DepthUnit::Millimetre);
        const TableProfile profile = ProfileOfReading(translated, c.file, guess);
        const TableProfile original =
            ProfileOfReading(english, c.file, GuessedReading(ReadTableLayout(english, c.file)));
        const auto faces = [](const TableProfile& p) {
            std::vector<std::pair<double, double>> each;
            for (const SliceSpan& slice : p.slices) {
                each.emplace_back(slice.from, slice.to);
            }
            return each;
        };
        EXPECT_FALSE(profile.slices.empty());
        EXPECT_EQ(faces(profile), faces(original));
        EXPECT_EQ(profile.values, original.values);
    }
}

TEST(TableLayout, GuessTakesOnlyFormsTheEngineAcceptsAndTheUnitFromTheHeader)
{
    struct Case {
        const char* what;
        const char* text;
        Named guessed;
        DepthUnit unit;
    };
    const std::vector<Case> cases = {
        {"faces in micrometres, an uncertainty beside the values",
         "from (µm),to (µm),Cl,SD\n0,10,0.5,0.01\n10,20,0.6,0.01\n",
         {.value = "Cl", .from = "from (µm)", .to = "to (µm)", .uncertainty = "SD"},
         DepthUnit::Micrometre},
        {"a face without its pair is no face; \"Total\" is not \"to\"",
         "From [cm],Total,Cl\n0,1,0.5\n1,2,0.6\n",
         {.value = "Cl"},
         DepthUnit::Millimetre},
        {"a midpoint without a thickness is left out",
         "Depth (cm),Cl\n1,0.5\n2,0.6\n",
         {.value = "Cl"},
         DepthUnit::Millimetre},
        {"thickness alone stacks layers; notes leave rows out",
         "Layer;Thickness (CM);Cl;Notes\n1;1;0.5;\n2;1;0.6;broken\n",
         {.value = "Cl", .thickness = "Thickness (CM)", .exclude = "Notes"},
         DepthUnit::Centimetre},
        {"no header: the last numeric column by position",
         "1,0.5\n2,0.6\n",
         {.value = "2"},
         DepthUnit::Millimetre},
        {"a header of digits and a repeated header are named by position",
         "7,Cl,Cl,note\nx,0.5,0.6,\ny,0.7,0.8,\n",
         {.value = "3", .exclude = "note"},
         DepthUnit::Millimetre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TableLayout layout = ReadTableLayout(c.text, "t.csv");
        const TableReading guess = GuessedReading(layout);
        ExpectNamed(guess.request.columns, c.guessed);
        EXPECT_EQ(guess.request.depthUnit, c.unit);
    }
}

TEST(TableLayout, PlainProfilesAreTheOnesThePlainReaderTakes)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool plain;
    };
    const std::vector<Case> cases = {
        {"one value a line", std::string(tavrel::testing::kWorkedExample), true},
        {"CR LF, no last line end", "0.044\r\n0.081\r\n0.158", true},
        {"a header line", "Cl\n0.5\n0.6\n", false},
        {"two columns", "1,0.5\n2,0.6\n", false},
        {"decimal commas", "0,5\n0,6\n", false},
        {"a comment line", "# specimen D\n0.5\n0.6\n", false},
        {"nothing", "", false},
        {"a workbook", Lab("mortar-B.xlsx"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsPlainProfile(c.bytes), c.plain);
    }
}

TEST(TableLayout, LayoutKeyIsTheSameForTablesWrittenAlikeOnly)
{
    const std::string a = LayoutKey(ReadTableLayout(Lab("mortar-A.csv"), "A"));
    const std::string other =
        "# specimen A2\nSlice,From (mm),To (mm),Cl (mass %),Remark\n1,0,4,0.3,\n2,4.4,8,0.5,\n";
    EXPECT_EQ(LayoutKey(ReadTableLayout(other, "A2")), a);
    const std::vector<std::string> differing = {
        "Slice;From (mm);To (mm);Cl (mass %);Remark\n1;0;4;0,3;\n", // another delimiter
        "Slice,From (mm),To (mm),Cl (mass %)\n1,0,4,0.3\n",         // a column fewer
        "Slice,From (mm),To (mm),Cl (mg/g),Remark\n1,0,4,0.3,\n",   // another header text
        "1,0,4,0.3,\n2,4.4,8,0.5,\n",                               // no header
    };
    for (const std::string& text : differing) {
        SCOPED_TRACE(text);
        EXPECT_NE(LayoutKey(ReadTableLayout(text, "t.csv")), a);
    }
    EXPECT_NE(LayoutKey(ReadTableLayout("1,2\n3,4\n", "t")),
              LayoutKey(ReadTableLayout("1,2,3\n4,5,6\n", "t")));
}

// ---- Pasted tables -------------------------------------------------------------------------

TEST(PastedTable, SpreadsheetTextIsKeptAndReadWithTabs)
{
    const std::string copied =
        "Thickness (mm)\tCl (mass %)\r\n2,5\t0,81\r\n2,5\t0,85\r\n3,0\t0,94\r\n";
    const std::optional<PastedTable> pasted = TableFromClipboard(copied);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->source.bytes, copied);
    EXPECT_TRUE(pasted->source.origin.empty());
    EXPECT_EQ(pasted->text.delimiter, '\t');

    TableReading declared;
    declared.text = pasted->text;
    const TableLayout layout = ReadTableLayout(pasted->source.bytes, "pasted", declared);
    EXPECT_EQ(layout.delimiter, '\t');
    EXPECT_TRUE(layout.decimalComma);
    EXPECT_EQ(layout.headers, (std::vector<std::string>{"Thickness (mm)", "Cl (mass %)"}));
    const TableReading guess = GuessedReading(layout);
    ExpectNamed(guess.request.columns, {.value = "Cl (mass %)", .thickness = "Thickness (mm)"});
    EXPECT_EQ(ProfileOfReading(pasted->source.bytes, "pasted", guess).values,
              (std::vector<double>{0.81, 0.85, 0.94}));
}

TEST(PastedTable, OneColumnOfDecimalCommasStaysOneColumn)
{
    const std::optional<PastedTable> pasted = TableFromClipboard("0,81\n0,85\n0,94\n");
    ASSERT_TRUE(pasted);
    EXPECT_FALSE(IsPlainProfile(pasted->source.bytes));
    TableReading declared;
    declared.text = pasted->text;
    const TableLayout layout = ReadTableLayout(pasted->source.bytes, "pasted", declared);
    EXPECT_EQ(layout.columns, 1U);
    EXPECT_EQ(ProfileOfReading(pasted->source.bytes, "pasted", GuessedReading(layout)).values,
              (std::vector<double>{0.81, 0.85, 0.94}));
    // Left to detection, the commas would split it in two.
    EXPECT_EQ(ReadTableLayout(pasted->source.bytes, "pasted").columns, 2U);
}

TEST(PastedTable, CellsThatLookLikeCommentsAreQuotedAndNothingElse)
{
    struct Case {
        const char* what;
        const char* copied;
        const char* kept;
    };
    const std::vector<Case> cases = {
        {"a header cell beginning with #", "# Slice\tCl\n1\t0.5\n", "\"# Slice\"\tCl\n1\t0.5\n"},
        {"after empty cells", "\t#\tCl\n1\t2\t0.5\n", "\t\"#\"\tCl\n1\t2\t0.5\n"},
        {"a quote inside", "#\"a\tCl\n", "\"#\"\"a\"\tCl\n"},
        {"# later in a row", "Slice\t#\n1\t0.5\n", "Slice\t#\n1\t0.5\n"},
        {"inside a quoted cell over two lines", "\"note\n# two\"\tCl\n", "\"note\n# two\"\tCl\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<PastedTable> pasted = TableFromClipboard(c.copied);
        ASSERT_TRUE(pasted);
        EXPECT_EQ(pasted->source.bytes, c.kept);
    }
    TableReading declared;
    declared.text.delimiter = '\t';
    const TableLayout layout =
        ReadTableLayout(TableFromClipboard("# Slice\tCl\n1\t0.5\n")->source.bytes, "p", declared);
    EXPECT_EQ(layout.headers, (std::vector<std::string>{"# Slice", "Cl"}));
}

TEST(PastedTable, BlankTextIsNoTable)
{
    for (const char* text : {"", "\r\n", " \t \n\n"}) {
        EXPECT_FALSE(TableFromClipboard(text)) << '"' << text << '"';
    }
}

// ---- The dialog ----------------------------------------------------------------------------

template <typename Widget> Widget& Find(const QDialog& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        throw std::runtime_error(std::string("no control ") + name);
    }
    return *widget;
}

void Choose(const QDialog& dialog, const char* box, const QString& text)
{
    auto& combo = Find<QComboBox>(dialog, box);
    const int index = combo.findText(text);
    ASSERT_GE(index, 0) << box << ": " << text.toStdString();
    combo.setCurrentIndex(index);
}

QString Message(const QDialog& dialog)
{
    return Find<QLabel>(dialog, "message").text();
}

void ClickOk(QDialog& dialog)
{
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

TEST(ColumnMappingDialog, OpensWithTheGuessTheEngineAccepts)
{
    ColumnMappingDialog dialog(Lab("mortar-A.csv"), "mortar-A.csv");
    EXPECT_TRUE(dialog.Refusal().isEmpty()) << dialog.Refusal().toStdString();
    EXPECT_EQ(Message(dialog), QStringLiteral("Values to fit: 11; rows left out: 1"));
    const TableReading reading = dialog.Reading();
    ExpectNamed(
        reading.request.columns,
        {.value = "Cl (mass %)", .from = "From (mm)", .to = "To (mm)", .exclude = "Remark"});
    EXPECT_EQ(reading.text.delimiter, ',');
    EXPECT_EQ(reading.text.decimalComma, false);
    EXPECT_EQ(reading.request.header, true);
    EXPECT_EQ(Find<QComboBox>(dialog, "delimiterBox").currentData().toInt(), int{','});
    EXPECT_TRUE(Find<QCheckBox>(dialog, "headerBox").isChecked());
    EXPECT_FALSE(Find<QComboBox>(dialog, "sheetBox").isVisibleTo(&dialog));

    // The preview shows the rows under the header, colours the chosen columns only, and
    // keeps each row's number in the file (the comment is line 1, the header line 2).
    const auto* model =
        qobject_cast<QStandardItemModel*>(Find<QTableView>(dialog, "preview").model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->rowCount(), 12);
    EXPECT_EQ(model->columnCount(), 5);
    EXPECT_EQ(model->verticalHeaderItem(0)->text(), QStringLiteral("3"));
    EXPECT_TRUE(model->horizontalHeaderItem(3)->text().startsWith(QStringLiteral("Cl (mass %)")));
    EXPECT_EQ(model->item(0, 0)->background().style(), Qt::NoBrush); // Slice: no role
    for (const int column : {1, 2, 3, 4}) {
        EXPECT_NE(model->item(0, column)->background().style(), Qt::NoBrush) << column;
    }
    EXPECT_NE(model->item(0, 3)->background(), model->item(0, 1)->background());
}

// Equal slices are only a default: beside columns headed as depths the dialog says so before
// OK, and says nothing once the depths are chosen or where no column looks like one.
TEST(ColumnMappingDialog, EqualSlicesBesideColumnsOfDepthsAreQuestioned)
{
    std::string german = Lab("mortar-A.csv");
    const std::string header = "Slice,From (mm),To (mm),Cl (mass %),Remark";
    german.replace(german.find(header), header.size(), "Nr,von (mm),bis (mm),Cl (M.-%),Bemerkung");
    ColumnMappingDialog dialog(german, "de.csv");
    const auto& warning = Find<QLabel>(dialog, "depthWarning");
    EXPECT_FALSE(warning.isVisibleTo(&dialog));
    ExpectNamed(
        dialog.Reading().request.columns,
        {.value = "Cl (M.-%)", .from = "von (mm)", .to = "bis (mm)", .exclude = "Bemerkung"});

    Choose(dialog, "fromColumnBox", ColumnMappingDialog::tr("(none)"));
    Choose(dialog, "toColumnBox", ColumnMappingDialog::tr("(none)"));
    EXPECT_TRUE(dialog.Refusal().isEmpty()) << dialog.Refusal().toStdString();
    EXPECT_TRUE(warning.isVisibleTo(&dialog));
    EXPECT_TRUE(warning.text().contains(QStringLiteral("\"von (mm)\", \"bis (mm)\"")))
        << warning.text().toStdString();
    EXPECT_FALSE(warning.text().contains(QStringLiteral("Nr")));

    Choose(dialog, "thicknessColumnBox", QStringLiteral("3: bis (mm)"));
    EXPECT_FALSE(warning.isVisibleTo(&dialog));

    ColumnMappingDialog numbered("Slice,Cl\n1,0.5\n2,0.6\n", "n.csv");
    EXPECT_FALSE(Find<QLabel>(numbered, "depthWarning").isVisibleTo(&numbered));
}

TEST(ColumnMappingDialog, CombosGiveTheReadingTheEngineAccepts)
{
    ColumnMappingDialog dialog(Lab("mortar-B.xlsx"), "mortar-B.xlsx");
    for (const char* box : {"valueColumnBox", "depthColumnBox", "thicknessColumnBox"}) {
        Choose(dialog, box, ColumnMappingDialog::tr("(none)"));
    }
    Choose(dialog, "thicknessColumnBox", QStringLiteral("2: Thickness (mm)"));
    Choose(dialog, "valueColumnBox", QStringLiteral("3: Cl (mass %)"));
    Choose(dialog, "depthColumnBox", QStringLiteral("1: Depth (mm)"));
    Choose(dialog, "depthUnitBox", QStringLiteral("cm"));
    EXPECT_EQ(Find<QComboBox>(dialog, "sheetBox").currentText(), QStringLiteral("Profile"));
    EXPECT_FALSE(Find<QComboBox>(dialog, "delimiterBox").isEnabled());

    const TableReading reading = dialog.Reading();
    ExpectNamed(reading.request.columns,
                {.value = "Cl (mass %)", .depth = "Depth (mm)", .thickness = "Thickness (mm)"});
    EXPECT_EQ(reading.request.depthUnit, DepthUnit::Centimetre);
    EXPECT_EQ(reading.sheet, std::optional<std::string>("Profile"));
    EXPECT_TRUE(dialog.Refusal().isEmpty()) << dialog.Refusal().toStdString();
    const TableProfile profile = ProfileOfReading(Lab("mortar-B.xlsx"), "mortar-B.xlsx", reading);
    ASSERT_EQ(profile.slices.size(), 12U);
    EXPECT_DOUBLE_EQ(profile.slices.front().from, 0.0); // 1.5 cm less half of 3 cm
    EXPECT_DOUBLE_EQ(profile.slices.front().to, 3.0);

    dialog.show();
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ColumnMappingDialog, ATextColumnOfValuesShowsTheEnginesMessageAndOkIsRefused)
{
    const std::string bytes = Lab("mortar-A.csv");
    ColumnMappingDialog dialog(bytes, "mortar-A.csv");
    dialog.show();
    Choose(dialog, "excludeColumnBox", ColumnMappingDialog::tr("(none)"));
    Choose(dialog, "valueColumnBox", QStringLiteral("5: Remark"));

    TableReading bad = dialog.Reading();
    std::string engine;
    try {
        (void)ProfileOfReading(bytes, "mortar-A.csv", bad);
    } catch (const FitError& error) {
        engine = error.what();
    }
    ASSERT_FALSE(engine.empty());
    EXPECT_EQ(dialog.Refusal().toStdString(), engine);
    EXPECT_EQ(Message(dialog).toStdString(), engine);
    EXPECT_TRUE(Find<QLabel>(dialog, "message").styleSheet().contains(QStringLiteral("color")));

    ClickOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    Choose(dialog, "valueColumnBox", QStringLiteral("4: Cl (mass %)"));
    EXPECT_TRUE(dialog.Refusal().isEmpty());
    EXPECT_TRUE(Find<QLabel>(dialog, "message").styleSheet().isEmpty());
    ClickOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ColumnMappingDialog, FormatChangesRereadTheTable)
{
    // Without the header its columns keep their places, now named by position, and the
    // header row is one more row, left out by its "Remark" cell.
    ColumnMappingDialog a(Lab("mortar-A.csv"), "mortar-A.csv");
    Find<QCheckBox>(a, "headerBox").setChecked(false);
    ExpectNamed(a.Reading().request.columns,
                {.value = "4", .from = "2", .to = "3", .exclude = "5"});
    EXPECT_EQ(a.Reading().request.header, false);
    EXPECT_EQ(Message(a), QStringLiteral("Values to fit: 11; rows left out: 2"));
    Choose(a, "excludeColumnBox", ColumnMappingDialog::tr("(none)"));
    EXPECT_FALSE(a.Refusal().isEmpty()); // its texts now fall among the values
    Find<QCheckBox>(a, "headerBox").setChecked(true);
    EXPECT_TRUE(a.Refusal().isEmpty()) << a.Refusal().toStdString();

    // Another sheet is guessed afresh; a sheet without values is refused, not a crash.
    ColumnMappingDialog b(Lab("mortar-B.xlsx"), "mortar-B.xlsx");
    Choose(b, "sheetBox", QStringLiteral("Notes"));
    EXPECT_EQ(b.Reading().sheet, std::optional<std::string>("Notes"));
    EXPECT_FALSE(b.Refusal().isEmpty());
    Choose(b, "sheetBox", QStringLiteral("Profile"));
    EXPECT_TRUE(b.Refusal().isEmpty()) << b.Refusal().toStdString();

    // Split at its decimal commas the table has other columns and no decimal comma;
    // semicolons again find the decimal comma and the columns again.
    ColumnMappingDialog c(Lab("mortar-C.csv"), "mortar-C.csv");
    EXPECT_TRUE(Find<QCheckBox>(c, "decimalCommaBox").isChecked());
    Choose(c, "delimiterBox", ColumnMappingDialog::tr("Comma"));
    EXPECT_EQ(c.Reading().text.delimiter, ',');
    EXPECT_EQ(Find<QComboBox>(c, "valueColumnBox").count(), 4); // (none) and three pieces
    EXPECT_FALSE(Find<QCheckBox>(c, "decimalCommaBox").isChecked());
    Choose(c, "delimiterBox", ColumnMappingDialog::tr("Semicolon"));
    EXPECT_TRUE(c.Refusal().isEmpty()) << c.Refusal().toStdString();
    EXPECT_EQ(c.Reading().text.decimalComma, true);
    ExpectNamed(c.Reading().request.columns,
                {.value = "Cl (mass %)", .thickness = "Thickness (mm)"});
}

// A Windows-1252 CSV and Excel's "Unicode text" show their headers as written; the encoding
// chosen rereads the headers, and the reading keeps it.
TEST(ColumnMappingDialog, ShowsHeadersOfEveryEncodingAndKeepsTheOneChosen)
{
    const std::string cp1252 = "Tiefe ab (\xB5m);Cl (M.-%)\n0;0,5\n1;0,4\n";
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("Tiefe ab (\xB5m)\tCl (M.-%)\n0\t0,5\n1\t0,4\n")) {
        utf16 += std::string{c, '\0'}; // below U+0100: the Latin-1 byte and a NUL
    }
    const QString header = QStringLiteral("1: Tiefe ab (\u00B5m)");
    for (const std::string& bytes : {cp1252, utf16}) {
        ColumnMappingDialog dialog(bytes, "t.csv");
        EXPECT_EQ(Find<QComboBox>(dialog, "valueColumnBox").itemText(1), header);
        EXPECT_EQ(dialog.Reading().text.encoding, std::nullopt) << "found, not declared";
    }
    ColumnMappingDialog dialog(cp1252, "t.csv");
    Choose(dialog, "encodingBox", QStringLiteral("iso-8859-1"));
    EXPECT_EQ(Find<QComboBox>(dialog, "valueColumnBox").itemText(1), header);
    EXPECT_EQ(dialog.Reading().text.encoding, DeclaredEncoding::Latin1);
    // UTF-8 declared refuses the byte, naming its line, and the dialog says so.
    Choose(dialog, "encodingBox", QStringLiteral("utf-8"));
    EXPECT_NE(dialog.Refusal().toStdString().find("line 1: \"\\265\" is not UTF-8 text"),
              std::string::npos)
        << dialog.Refusal().toStdString();
}

// A table under a title and a date: the header row, as the file numbers it, heads the
// preview and the columns; a row beyond the table is the engine's refusal, not a crash.
TEST(ColumnMappingDialog, AHeaderRowBelowATitleHeadsTheTable)
{
    const std::string titled = "Chloride profile, specimen 7\n\nDate;4 January 2027\n"
                               "thick;Cl\n2;0,5\n3;0,25\n";
    ColumnMappingDialog dialog(titled, "titled.csv");
    auto& headerRow = Find<QSpinBox>(dialog, "headerRowBox");
    EXPECT_EQ(headerRow.value(), 0);
    headerRow.setValue(4);
    EXPECT_TRUE(dialog.Refusal().isEmpty()) << dialog.Refusal().toStdString();
    const TableReading reading = dialog.Reading();
    EXPECT_EQ(reading.request.headerRow, std::optional<std::size_t>(4));
    EXPECT_EQ(reading.request.header, true);
    EXPECT_EQ(reading.text.delimiter, ';');
    EXPECT_EQ(reading.text.decimalComma, true);
    ExpectNamed(reading.request.columns, {.value = "Cl", .thickness = "thick"});
    EXPECT_TRUE(Find<QCheckBox>(dialog, "headerBox").isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, "headerBox").isEnabled());
    const auto* model =
        qobject_cast<QStandardItemModel*>(Find<QTableView>(dialog, "preview").model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->verticalHeaderItem(0)->text(), QStringLiteral("5"));

    headerRow.setValue(9);
    EXPECT_EQ(Message(dialog).toStdString(),
              "\"titled.csv\": --header-row 9: the table ends at row 6");
    dialog.show();
    ClickOk(dialog);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    headerRow.setValue(0);
    EXPECT_TRUE(Find<QCheckBox>(dialog, "headerBox").isEnabled());
    EXPECT_EQ(dialog.Reading().request.headerRow, std::nullopt);
    EXPECT_EQ(dialog.Reading().text.decimalComma, true) << "found again after the failed read";
}

TEST(ColumnMappingDialog, SourcesThatCannotBeReadAreRefusedInTheDialog)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"an unclosed quote", "Cl\n\"0.5\n",
         "\"t\", line 2: a quote opens here and is never closed"},
        {"a damaged workbook", std::string("PK\x03\x04", 4) + "garbage",
         "\"t\" is a corrupt workbook"},
        {"nothing", "", "\"t\": the table holds no values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColumnMappingDialog dialog(c.bytes, "t");
        EXPECT_TRUE(dialog.Refusal().startsWith(QString::fromUtf8(c.message)))
            << dialog.Refusal().toStdString();
        dialog.show();
        ClickOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
    }
}

// A decimal-mark refusal is cured with the dialog's own check box, which it names; under a
// comma delimiter the box is still the user's to tick, for numbers quoted as "0,498".
TEST(ColumnMappingDialog, ADecimalMarkRefusalNamesTheCheckBoxThatCuresIt)
{
    ColumnMappingDialog quoted("n,Cl\n1,\"0,498\"\n2,\"0,41\"\n", "q.csv");
    Choose(quoted, "valueColumnBox", QStringLiteral("2: Cl"));
    EXPECT_TRUE(quoted.Refusal().endsWith(
        QStringLiteral("\"0,498\" is not a number: for a decimal comma, tick \u201cDecimal "
                       "comma\u201d")))
        << quoted.Refusal().toStdString();
    auto& box = Find<QCheckBox>(quoted, "decimalCommaBox");
    ASSERT_TRUE(box.isEnabled());
    box.setChecked(true);
    EXPECT_TRUE(quoted.Refusal().isEmpty()) << quoted.Refusal().toStdString();
    EXPECT_EQ(Message(quoted), QStringLiteral("Values to fit: 2"));

    // Grouped thousands under a decimal comma: the cure may be to clear the box.
    ColumnMappingDialog grouped("d;Cl\n3.800;0,5\n7.600;0,4\n", "g.csv");
    Choose(grouped, "valueColumnBox", QStringLiteral("2: Cl"));
    Choose(grouped, "thicknessColumnBox", QStringLiteral("1: d"));
    Find<QCheckBox>(grouped, "decimalCommaBox").setChecked(true);
    EXPECT_TRUE(grouped.Refusal().endsWith(
        QStringLiteral(", or clear \u201cDecimal comma\u201d if the file writes a decimal point")))
        << grouped.Refusal().toStdString();
}

TEST(ColumnMappingDialog, AReadingThatNoLongerFitsTheSourceIsNotForcedOnIt)
{
    // A sheet the workbook lacks: the table is read and guessed as if nothing were offered.
    TableReading stale;
    stale.sheet = "Data";
    stale.request.columns.value = "Cl";
    ColumnMappingDialog b(Lab("mortar-B.xlsx"), "mortar-B.xlsx", stale);
    EXPECT_EQ(b.Reading().sheet, std::optional<std::string>("Profile"));
    ExpectNamed(b.Reading().request.columns,
                {.value = "Cl (mass %)", .depth = "Depth (mm)", .thickness = "Thickness (mm)"});
    EXPECT_TRUE(b.Refusal().isEmpty()) << b.Refusal().toStdString();

    // A column the table lacks is no choice, and the engine says what is then missing.
    TableReading renamed;
    renamed.request.columns.value = "Cl (mg/g)";
    renamed.request.columns.from = "From (mm)";
    renamed.request.columns.to = "To (mm)";
    ColumnMappingDialog a(Lab("mortar-A.csv"), "mortar-A.csv", renamed);
    EXPECT_EQ(Find<QComboBox>(a, "valueColumnBox").currentIndex(), 0);
    ExpectNamed(a.Reading().request.columns, {.from = "From (mm)", .to = "To (mm)"});
    EXPECT_TRUE(a.Refusal().contains(QStringLiteral("hold numbers"))) << a.Refusal().toStdString();
}

TEST(ColumnMappingDialog, ASpecimensOwnReadingKeepsItsRowsLeftOut)
{
    ColumnMappingDialog first(Lab("mortar-A.csv"), "mortar-A.csv");
    TableReading own = first.Reading();
    own.request.excludeRows = {4};
    ColumnMappingDialog dialog(Lab("mortar-A.csv"), "mortar-A.csv", own);
    EXPECT_EQ(dialog.Reading().request.excludeRows, std::vector<std::size_t>{4});
    EXPECT_EQ(Message(dialog), QStringLiteral("Values to fit: 10; rows left out: 2"));
    const auto* model =
        qobject_cast<QStandardItemModel*>(Find<QTableView>(dialog, "preview").model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->verticalHeaderItem(1)->text(), QStringLiteral("4"));
    EXPECT_EQ(model->item(1, 3)->foreground().color(), QColor(Qt::gray));
    EXPECT_NE(model->item(0, 3)->foreground().color(), QColor(Qt::gray));
}

TEST(ColumnMappingDialog, EveryControlHasATooltipAndItsOwnMnemonic)
{
    ColumnMappingDialog dialog(Lab("mortar-B.xlsx"), "mortar-B.xlsx");
    std::set<QWidget*> reachable;
    std::vector<QString> texts;
    for (auto* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() != nullptr) {
            reachable.insert(label->buddy());
            texts.push_back(label->text());
        }
    }
    QList<QAbstractButton*> buttons = dialog.findChild<QDialogButtonBox*>()->buttons();
    for (auto* box : dialog.findChildren<QCheckBox*>()) {
        buttons.push_back(box);
    }
    for (auto* button : buttons) {
        reachable.insert(button);
        texts.push_back(button->text());
        EXPECT_FALSE(button->toolTip().isEmpty()) << button->text().toStdString();
    }
    for (auto* control : dialog.findChildren<QWidget*>()) {
        const bool input = qobject_cast<QComboBox*>(control) != nullptr ||
                           qobject_cast<QSpinBox*>(control) != nullptr ||
                           qobject_cast<QTableView*>(control) != nullptr;
        if (input) {
            EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();
            EXPECT_TRUE(reachable.contains(control)) << control->objectName().toStdString();
        }
    }
    std::set<QChar> mnemonics;
    for (const QString& text : texts) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        ASSERT_GE(at, 0) << text.toStdString();
        ASSERT_LT(at + 1, text.size());
        EXPECT_TRUE(mnemonics.insert(text.at(at + 1).toLower()).second) << text.toStdString();
    }
}

// ---- Remembered readings -------------------------------------------------------------------

// A settings file of the test's own, never the user's.
class LayoutMemoryTest : public ::testing::Test {
protected:
    ScratchDir scratch_{ScratchDir::Cwd::Stay};
    QString file_ = QString::fromStdString((scratch_.Path() / "settings.ini").string());
};

TEST_F(LayoutMemoryTest, AReadingIsOfferedAgainForTheSameLayoutOnly)
{
    const std::string a = Lab("mortar-A.csv");
    ColumnMappingDialog first(a, "mortar-A.csv");
    Choose(first, "excludeColumnBox", ColumnMappingDialog::tr("(none)"));
    Choose(first, "depthUnitBox", QStringLiteral("cm"));
    TableReading chosen = first.Reading();
    chosen.request.excludeRows = {10};
    {
        QSettings settings(file_, QSettings::IniFormat);
        LayoutMemory(settings).Remember(first.OpenedLayoutKey(), chosen);
    }

    QSettings settings(file_, QSettings::IniFormat);
    const LayoutMemory memory(settings);
    const std::string sameLayout =
        "# specimen A2\nSlice,From (mm),To (mm),Cl (mass %),Remark\n1,0,4,0.3,\n2,4.4,8,0.5,x\n";
    const std::optional<TableReading> recalled =
        memory.Recall(LayoutKey(ReadTableLayout(sameLayout, "A2")));
    ASSERT_TRUE(recalled);
    ExpectNamed(recalled->request.columns,
                {.value = "Cl (mass %)", .from = "From (mm)", .to = "To (mm)"});
    EXPECT_EQ(recalled->request.depthUnit, DepthUnit::Centimetre);
    EXPECT_EQ(recalled->text.delimiter, ',');
    EXPECT_EQ(recalled->request.header, true);
    EXPECT_TRUE(recalled->request.excludeRows.empty()); // rows belong to one file
    EXPECT_FALSE(recalled->text.decimalComma);          // found anew in each file

    // Offered in the dialog in place of the guess, which would leave out rows by Remark.
    ColumnMappingDialog second(sameLayout, "A2", recalled);
    ExpectNamed(second.Reading().request.columns,
                {.value = "Cl (mass %)", .from = "From (mm)", .to = "To (mm)"});
    EXPECT_EQ(second.Reading().request.depthUnit, DepthUnit::Centimetre);
    EXPECT_TRUE(second.Refusal().isEmpty()) << second.Refusal().toStdString();

    for (const char* other : {"mortar-B.xlsx", "mortar-C.csv"}) {
        EXPECT_FALSE(memory.Recall(LayoutKey(ReadTableLayout(Lab(other), other)))) << other;
    }
}

TEST_F(LayoutMemoryTest, KeysWithAnyTextAndASheetAreKeptApart)
{
    QSettings settings(file_, QSettings::IniFormat);
    LayoutMemory memory(settings);
    TableReading slash;
    slash.request.columns.value = "Cl/mass \\ %";
    slash.sheet = "Profile";
    TableReading tab;
    tab.text.delimiter = '\t';
    tab.request.header = false;
    tab.request.columns.value = "2";
    memory.Remember("text, header \"Cl/mass \\ %\"", slash);
    memory.Remember("text, header \"Cl/mass\"", tab);

    const auto first = memory.Recall("text, header \"Cl/mass \\ %\"");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->request.columns.value, slash.request.columns.value);
    EXPECT_EQ(first->sheet, slash.sheet);
    EXPECT_FALSE(first->request.header);
    const auto second = memory.Recall("text, header \"Cl/mass\"");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text.delimiter, '\t');
    EXPECT_EQ(second->request.header, false);
    EXPECT_FALSE(second->sheet);
    EXPECT_FALSE(memory.Recall("text, header \"Cl\""));
}

// ---- Opening a source ----------------------------------------------------------------------

// Presses OK (or Cancel) on the next modal dialog, from inside its event loop.
void AnswerNextDialog(QDialogButtonBox::StandardButton button, int& answered)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, button, &answered] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        ++answered;
        timer->stop();
        timer->deleteLater();
        dialog->findChild<QDialogButtonBox*>()->button(button)->click();
    });
    timer->start(10);
}

TEST_F(LayoutMemoryTest, APlainProfileOpensWithoutTheDialogATableThroughIt)
{
    QSettings settings(file_, QSettings::IniFormat);
    LayoutMemory memory(settings);

    const SourceReading plain =
        AskSourceReading({.origin = "p.txt", .bytes = std::string(tavrel::testing::kWorkedExample)},
                         "p.txt", {}, memory, nullptr);
    EXPECT_EQ(plain.answer, ReadingAnswer::Plain);
    EXPECT_FALSE(plain.table);

    const SourceData c{.origin = "mortar-C.csv", .bytes = Lab("mortar-C.csv")};
    int answered = 0;
    AnswerNextDialog(QDialogButtonBox::Cancel, answered);
    EXPECT_EQ(AskSourceReading(c, "mortar-C.csv", {}, memory, nullptr).answer,
              ReadingAnswer::Cancelled);
    const std::string key = LayoutKey(ReadTableLayout(c.bytes, "mortar-C.csv"));
    EXPECT_FALSE(memory.Recall(key));

    AnswerNextDialog(QDialogButtonBox::Ok, answered);
    const SourceReading table = AskSourceReading(c, "mortar-C.csv", {}, memory, nullptr);
    EXPECT_EQ(answered, 2);
    ASSERT_EQ(table.answer, ReadingAnswer::Table);
    ASSERT_TRUE(table.table);
    EXPECT_EQ(table.table->request.columns.thickness, std::optional<std::string>("Thickness (mm)"));
    const auto recalled = memory.Recall(key);
    ASSERT_TRUE(recalled);
    EXPECT_EQ(recalled->request.columns.value, std::optional<std::string>("Cl (mass %)"));
}

} // namespace
} // namespace tavrel::workbench
