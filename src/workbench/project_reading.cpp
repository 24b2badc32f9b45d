// Reads a project back: refuses, naming the field, anything that would not fit as it was
// saved; opens a newer version's file as far as this version understands it; and states
// where the bytes it fits differ from what the disk or the saved digest says.
#include "base64_text.h"
#include "file_digest.h"
#include "number_text.h"
#include "project_fields.h"
#include "project_file.h"
#include "text_decoding.h"

#include <nlohmann/json.hpp>

#include <set>

namespace tavrel::workbench {

namespace {

using Json = nlohmann::json;

std::string InQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

// A number from `low` to `high`, both included.
double NumberIn(const Field& field, double low, double high, const std::string& what)
{
    const double number = field.Number();
    if (!(number >= low && number <= high)) {
        field.Refuse(field.value.dump() + " is not " + what);
    }
    return number;
}

double Positive(const Field& field, const std::string& what)
{
    const double number = field.Number();
    if (!(number > 0)) {
        field.Refuse(field.value.dump() + " is not " + what + ": it must be above 0");
    }
    return number;
}

std::optional<double> OptionalPositive(const Field& owner, std::string_view key,
                                       const std::string& what)
{
    const std::optional<Field> field = owner.OptionalMember(key);
    return field ? std::optional<double>(Positive(*field, what)) : std::nullopt;
}

std::optional<std::string> OptionalText(const Field& owner, std::string_view key)
{
    const std::optional<Field> field = owner.OptionalMember(key);
    return field ? std::optional<std::string>(field->Text()) : std::nullopt;
}

std::optional<bool> OptionalBoolean(const Field& owner, std::string_view key)
{
    const std::optional<Field> field = owner.OptionalMember(key);
    return field ? std::optional<bool>(field->Boolean()) : std::nullopt;
}

// The bytes as saved, and the digest saved with them.
struct StoredSource {
    SourceData data;
    std::string sha256;
};

StoredSource SourceOf(const Field& field, std::vector<std::string>& unknown)
{
    field.CollectUnknown({"origin", "sha256", "text", "base64"}, unknown);
    StoredSource source;
    source.data.origin = OptionalText(field, "origin").value_or("");
    source.sha256 = field.Member("sha256").Text();
    const std::optional<Field> text = field.OptionalMember("text");
    const std::optional<Field> base64 = field.OptionalMember("base64");
    if (text && base64) {
        field.Refuse("holds both \"text\" and \"base64\"; a source is one or the other");
    }
    if (text) {
        source.data.bytes = text->Text();
    } else if (base64) {
        std::optional<std::string> bytes = BytesOfBase64(base64->Text());
        if (!bytes) {
            base64->Refuse("not valid Base64 (RFC 4648: A-Z, a-z, 0-9, + and /, padded with =, no "
                           "line breaks)");
        }
        source.data.bytes = std::move(*bytes);
    } else {
        field.Refuse(
            "neither \"text\" nor \"base64\" is there to hold the measured profile's bytes");
    }
    return source;
}

TableColumns ColumnsOf(const Field& field, std::vector<std::string>& unknown)
{
    field.CollectUnknown({"value", "from", "to", "depth", "thickness", "exclude", "uncertainty"},
                         unknown);
    return {.value = OptionalText(field, "value"),
            .from = OptionalText(field, "from"),
            .to = OptionalText(field, "to"),
            .depth = OptionalText(field, "depth"),
            .thickness = OptionalText(field, "thickness"),
            .exclude = OptionalText(field, "exclude"),
            .uncertainty = OptionalText(field, "uncertainty")};
}

std::optional<char> DelimiterOf(const Field& owner)
{
    const std::optional<Field> field = owner.OptionalMember("delimiter");
    if (!field) {
        return std::nullopt;
    }
    const std::string text = field->Text();
    if (text != "," && text != ";" && text != "\t") {
        field->Refuse(InQuotes(text) + " is no delimiter; it is \",\", \";\" or \"\\t\"");
    }
    return text.front();
}

std::optional<DeclaredEncoding> EncodingOf(const Field& owner)
{
    const std::optional<Field> field = owner.OptionalMember("encoding");
    if (!field) {
        return std::nullopt;
    }
    const std::string text = field->Text();
    const std::optional<DeclaredEncoding> encoding = EncodingNamed(text);
    if (!encoding) {
        field->Refuse(InQuotes(text) + " is no encoding; it is " + EncodingNameList());
    }
    return encoding;
}

TableReading TableOf(const Field& field, std::vector<std::string>& unknown)
{
    field.CollectUnknown({"columns", "excludeRows", "depthUnit", "header", "delimiter",
                          "decimalComma", "encoding", "sheetDecimalComma", "sheet", "headerRow"},
                         unknown);
    TableReading table;
    TableRequest& request = table.request;
    if (const std::optional<Field> columns = field.OptionalMember("columns")) {
        request.columns = ColumnsOf(*columns, unknown);
    }
    if (const std::optional<Field> rows = field.OptionalMember("excludeRows")) {
        for (const Field& row : rows->Elements()) {
            request.excludeRows.push_back(row.Count());
        }
    }
    if (const std::optional<Field> unit = field.OptionalMember("depthUnit")) {
        request.depthUnit = Named<DepthUnit>(*unit, kDepthUnitNames, "depth unit");
    }
    request.header = OptionalBoolean(field, "header");
    if (const std::optional<Field> row = field.OptionalMember("headerRow")) {
        request.headerRow = row->Count();
        if (*request.headerRow == 0) {
            row->Refuse("0 is no row: rows are counted from 1");
        }
    }
    request.decimalComma = OptionalBoolean(field, "sheetDecimalComma").value_or(false);
    table.text.delimiter = DelimiterOf(field);
    table.text.decimalComma = OptionalBoolean(field, "decimalComma");
    table.text.encoding = EncodingOf(field);
    table.sheet = OptionalText(field, "sheet");
    return table;
}

ConcentrationLevels LevelsOf(const Field& field, std::vector<std::string>& unknown)
{
    field.CollectUnknown({"high", "low"}, unknown);
    const ConcentrationLevels levels{.high = field.Member("high").Number(),
                                     .low = field.Member("low").Number()};
    if (levels.high == levels.low) {
        field.Refuse("the two levels are both " + field.Member("high").value.dump() +
                     "; the specimen's halves started at different concentrations");
    }
    return levels;
}

SearchRange RangeOf(const Field& field, std::vector<std::string>& unknown)
{
    field.CollectUnknown({"low", "high"}, unknown);
    const std::string within =
        "a factor from " + ShortestText(kSmallestFactor) + " to " + ShortestText(kLargestFactor);
    const SearchRange range{
        .low = NumberIn(field.Member("low"), kSmallestFactor, kLargestFactor, within),
        .high = NumberIn(field.Member("high"), kSmallestFactor, kLargestFactor, within)};
    if (!(range.low < range.high)) {
        field.Refuse("its low end " + field.Member("low").value.dump() +
                     " is not below its high end " + field.Member("high").value.dump());
    }
    return range;
}

// Everything a specimen's fit takes but its source.
FitInputs InputsOf(const Field& field, std::vector<std::string>& unknown)
{
    FitInputs inputs;
    inputs.file = field.Member("name").Text();
    const std::string hours = "an elapsed time from " + ShortestText(kMinElapsedHours) + " to " +
                              ShortestText(kLongestElapsedHours) + " hours";
    inputs.hours = NumberIn(field.Member("hours"), kMinElapsedHours, kLongestElapsedHours, hours);
    const std::string celsius = "a temperature from " + ShortestText(kMinTemperature) + " to " +
                                ShortestText(kMaxTemperature) + " °C";
    inputs.temperature =
        NumberIn(field.Member("temperature"), kMinTemperature, kMaxTemperature, celsius);
    inputs.solute = Named<Solute>(field.Member("solute"), kSoluteNames, "solute");
    if (const std::optional<Field> salt = field.OptionalMember("otherSalt")) {
        inputs.otherSalt = Named<Salt>(*salt, kSaltNames, "salt");
    }
    inputs.descending = field.Member("descending").Boolean();

    ModelChoice& model = inputs.model;
    if (const std::optional<Field> slice = field.OptionalMember("sliceLengthCm")) {
        model.sliceLengthCm = NumberIn(*slice, kMinSliceLengthCm, kMaxSliceLengthCm,
                                       "a slice length from " + ShortestText(kMinSliceLengthCm) +
                                           " to " + ShortestText(kMaxSliceLengthCm) + " cm");
    }
    if (const std::optional<Field> given = field.OptionalMember("givenCoefficient")) {
        model.givenCoefficient =
            NumberIn(*given, kMinGivenCoefficient, kMaxGivenCoefficient,
                     "a free-solution coefficient from " + ShortestText(kMinGivenCoefficient) +
                         " to " + ShortestText(kMaxGivenCoefficient) + " m²/s");
    }
    if (const std::optional<Field> range = field.OptionalMember("factorRange")) {
        model.range = RangeOf(*range, unknown);
    }

    MeasuredForm& measured = inputs.measured;
    if (const std::optional<Field> levels = field.OptionalMember("levels")) {
        measured.levels = LevelsOf(*levels, unknown);
    }
    if (const std::optional<Field> fitted = field.OptionalMember("fittedLevels")) {
        fitted->CollectUnknown({"high", "low"}, unknown);
        measured.fitted = {.high = OptionalBoolean(*fitted, "high").value_or(false),
                           .low = OptionalBoolean(*fitted, "low").value_or(false)};
    }
    measured.uncertainty = OptionalPositive(field, "uncertainty", "a standard uncertainty");
    measured.specimenLength = OptionalPositive(field, "specimenLength", "a specimen length");
    measured.stepAt = OptionalPositive(field, "stepAt", "a depth");
    if (const std::optional<Field> table = field.OptionalMember("table")) {
        measured.table = TableOf(*table, unknown);
    }
    return inputs;
}

// The bytes to fit: those saved, as a fit is only the same on the same bytes. The statements
// say where the saved digest or the origin file disagrees with them.
SourceData ChosenSource(const StoredSource& stored, const std::string& name,
                        const CurrentBytes& currentBytes, std::vector<std::string>& statements)
{
    const SourceData& saved = stored.data;
    const bool intact = cli::Sha256Hex(saved.bytes) == stored.sha256;
    std::optional<std::string> now;
    if (!saved.origin.empty() && currentBytes) {
        now = currentBytes(saved.origin);
    }
    if (!intact) {
        // The file on the disk may still hold the bytes the digest was taken of: those are
        // the ones that were saved, so they restore the project's fit.
        if (now && cli::Sha256Hex(*now) == stored.sha256) {
            statements.push_back("The project's copy of " + InQuotes(name) +
                                 " does not match the SHA-256 saved with it, so the project "
                                 "was altered after it was saved; the file " +
                                 InQuotes(saved.origin) +
                                 " matches that SHA-256 and its bytes were used instead.");
            return {.origin = saved.origin, .bytes = std::move(*now)};
        }
        statements.push_back("The project's copy of " + InQuotes(name) +
                             " does not match the SHA-256 saved with it, so the project was "
                             "altered after it was saved; the copy as it now stands in the "
                             "project was kept, and its fit may differ from the one saved.");
        return saved;
    }
    if (now && *now != saved.bytes) {
        statements.push_back("The file " + InQuotes(saved.origin) + " (" + InQuotes(name) +
                             ") changed since the project was saved; the project's copy was "
                             "kept, so the fit is the one saved.");
    }
    return saved;
}

Series SeriesOf(const Field& field, const CurrentBytes& currentBytes,
                std::vector<std::string>& statements, std::vector<std::string>& unknown)
{
    field.CollectUnknown({"model", "temperatureLaw", "shareFactor", "specimens"}, unknown);
    Series series;
    series.model.kind = Named<ModelKind>(field.Member("model"), kModelNames, "model");
    series.model.law = Named<TemperatureLaw>(field.Member("temperatureLaw"), kTemperatureLawNames,
                                             "temperature law");
    series.shareFactor = field.Member("shareFactor").Boolean();
    std::set<std::string> names;
    const std::vector<Field> specimens = field.Member("specimens").Elements();
    for (std::size_t i = 0; i < specimens.size(); ++i) {
        Field specimen = specimens[i];
        specimen.specimen = "specimen " + std::to_string(i + 1);
        if (specimen.value.is_object() && specimen.value.contains("name") &&
            specimen.value["name"].is_string()) {
            specimen.specimen += " (" + InQuotes(specimen.value["name"].get<std::string>()) + ")";
        }
        specimen.CollectUnknown({"name", "source", "hours", "temperature", "solute", "otherSalt",
                                 "descending", "sliceLengthCm", "givenCoefficient", "factorRange",
                                 "levels", "fittedLevels", "uncertainty", "specimenLength",
                                 "stepAt", "table"},
                                unknown);
        FitInputs inputs = InputsOf(specimen, unknown);
        if (!names.insert(inputs.file).second) {
            specimen.Member("name").Refuse("another specimen has this name; each is fitted and "
                                           "reported under its own");
        }
        const StoredSource stored = SourceOf(specimen.Member("source"), unknown);
        SourceData source = ChosenSource(stored, inputs.file, currentBytes, statements);
        series.specimens.push_back({.source = std::move(source), .inputs = std::move(inputs)});
    }
    return series;
}

ProjectView ViewOf(const Field& document, std::size_t specimens, std::vector<std::string>& unknown)
{
    ProjectView view;
    const std::optional<Field> window = document.OptionalMember("window");
    if (!window) {
        return view;
    }
    window->CollectUnknown({"selected"}, unknown);
    if (const std::optional<Field> selected = window->OptionalMember("selected")) {
        view.selected = selected->Count();
        if (*view.selected >= specimens) {
            selected->Refuse(selected->value.dump() + " is beyond the series' " +
                             std::to_string(specimens) + " specimens, counted from 0");
        }
    }
    return view;
}

Json Parsed(std::string_view text)
{
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw ProjectError("Cannot open the project: it is not a JSON document (at byte " +
                           std::to_string(error.byte) + ")");
    } catch (const Json::exception&) {
        throw ProjectError("Cannot open the project: it is not a JSON document this program "
                           "can read (a number beyond the range of numbers, say)");
    }
}

} // namespace

