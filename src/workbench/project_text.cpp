// Writes a project: the layout docs/project-format.md describes, keys in a fixed order so
// that two saves of one series are the same bytes and a diff shows what changed.
#include "base64_text.h"
#include "file_digest.h"
#include "project_file.h"
#include "shown_name.h"
#include "text_decoding.h"

#include <nlohmann/json.hpp>

namespace tavrel::workbench {

namespace {

using Json = nlohmann::ordered_json;

// An empty optional becomes an explicit null, so its key stays in the file. The test is for
// presence, not value: an optional holding false or 0 is written as false or 0. Both branches are
// wrapped in Json because the conditional needs one type.
template <typename Value> Json OrNull(const std::optional<Value>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

Json SourceJson(const SourceData& source)
{
    Json json;
    json["origin"] = source.origin;
    json["sha256"] = cli::Sha256Hex(source.bytes);
    // UTF-8 bytes go as JSON text, which keeps a CSV readable and diffable in the project;
    // any other (a workbook, a CSV in a legacy code page) as Base64.
    if (cli::IsUtf8(source.bytes)) {
        json["text"] = source.bytes;
    } else {
        json["base64"] = Base64Text(source.bytes);
    }
    return json;
}

Json ColumnsJson(const TableColumns& columns)
{
    return Json{{"value", OrNull(columns.value)},
                {"from", OrNull(columns.from)},
                {"to", OrNull(columns.to)},
                {"depth", OrNull(columns.depth)},
                {"thickness", OrNull(columns.thickness)},
                {"exclude", OrNull(columns.exclude)},
                {"uncertainty", OrNull(columns.uncertainty)}};
}

Json TableJson(const std::optional<TableReading>& table)
{
    if (!table) {
        return nullptr;
    }
    const TableRequest& request = table->request;
    const std::optional<char> delimiter = table->text.delimiter;
    Json json{
        {"columns", ColumnsJson(request.columns)},
        {"excludeRows", request.excludeRows},
        {"depthUnit", DepthUnitName(request.depthUnit)},
        {"header", OrNull(request.header)},
        {"delimiter", delimiter ? Json(std::string(1, *delimiter)) : Json(nullptr)},
        {"decimalComma", OrNull(table->text.decimalComma)},
        {"encoding",
         table->text.encoding ? Json(EncodingName(*table->text.encoding)) : Json(nullptr)},
        {"sheetDecimalComma", request.decimalComma},
        {"sheet", OrNull(table->sheet)},
    };
    // Written only where declared, so that a project saved before it was known stays as it was.
    if (request.headerRow) {
        json["headerRow"] = *request.headerRow;
    }
    return json;
}

Json LevelsJson(const std::optional<ConcentrationLevels>& levels)
{
    if (!levels) {
        return nullptr;
    }
    return Json{{"high", levels->high}, {"low", levels->low}};
}

Json SpecimenJson(const Specimen& specimen)
{
    const FitInputs& inputs = specimen.inputs;
    const MeasuredForm& measured = inputs.measured;
    const ModelChoice& model = inputs.model;
    const std::optional<Salt> otherSalt = inputs.otherSalt;
    // The model kind and temperature law are left out because they belong to the series:
    // ProjectText writes them once, and FittedInputs puts them over the specimen's own. A
    // different kind set on one specimen would not survive a save.
    return Json{
        {"name", inputs.file},
        {"source", SourceJson(specimen.source)},
        {"hours", inputs.hours},
        {"temperature", inputs.temperature},
        {"solute", SoluteName(inputs.solute)},
        {"otherSalt", otherSalt ? Json(SaltName(*otherSalt)) : Json(nullptr)},
        {"descending", inputs.descending},
        {"sliceLengthCm", model.sliceLengthCm},
        {"givenCoefficient", OrNull(model.givenCoefficient)},
        {"factorRange", Json{{"low", model.range.low}, {"high", model.range.high}}},
        {"levels", LevelsJson(measured.levels)},
        {"fittedLevels", Json{{"high", measured.fitted.high}, {"low", measured.fitted.low}}},
        {"uncertainty", OrNull(measured.uncertainty)},
        {"specimenLength", OrNull(measured.specimenLength)},
        {"stepAt", OrNull(measured.stepAt)},
        {"table", TableJson(measured.table)},
    };
}

} // namespace

std::string ProjectText(const Project& project)
{
    const Series& series = project.series;
    // Starting from an array makes a series without specimens save as [] and not as null.
    Json specimens = Json::array();
    for (const Specimen& specimen : series.specimens) {
        specimens.push_back(SpecimenJson(specimen));
    }
    // The specimens are moved in, since they hold the bytes of every source, and must not be read
    // afterwards.
    const Json document{
        {"format", kProjectFormat},
        {"version", kProjectVersion},
        {"series", Json{{"model", ModelName(series.model.kind)},
                        {"temperatureLaw", TemperatureLawName(series.model.law)},
                        {"shareFactor", series.shareFactor},
                        {"specimens", std::move(specimens)}}},
        {"window", Json{{"selected", OrNull(project.view.selected)}}},
    };
    // Strings are checked for UTF-8 by dump(), not while the document is built, so this is the
    // call the try has to cover.
    try {
        return document.dump(2) + "\n";
    } catch (const Json::type_error&) {
        // Names come from the window, which holds UTF-8; this guards a caller that does not.
        throw ProjectError("Cannot save the project: a name or column in it is not UTF-8 text");
    }
}

} // namespace tavrel::workbench
