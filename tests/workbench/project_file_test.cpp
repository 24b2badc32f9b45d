// A saved series reopens to the same fit: every input and the very bytes come back, a
// damaged file is refused with the field to look at, a newer file opens as far as it is
// understood, and a source that changed or a copy that was altered is stated, not hidden.
#include "file_bytes.h"
#include "file_digest.h"
#include "project_file.h"
#include "same_bits.h"
#include "series_fit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace tavrel::workbench {
namespace {

using nlohmann::json;
using tavrel::testing::ReadBytes;
using tavrel::testing::SameBits;

// The lab folder's path is a macro set by the build. The tests read the real files from it, so
// their names and contents are part of what is checked.
const std::filesystem::path kLab = TAVREL_LAB_EXAMPLES;

// Stands where ReadProject expects a function that fetches a source's bytes by its origin. Finding
// nothing for any origin makes the outcome depend on the project text alone. A missing source is
// no cause for a statement: the round trip below expects none, although three of its specimens
// have an origin.
std::optional<std::string> NoFiles(const std::string& /*origin*/)
{
    return std::nullopt;
}

// A table whose values are in the lab's chloride column.
TableReading ChlorideTable()
{
    TableReading table;
    table.request.columns.value = "Cl (mass %)";
    return table;
}

// The lab series as its README fits it: A from its file with two rows left out, B a binary
// workbook, C pasted (no origin), in semicolons and decimal commas.
Series LabSeries()
{
    // The three specimens place their slices in three ways: A by from and to, B by depth and
    // thickness with a specimen length of 60, C by thickness alone with a length of 40. Together
    // they cover more of the saved fields than three alike would.
    Series series;
    Specimen a;
    a.source = {.origin = (kLab / "mortar-A.csv").string(),
                .bytes = ReadBytes(kLab / "mortar-A.csv")};
    a.inputs.file = "mortar-A.csv";
    a.inputs.hours = 48;
    a.inputs.temperature = 20;
    // The table has to be assigned before the lines that follow, which write through the optional;
    // while it is empty there is nothing to write to.
    a.inputs.measured.table = ChlorideTable();
    a.inputs.measured.table->request.columns.from = "From (mm)";
    a.inputs.measured.table->request.columns.to = "To (mm)";
    a.inputs.measured.table->request.columns.exclude = "Remark";
    // Rows left out by number come on top of the Remark column named above, so both ways of
    // excluding are saved for one specimen. A later test damages the second entry, the 5.
    a.inputs.measured.table->request.excludeRows = {4, 5};

    Specimen b;
    b.source = {.origin = (kLab / "mortar-B.xlsx").string(),
                .bytes = ReadBytes(kLab / "mortar-B.xlsx")};
    b.inputs.file = "mortar-B.xlsx";
    b.inputs.hours = 72;
    b.inputs.temperature = 23;
    b.inputs.measured.table = ChlorideTable();
    b.inputs.measured.table->request.columns.depth = "Depth (mm)";
    b.inputs.measured.table->request.columns.thickness = "Thickness (mm)";
    b.inputs.measured.table->sheet = "Profile";
    b.inputs.measured.specimenLength = 60;

    Specimen c;
    // An empty origin is how a pasted source is told from one read from a file. The bytes still
    // come from the lab's file, so that there is something real to fit.
    c.source = {.origin = "", .bytes = ReadBytes(kLab / "mortar-C.csv")};
    c.inputs.file = "mortar-C.csv";
    c.inputs.hours = 120;
    c.inputs.temperature = 10;
    c.inputs.measured.table = ChlorideTable();
    c.inputs.measured.table->request.columns.thickness = "Thickness (mm)";
    c.inputs.measured.table->text = {
        .delimiter = ';', .decimalComma = true, .encoding = std::nullopt};
    c.inputs.measured.specimenLength = 40;

    // The loop runs over pointers so that the levels are set on a, b and c themselves before each
    // is copied into the series. The order fixes the indices 0, 1 and 2 that the tests below use
    // in paths such as series.specimens[2].
    for (Specimen* specimen : {&a, &b, &c}) {
        specimen->inputs.measured.levels = ConcentrationLevels{.high = 3.2, .low = 0.05};
        series.specimens.push_back(*specimen);
    }
    return series;
}

// A specimen with every field away from its default, and numbers that only read back
// exactly when written with all their digits.
Specimen EveryField()
{
    Specimen specimen;
    // The origin has letters outside ASCII and the bytes have CRLF line ends. Both must survive
    // the JSON string, whose escapes have to give back the same bytes.
    specimen.source = {.origin = "/lab/série 7/ß.csv", .bytes = "depth,value\r\n1,0.5\r\n"};
    FitInputs& inputs = specimen.inputs;
    inputs.file = "ß-7.csv";
    // This sum is 0.30000000000000004 as a double, not 0.3, and needs 17 significant digits to
    // read back. A writer that rounded to 15 would save 0.3, a different number.
    inputs.hours = 0.1 + 0.2;
    inputs.temperature = 100.0 / 3.0;
    inputs.solute = Solute::CaCl2;
    inputs.otherSalt = Salt::MgSO4;
    inputs.descending = true;
    inputs.model.sliceLengthCm = 0.7;
    inputs.model.givenCoefficient = 1.234567890123e-9;
    inputs.model.range = {.low = 0.0001, .high = 9.99};
    MeasuredForm& measured = inputs.measured;
    // High lies below low here, and one of them is negative. The round trip expects such levels to
    // open, whereas two equal levels are refused in the damage cases below.
    measured.levels = ConcentrationLevels{.high = -2.5e-7, .low = 1.0 / 7.0};
    measured.fitted = {.high = true, .low = false};
    // The smallest positive double, and two lines on the largest finite one, stand for the two
    // ends of the range: neither may turn into zero or infinity on the way through the text.
    measured.uncertainty = std::numeric_limits<double>::denorm_min();
    measured.specimenLength = std::numeric_limits<double>::max();
    measured.stepAt = 12.345678901234567;
    TableReading table;
    table.request.columns = {.value = "2",
                             .from = "a",
                             .to = "b",
                             .depth = "c",
                             .thickness = "d",
                             .exclude = "e",
                             .uncertainty = "f"};
    // The last row is 2^64 - 1, the largest 64-bit unsigned value. Passed through a double it
    // would round to 2^64 and no longer fit, so row numbers have to be read as integers.
    table.request.excludeRows = {1, 17, 18446744073709551615ULL};
    table.request.depthUnit = DepthUnit::Micrometre;
    // No header together with a header row of 4 is there for the round trip only; this specimen is
    // saved and reopened but not fitted.
    table.request.header = false;
    table.request.headerRow = 4;
    // The request and the text reading each have a decimalComma. They are given opposite values,
    // so a reader that mixed up the two would be caught.
    table.request.decimalComma = true;
    table.text = {
        .delimiter = '\t', .decimalComma = false, .encoding = DeclaredEncoding::Windows1252};
    table.sheet = "Blatt 2";
    measured.table = table;
    return specimen;
}

// Compares field by field, so that a failure names the field. Doubles go through SameBits because
// EXPECT_DOUBLE_EQ accepts neighbours a few units in the last place apart, which would hide a lost
// digit. An ASSERT in here ends only this function, and the caller's loop goes on to the next
// specimen.
void ExpectSameSpecimen(const Specimen& read, const Specimen& saved)
{
    SCOPED_TRACE(saved.inputs.file);
    EXPECT_EQ(read.source.origin, saved.source.origin);
    EXPECT_EQ(read.source.bytes, saved.source.bytes);
    const FitInputs& r = read.inputs;
    const FitInputs& s = saved.inputs;
    EXPECT_EQ(r.file, s.file);
    EXPECT_TRUE(SameBits(r.hours, s.hours));
    EXPECT_TRUE(SameBits(r.temperature, s.temperature));
    EXPECT_EQ(r.solute, s.solute);
    EXPECT_EQ(r.otherSalt, s.otherSalt);
    EXPECT_EQ(r.descending, s.descending);
    EXPECT_TRUE(SameBits(r.model.sliceLengthCm, s.model.sliceLengthCm));
    EXPECT_EQ(r.model.givenCoefficient.has_value(), s.model.givenCoefficient.has_value());
    if (s.model.givenCoefficient) {
        EXPECT_TRUE(SameBits(*r.model.givenCoefficient, *s.model.givenCoefficient));
    }
    EXPECT_TRUE(SameBits(r.model.range.low, s.model.range.low));
    EXPECT_TRUE(SameBits(r.model.range.high, s.model.range.high));
    const MeasuredForm& rm = r.measured;
    const MeasuredForm& sm = s.measured;
    // This must be an ASSERT, since the lines below dereference both sides once the saved one has
    // levels.
    ASSERT_EQ(rm.levels.has_value(), sm.levels.has_value());
    if (sm.levels) {
        EXPECT_TRUE(SameBits(rm.levels->high, sm.levels->high));
        EXPECT_TRUE(SameBits(rm.levels->low, sm.levels->low));
    }
    EXPECT_EQ(rm.fitted.high, sm.fitted.high);
    EXPECT_EQ(rm.fitted.low, sm.fitted.low);
    for (const auto& [got, want] :
         {std::pair{rm.uncertainty, sm.uncertainty},
          std::pair{rm.specimenLength, sm.specimenLength}, std::pair{rm.stepAt, sm.stepAt}}) {
        ASSERT_EQ(got.has_value(), want.has_value());
        if (want) {
            EXPECT_TRUE(SameBits(*got, *want)) << *got << " for " << *want;
        }
    }
    ASSERT_EQ(rm.table.has_value(), sm.table.has_value());
    // Both sides are without a table here, as the line above has made sure, so nothing is left to
    // compare.
    if (!sm.table) {
        return;
    }
    const TableRequest& rr = rm.table->request;
    const TableRequest& sr = sm.table->request;
    EXPECT_EQ(rr.columns.value, sr.columns.value);
    EXPECT_EQ(rr.columns.from, sr.columns.from);
    EXPECT_EQ(rr.columns.to, sr.columns.to);
    EXPECT_EQ(rr.columns.depth, sr.columns.depth);
    EXPECT_EQ(rr.columns.thickness, sr.columns.thickness);
    EXPECT_EQ(rr.columns.exclude, sr.columns.exclude);
    EXPECT_EQ(rr.columns.uncertainty, sr.columns.uncertainty);
    EXPECT_EQ(rr.excludeRows, sr.excludeRows);
    EXPECT_EQ(rr.depthUnit, sr.depthUnit);
    EXPECT_EQ(rr.header, sr.header);
    EXPECT_EQ(rr.headerRow, sr.headerRow);
    EXPECT_EQ(rr.decimalComma, sr.decimalComma);
    EXPECT_EQ(rm.table->text.delimiter, sm.table->text.delimiter);
    EXPECT_EQ(rm.table->text.decimalComma, sm.table->text.decimalComma);
    EXPECT_EQ(rm.table->sheet, sm.table->sheet);
}

// Saves four specimens, reopens the text without any source files, then checks it three ways:
// field by field, by saving again, and by looking at the JSON itself.
TEST(ProjectFile, EveryFieldReadsBackAsSaved)
{
    Project project;
    project.series = LabSeries();
    project.series.specimens.push_back(EveryField());
    project.series.model = {.kind = ModelKind::Cell, .law = TemperatureLaw::Linear};
    project.series.shareFactor = true;
    // Index 3 is the last of the four specimens, the highest selection allowed. With the three of
    // the lab series alone the same 3 is refused, as the damage cases show.
    project.view.selected = 3;

    const std::string text = ProjectText(project);
    const ProjectOpened opened = ReadProject(text, NoFiles);
    // GoogleTest evaluates what is streamed only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(opened.statements.empty()) << opened.statements.front();
    // Only the specimen that declares a header row writes one: earlier projects save as they
    // always did.
    std::size_t headerRows = 0;
    // Counts the key with its quotes, each search starting one character past the last match. Only
    // EveryField sets a header row, hence the count of 1 expected below.
    for (std::size_t at = text.find("\"headerRow\""); at != std::string::npos;
         at = text.find("\"headerRow\"", at + 1)) {
        ++headerRows;
    }
    EXPECT_EQ(headerRows, 1U);
    const Series& read = opened.project.series;
    EXPECT_EQ(read.model.kind, ModelKind::Cell);
    EXPECT_EQ(read.model.law, TemperatureLaw::Linear);
    EXPECT_TRUE(read.shareFactor);
    EXPECT_EQ(opened.project.view.selected, 3U);
    ASSERT_EQ(read.specimens.size(), project.series.specimens.size());
    for (std::size_t i = 0; i < read.specimens.size(); ++i) {
        ExpectSameSpecimen(read.specimens[i], project.series.specimens[i]);
    }
    // This also catches a change in a written field that ExpectSameSpecimen does not look at. It
    // can't replace that comparison: a field the writer left out would be missing from both texts
    // and they would still agree.
    EXPECT_EQ(ProjectText(opened.project), text) << "a second save is the same bytes";

    // Text sources stay readable in the file; the workbook's binary bytes go as Base64.
    const json document = json::parse(text);
    EXPECT_EQ(document["format"], "tavrel-project");
    EXPECT_EQ(document["version"], 1);
    const json& specimens = document["series"]["specimens"];
    EXPECT_TRUE(specimens[0]["source"].contains("text"));
    EXPECT_TRUE(specimens[1]["source"].contains("base64"));
    // The digest is of the workbook's own bytes, not of their Base64 text.
    EXPECT_EQ(specimens[1]["source"]["sha256"], cli::Sha256Hex(ReadBytes(kLab / "mortar-B.xlsx")));
}

// Fits the series before saving and after reopening, and compares the result texts and the
// digests. The sources come from the project alone, as NoFiles offers none.
TEST(ProjectFile, TheReopenedSeriesFitsTheSame)
{
    Project project;
    project.series = LabSeries();
    const auto before = FitSeries(project.series);
    const ProjectOpened opened = ReadProject(ProjectText(project), NoFiles);
    const auto after = FitSeries(opened.project.series);
    ASSERT_EQ(after.size(), 3U);
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Two fits that failed in the same way could compare equal, so the first has to have
        // succeeded.
        ASSERT_TRUE(before[i].Fitted()) << before[i].error.value_or("");
        EXPECT_EQ(after[i].resultText, before[i].resultText);
        EXPECT_EQ(after[i].sha256, before[i].sha256);
    }
    // A fixed value besides the comparison: if both fits drifted together, the loop above would
    // not notice.
    EXPECT_EQ(before[1].resultText, "Tortuosity = 0.345") << "the workbook, as the README has it";
}