ProjectOpened ReadProject(std::string_view text, const CurrentBytes& currentBytes)
{
    const Json json = Parsed(text);
    const Field document{.value = json, .path = "", .specimen = ""};
    if (!json.is_object()) {
        document.Refuse("it should be a JSON object with \"format\": \"" +
                        std::string(kProjectFormat) + "\", not " + json.type_name());
    }
    const Field format = document.Member("format");
    if (format.Text() != kProjectFormat) {
        format.Refuse(InQuotes(format.Text()) + " is not \"" + std::string(kProjectFormat) +
                      "\": this file is no Tavrel project");
    }
    const Field versionField = document.Member("version");
    const std::size_t version = versionField.Count();
    if (version < 1) {
        versionField.Refuse("0 is no version; they count from 1");
    }
    ProjectOpened opened;
    std::vector<std::string> unknown;
    document.CollectUnknown({"format", "version", "series", "window"}, unknown);
    try {
        opened.project.series =
            SeriesOf(document.Member("series"), currentBytes, opened.statements, unknown);
        opened.project.view = ViewOf(document, opened.project.series.specimens.size(), unknown);
    } catch (const ProjectError& error) {
        if (version > kProjectVersion) {
            throw ProjectError(std::string(error.what()) +
                               ". The project was saved by a newer "
                               "Tavrel (format version " +
                               std::to_string(version) +
                               "), which this version cannot read; open it there.");
        }
        throw;
    }
    std::string fields;
    for (const std::string& field : unknown) {
        fields += (fields.empty() ? "" : ", ") + field;
    }
    if (version > kProjectVersion) {
        opened.statements.insert(
            opened.statements.begin(),
            "The project was saved by a newer Tavrel (format version " + std::to_string(version) +
                "); what this version understands was opened" +
                (fields.empty()
                     ? ", and it found nothing it does not."
                     : ", and these fields it does not know were ignored: " + fields + "."));
    } else if (!fields.empty()) {
        opened.statements.insert(
            opened.statements.begin(),
            "These fields of the project are unknown and were ignored: " + fields + ".");
    }
    return opened;
}

} // namespace tavrel::workbench
