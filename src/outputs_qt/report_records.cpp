/*
 * Turns a table row or a specimen's section into one line of JSON and back, so that neither has to
 * stay in memory until the pages are laid out. The functions work in pairs, RowLine with RowOf,
 * SectionLine with SectionOf and, for the plot inside a section, JsonOf with PlotOf; a key changed
 * in one must be changed in its partner. ForEachLine cuts what the scratch file gives back into
 * these lines again.
 */
#include "report_records.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace tavrel::outputs_qt {

namespace {

using nlohmann::json;

json JsonOf(const cli::PlotInput& plot)
{
    json value = {{"title", plot.title},
                  {"captions", plot.captions},
                  {"plainCaptions", plot.plainCaptions},
                  {"measured", plot.measured},
                  {"fitted", plot.fitted},
                  {"cellWidth", plot.cellWidth},
                  {"measuredAt", plot.measuredAt},
                  {"residuals", plot.residuals},
                  {"conditions", plot.conditions}};
    // An absent optional leaves no key at all, and PlotOf goes by the key's presence.
    if (plot.levels) {
        // Stored by position, high at 0 and low at 1, as PlotOf reads them.
        value["levels"] = {plot.levels->high, plot.levels->low};
    }
    if (plot.positionUnit) {
        value["positionUnit"] = {{"name", plot.positionUnit->name},
                                 {"perSlice", plot.positionUnit->perSlice}};
    }
    return value;
}

cli::PlotInput PlotOf(const json& value)
{
    cli::PlotInput plot;
    // at() throws when a key is missing, so an incomplete line ends in an exception, not in a
    // half-filled plot.
    value.at("title").get_to(plot.title);
    value.at("captions").get_to(plot.captions);
    value.at("plainCaptions").get_to(plot.plainCaptions);
    value.at("measured").get_to(plot.measured);
    value.at("fitted").get_to(plot.fitted);
    value.at("cellWidth").get_to(plot.cellWidth);
    value.at("measuredAt").get_to(plot.measuredAt);
    value.at("residuals").get_to(plot.residuals);
    value.at("conditions").get_to(plot.conditions);
    if (value.contains("levels")) {
        plot.levels = ConcentrationLevels{.high = value["levels"].at(0).get<double>(),
                                          .low = value["levels"].at(1).get<double>()};
    }
    if (value.contains("positionUnit")) {
        plot.positionUnit =
            cli::PositionUnit{.name = value["positionUnit"].at("name").get<std::string>(),
                              .perSlice = value["positionUnit"].at("perSlice").get<double>()};
    }
    return plot;
}

// A name that is not UTF-8 (bytes as the system gave them) cannot be shown as text: its
// stray bytes become U+FFFD rather than failing the report.
std::string LineOf(const json& value)
{
    // An indent of -1 keeps the JSON on one line, and a line break inside a string is written as
    // an escape. The one added here is thus the only raw break, which lets ForEachLine split on
    // it.
    return value.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

} // namespace

std::string RowLine(const cli::SummaryRow& row)
{
    return LineOf({{"cells", row.cells}, {"sha256", row.sha256}, {"failed", row.failed}});
}

std::string SectionLine(const SpecimenSection& section)
{
    json value = {{"number", section.number},         {"file", section.file},
                  {"errors", section.texts.errors},   {"notes", section.texts.notes},
                  {"details", section.texts.details}, {"numbers", section.texts.numbers}};
    if (section.plot) {
        value["plot"] = JsonOf(*section.plot);
    }
    return LineOf(value);
}

cli::SummaryRow RowOf(std::string_view line)
{
    const json value = json::parse(line);
    cli::SummaryRow row;
    value.at("cells").get_to(row.cells);
    value.at("sha256").get_to(row.sha256);
    value.at("failed").get_to(row.failed);
    return row;
}

SpecimenSection SectionOf(std::string_view line)
{
    const json value = json::parse(line);
    SpecimenSection section;
    value.at("number").get_to(section.number);
    value.at("file").get_to(section.file);
    value.at("errors").get_to(section.texts.errors);
    value.at("notes").get_to(section.texts.notes);
    value.at("details").get_to(section.texts.details);
    value.at("numbers").get_to(section.texts.numbers);
    if (value.contains("plot")) {
        section.plot = PlotOf(value["plot"]);
    }
    return section;
}

void ForEachLine(ScratchFile& scratch, const std::function<void(std::string_view)>& take)
{
    // Holds the start of a line whose break has not come yet, as a chunk may end anywhere:
    // "ab\ncd" followed by "e\n" gives the lines "ab" and "cde".
    std::string pending;
    scratch.ReadBack([&](std::string_view bytes) {
        pending += bytes;
        std::size_t start = 0;
        for (std::size_t end = pending.find('\n'); end != std::string::npos;
             end = pending.find('\n', start)) {
            // The view points into `pending`, which changes below, so `take` must copy whatever it
            // keeps.
            take(std::string_view(pending).substr(start, end - start));
            start = end + 1;
        }
        // Done once per chunk, after the loop, because `start` and `end` count from the front of
        // `pending`. Text without a closing break is not handed on; RowLine and SectionLine both
        // write one.
        pending.erase(0, start);
    });
}

} // namespace tavrel::outputs_qt