// The lab series' project as JSON, for a test to damage.
json LabDocument()
{
    // Starting from what ProjectText writes means a test's own change is the only thing wrong with
    // the document.
    Project project;
    project.series = LabSeries();
    return json::parse(ProjectText(project));
}

// Each case breaks one thing and expects ReadProject to throw a ProjectError that says where.
// People's numbering and the path differ by one: "specimen 3" is series.specimens[2].
TEST(ProjectFile, ADamagedFileIsRefusedNamingTheField)
{
    struct Case {
        const char* what;
        // A function rather than the text itself, so a document is built only when its case runs;
        // the nested arrays alone take two million characters.
        std::function<std::string()> text;
        // Only a part of the message, looked for with find, so a case may leave out the specimen's
        // name or a list of allowed values.
        const char* message;
    };
    const auto damaged = [](const std::function<void(json&)>& damage) {
        // The function is captured by copy. The parameter refers to a temporary made from the
        // lambda in the case, which is gone by the time the loop calls text().
        return [damage] {
            // A new document for each call keeps one case's damage out of the next.
            json document = LabDocument();
            damage(document);
            return document.dump();
        };
    };
    // Goes through ProjectText instead of damaging the JSON, so the writer's own treatment of NaN
    // is tested: the loss comes to light when the file is opened.
    const auto nanTemperature = [] {
        Project project;
        project.series = LabSeries();
        project.series.specimens[1].inputs.temperature = std::nan("");
        return ProjectText(project);
    };
    // Some inputs are chosen closely. The cut-off text has 29 characters, so the parser fails at
    // byte 30, just past its end. 1e999 is well-formed JSON but above the largest double, about
    // 1.8e308. The million nested arrays must get the same answer as [1, 2] rather than exhaust
    // the stack. The Base64 has eight characters, a valid length, and fails for the x after its
    // padding. Low becomes 3.2 to equal the high level already there. A specimen that is a number
    // has no name, so its message gives only its position.
    const std::vector<Case> cases = {
        {"not JSON", [] { return std::string(R"({"format": "tavrel-project", )"); },
         "Cannot open the project: it is not a JSON document (at byte 30)"},
        {"a number beyond any double",
         [] { return std::string(R"({"format": "tavrel-project", "version": 1e999})"); },
         "Cannot open the project: it is not a JSON document this program can read"},
        {"arrays nested a million deep",
         [] { return std::string(1000000, '[') + std::string(1000000, ']'); },
         "should be a JSON object with \"format\": \"tavrel-project\", not array"},
        {"an array at the top", [] { return std::string("[1, 2]"); },
         "should be a JSON object with \"format\": \"tavrel-project\", not array"},
        {"another format", damaged([](json& d) { d["format"] = "tavrel-plan"; }),
         "format: \"tavrel-plan\" is not \"tavrel-project\": this file is no Tavrel project"},
        {"no version", damaged([](json& d) { d.erase("version"); }), "\"version\" is missing"},
        {"a version in words", damaged([](json& d) { d["version"] = "1"; }),
         "version: should be a whole number of 0 or more, not a string"},
        {"hours as text", damaged([](json& d) { d["series"]["specimens"][0]["hours"] = "48 h"; }),
         "specimen 1 (\"mortar-A.csv\"), series.specimens[0].hours: should be a number, not a "
         "string"},
        {"negative hours", damaged([](json& d) { d["series"]["specimens"][2]["hours"] = -3; }),
         "specimen 3 (\"mortar-C.csv\"), series.specimens[2].hours: -3 is not an elapsed time "
         "from 0 to 100000 hours"},
        {"a NaN, which JSON writes as null", nanTemperature,
         "specimen 2 (\"mortar-B.xlsx\"), series.specimens[1].temperature: should be a number, "
         "not null"},
        {"an unknown model", damaged([](json& d) { d["series"]["model"] = "diffusive"; }),
         "series.model: \"diffusive\" is no model; it is one of \"cell\" or \"continuous\""},
        {"an unknown depth unit",
         damaged([](json& d) { d["series"]["specimens"][0]["table"]["depthUnit"] = "inch"; }),
         "series.specimens[0].table.depthUnit: \"inch\" is no depth unit"},
        {"bad Base64",
         damaged([](json& d) { d["series"]["specimens"][1]["source"]["base64"] = "UEsDBA=x"; }),
         "specimen 2 (\"mortar-B.xlsx\"), series.specimens[1].source.base64: not valid Base64"},
        {"no bytes", damaged([](json& d) { d["series"]["specimens"][2]["source"].erase("text"); }),
         "series.specimens[2].source: neither \"text\" nor \"base64\" is there"},
        {"a header row 0",
         damaged([](json& d) { d["series"]["specimens"][0]["table"]["headerRow"] = 0; }),
         "series.specimens[0].table.headerRow: 0 is no row: rows are counted from 1"},
        {"a negative row",
         damaged([](json& d) { d["series"]["specimens"][0]["table"]["excludeRows"][1] = -5; }),
         "series.specimens[0].table.excludeRows[1]: should be a whole number of 0 or more, not "
         "-5"},
        {"equal levels",
         damaged([](json& d) { d["series"]["specimens"][0]["levels"]["low"] = 3.2; }),
         "series.specimens[0].levels: the two levels are both 3.2"},
        {"a zero specimen length",
         damaged([](json& d) { d["series"]["specimens"][1]["specimenLength"] = 0; }),
         "series.specimens[1].specimenLength: 0 is not a specimen length: it must be above 0"},
        {"two specimens of one name",
         damaged([](json& d) { d["series"]["specimens"][2]["name"] = "mortar-A.csv"; }),
         "specimen 3 (\"mortar-A.csv\"), series.specimens[2].name: another specimen has this "
         "name"},
        {"a specimen that is a number", damaged([](json& d) { d["series"]["specimens"][1] = 7; }),
         "specimen 2, series.specimens[1]: should be an object, not a number"},
        {"specimens not a list",
         damaged([](json& d) { d["series"]["specimens"] = json::object(); }),
         "series.specimens: should be an array, not an object"},
        {"a selection beyond the series", damaged([](json& d) { d["window"]["selected"] = 3; }),
         "window.selected: 3 is beyond the series' 3 specimens"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            static_cast<void>(ReadProject(c.text(), NoFiles));
            // Reached only if nothing was thrown. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "opened";
        } catch (const ProjectError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(ProjectFile, ANewerVersionOpensWhatItUnderstands)
{
    // This document is kept and changed again in the last part of the test, where it still has
    // version 2 and the unknown fields.
    json document = LabDocument();
    document["version"] = 2;
    document["series"]["specimens"][0]["colour"] = "teal";
    document["layout"] = {{"split", 0.4}};
    const ProjectOpened opened = ReadProject(document.dump(), NoFiles);
    EXPECT_EQ(opened.project.series.specimens.size(), 3U);
    ASSERT_EQ(opened.statements.size(), 1U);
    // The fields are listed as the JSON orders them: nlohmann's objects sort their keys, so layout
    // comes before series although it was added later.
    EXPECT_EQ(opened.statements[0],
              "The project was saved by a newer Tavrel (format version 2); what this version "
              "understands was opened, and these fields it does not know were ignored: layout, "
              "series.specimens[0].colour.");

    // In a file of this version, a field it does not know is named too.
    json current = LabDocument();
    current["series"]["specimens"][2]["colour"] = "teal";
    const ProjectOpened known = ReadProject(current.dump(), NoFiles);
    ASSERT_EQ(known.statements.size(), 1U);
    EXPECT_EQ(known.statements[0], "These fields of the project are unknown and were ignored: "
                                   "series.specimens[2].colour.");

    // One whose fields of this version changed cannot be fitted as it was saved.
    document["series"]["specimens"][0]["hours"] = json{{"value", 48}, {"unit", "h"}};
    // An unknown field can be ignored, but hours is known and now an object where a number is
    // expected. The error has to give both the field and the newer version, which tells the user
    // why an undamaged file does not open.
    try {
        static_cast<void>(ReadProject(document.dump(), NoFiles));
        ADD_FAILURE() << "opened";
    } catch (const ProjectError& error) {
        EXPECT_NE(std::string(error.what()).find("series.specimens[0].hours: should be a number"),
                  std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("saved by a newer Tavrel (format version 2)"),
                  std::string::npos)
            << error.what();
    }
}

// The saved copy matches its digest throughout this test, so it wins over whatever the file on
// disk now holds, and a difference is only stated.
TEST(ProjectFile, AChangedSourceKeepsTheProjectsCopy)
{
    Project project;
    project.series = LabSeries();
    const std::string text = ProjectText(project);
    const std::string origin = project.series.specimens[0].source.origin;
    const std::string saved = project.series.specimens[0].source.bytes;

    const ProjectOpened unchanged =
        ReadProject(text, [](const std::string& file) { return ReadBytes(file); });
    EXPECT_TRUE(unchanged.statements.empty()) << unchanged.statements.front();

    // Only A's origin gives altered bytes; the others are read as they are, so exactly one
    // statement is due. What the added line says does not matter, as the series is not fitted
    // here.
    const ProjectOpened changed = ReadProject(text, [&](const std::string& file) {
        return file == origin ? std::optional<std::string>(saved + "9;50;51;2.9;\n")
                              : ReadBytes(file);
    });
    ASSERT_EQ(changed.statements.size(), 1U);
    EXPECT_EQ(changed.statements[0], "The file \"" + origin +
                                         "\" (\"mortar-A.csv\") changed since the project was "
                                         "saved; the project's copy was kept, so the fit is the "
                                         "one saved.");
    EXPECT_EQ(changed.project.series.specimens[0].source.bytes, saved);
}

// Here the copy no longer matches its digest, so the digest decides. With no file to be had the
// altered copy is kept; a file that matches the digest replaces it. Either way one statement tells
// the user.
TEST(ProjectFile, AnAlteredCopyIsStatedAndTheFileMatchingItsDigestIsUsed)
{
    json document = LabDocument();
    // A reference, so that the assignment below changes the document itself. The two strings after
    // it are copies, so the saved text outlives its replacement.
    json& source = document["series"]["specimens"][0]["source"];
    const std::string saved = source["text"];
    const std::string origin = source["origin"];
    const std::string altered = saved + "9,50,51,2.9,\n";
    // Only the text is replaced. The sha256 beside it remains that of the saved bytes, and this is
    // what makes the alteration visible.
    source["text"] = altered;

    const ProjectOpened kept = ReadProject(document.dump(), NoFiles);
    ASSERT_EQ(kept.statements.size(), 1U);
    EXPECT_EQ(kept.statements[0],
              "The project's copy of \"mortar-A.csv\" does not match the SHA-256 saved with it, "
              "so the project was altered after it was saved; the copy as it now stands in the "
              "project was kept, and its fit may differ from the one saved.");
    EXPECT_EQ(kept.project.series.specimens[0].source.bytes, altered);

    // A's origin now yields the bytes the digest was made from, and the other origins nothing.
    const ProjectOpened restored = ReadProject(document.dump(), [&](const std::string& file) {
        return file == origin ? std::optional<std::string>(saved) : std::nullopt;
    });
    ASSERT_EQ(restored.statements.size(), 1U);
    EXPECT_NE(restored.statements[0].find("the file \"" + origin +
                                          "\" matches that SHA-256 and its bytes were used"),
              std::string::npos)
        << restored.statements[0];
    EXPECT_EQ(restored.project.series.specimens[0].source.bytes, saved);
}

// Keeps the documentation's example working: the first JSON block of the page must be a whole
// project with one specimen, open without statements and fit.
TEST(ProjectFile, TheDocumentedExampleOpens)
{
    const std::string page = ReadBytes(std::filesystem::path(TAVREL_DOCS) / "project-format.md");
    const std::size_t begin = page.find("```json\n");
    ASSERT_NE(begin, std::string::npos);
    const std::size_t end = page.find("```\n", begin + 8);
    // The opening fence with its line end is 8 characters long. With begin at 100 and end at 500,
    // the text taken starts at 108 and is 392 long, up to the closing fence.
    const ProjectOpened opened = ReadProject(page.substr(begin + 8, end - begin - 8), NoFiles);
    EXPECT_TRUE(opened.statements.empty()) << opened.statements.front();
    ASSERT_EQ(opened.project.series.specimens.size(), 1U);
    const auto reports = FitSeries(opened.project.series);
    EXPECT_TRUE(reports[0].Fitted()) << reports[0].error.value_or("");
}

// The reader for real files, in the same form as NoFiles. A file that is not there gives nothing
// rather than an exception, and a binary workbook is read to show that its bytes arrive unchanged.
TEST(ProjectFile, OriginBytesOnDiskReadsTheFileOrNothing)
{
    EXPECT_EQ(OriginBytesOnDisk((kLab / "mortar-B.xlsx").string()),
              ReadBytes(kLab / "mortar-B.xlsx"));
    EXPECT_EQ(OriginBytesOnDisk((kLab / "no-such-file.csv").string()), std::nullopt);
}

} // namespace
} // namespace tavrel::workbench
