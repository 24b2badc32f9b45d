// A file name of any bytes, and an error message of any bytes, through every writer that
// shows them: the batch's result line, the summary's CSV row, the JSON record and the plot.
// Each must keep one line (one row, one record) without a control byte, be UTF-8 where the
// format needs it, parse as XML for the plot, and show the name so that it reads back as
// its exact bytes. The same bytes as a sheet's name must give a part of a file name that
// every system can write.
//
// Input: the name's bytes; after a NUL, the bytes of the error that ended the file's run
// (none: the file was fitted).
#include "fuzz_check.h"
#include "profile_files.h"
#include "report_sinks.h"
#include "shell_word.h"
#include "shown_name.h"
#include "summary_records.h"
#include "svg_plot.h"
#ifdef TAVREL_XML_CHECK
#include "xml_check.h"
#endif

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using tavrel::fuzz::Require;

constexpr std::string_view kResult = "Tortuosity = 0.500";

bool HasControlByte(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// The name a shown form stands for: itself, or what a shell reads from the escaped form.
std::optional<std::string> NameOf(std::string_view shown)
{
    if (shown.starts_with('\'')) {
        return tavrel::testing::ShellWordBytes(shown);
    }
    return std::string(shown);
}

void CheckShown(std::string_view shown, const std::string& name, std::string_view where)
{
    Require(!HasControlByte(shown), where, "a control byte in the shown name");
    Require(tavrel::cli::IsUtf8(shown), where, "the shown name is not UTF-8");
    Require(NameOf(shown) == name, where, "the shown name does not read back as the name");
}

void CheckResultLine(const tavrel::cli::FileReport& report)
{
    tavrel::cli::BatchOptions batch;
    batch.files = {report.file, "other.txt"}; // a batch: one line per file
    std::ostringstream out;
    std::ostringstream err;
    tavrel::cli::MakeReportSink(batch, '.', out, err)->Report(report, {});
    const std::string line = out.str();
    Require(err.str().empty(), "the result line goes to stdout alone");
    Require(line.find('\n') == line.size() - 1, "one result line", line);
    const std::string_view text(line.data(), line.size() - 1);
    Require(!HasControlByte(text) && tavrel::cli::IsUtf8(text),
            "the result line is UTF-8 without controls", text);
    const std::string tail = report.error ? ": error: " : ": " + std::string(kResult);
    const std::size_t end = report.error ? text.find(tail) : text.rfind(tail);
    Require(end != std::string_view::npos, "the result line holds its result", text);
    if (report.error) {
        // The name may hold ": error: " itself: the shown name is the first prefix that
        // reads back.
        std::size_t at = end;
        while (at != std::string_view::npos && NameOf(text.substr(0, at)) != report.file) {
            at = text.find(tail, at + 1);
        }
        Require(at != std::string_view::npos, "the error line's name reads back", text);
    } else {
        CheckShown(text.substr(0, end), report.file, "the result line's name");
    }
}

void CheckCsvRow(const tavrel::cli::FileReport& report)
{
    const std::string row = tavrel::cli::SummaryCsvRow(report, {});
    Require(row.ends_with("\r\n"), "the CSV row ends in CR LF");
    // The first field as RFC 4180 reads it.
    std::string field;
    std::size_t at = 0;
    if (row.starts_with('"')) {
        for (at = 1; at < row.size(); ++at) {
            if (row[at] == '"' && row.compare(at, 2, "\"\"") == 0) {
                field += '"';
                ++at;
            } else if (row[at] == '"') {
                ++at;
                break;
            } else {
                field += row[at];
            }
        }
    } else {
        at = row.find(',');
        field = row.substr(0, at);
    }
    Require(at < row.size() && row[at] == ',', "the CSV file field ends at a comma", row);
    // A shown name that a spreadsheet would take for a formula has an apostrophe before it.
    const bool marked = field.size() > 1 && field.front() == '\'' &&
                        std::string_view("=+-@\t\r").find(field[1]) != std::string_view::npos;
    const std::string_view shown = marked && NameOf(field) != report.file
                                       ? std::string_view(field).substr(1)
                                       : std::string_view(field);
    CheckShown(shown, report.file, "the CSV file field");
}

void CheckJsonRecord(const tavrel::cli::FileReport& report)
{
    const std::string line = tavrel::cli::SummaryJsonLine(report, {});
    Require(line.find('\n') == std::string::npos, "one JSON line", line);
    // nlohmann refuses text that is not UTF-8.
    const auto record = nlohmann::ordered_json::parse(line, nullptr, false);
    Require(!record.is_discarded(), "the JSON record parses", line);
    const bool utf8 = tavrel::cli::IsUtf8(report.file);
    Require(record.contains("file_bytes") == !utf8, "file_bytes exactly for names not UTF-8", line);
    if (utf8) {
        Require(record.at("file") == report.file, "\"file\" is the name", line);
        return;
    }
    const std::string hex = record.at("file_bytes");
    std::string name;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        name += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
    }
    Require(hex.size() == 2 * name.size() && name == report.file,
            "\"file_bytes\" reads back as the name", line);
}

std::string XmlText(std::string_view escaped)
{
    std::string text;
    for (std::size_t at = 0; at < escaped.size(); ++at) {
        bool entity = false;
        for (const auto& [name, c] : {std::pair{"&amp;", '&'}, std::pair{"&lt;", '<'},
                                      std::pair{"&gt;", '>'}, std::pair{"&quot;", '"'}}) {
            if (escaped.substr(at).starts_with(name)) {
                text += c;
                at += std::string_view(name).size() - 1;
                entity = true;
                break;
            }
        }
        text += entity ? "" : std::string(1, escaped[at]);
    }
    return text;
}

void CheckPlot(const std::string& name)
{
    const std::string svg = tavrel::cli::SvgPlot({.title = name,
                                                  .captions = {std::string(kResult)},
                                                  .measured = {0.2, 0.8},
                                                  .fitted = {0.1, 0.4, 0.6, 0.9}});
#ifdef TAVREL_XML_CHECK
    const std::optional<std::string> error = tavrel::testing::XmlError(svg);
    Require(!error, "the plot is well-formed XML", error.value_or(""));
#endif
    // A long title is broken into lines, which put together are the shown name.
    const std::string_view open = "font-weight=\"bold\">";
    std::string title;
    bool titled = false;
    for (std::size_t start = svg.find(open); start != std::string::npos;
         start = svg.find(open, start)) {
        start += open.size();
        const std::size_t end = svg.find("</text>", start);
        Require(end != std::string::npos, "the plot's title lines end");
        title += XmlText(std::string_view(svg).substr(start, end - start));
        titled = true;
    }
    Require(titled, "the plot has a title");
    CheckShown(title, name, "the plot's title");
}

// Windows refuses these characters and the control bytes in a name, and drops dots and
// blanks at its end: two sheets would then write one file unseen.
void CheckSafeSheetName(const std::string& sheet)
{
    const std::string safe = tavrel::SafeSheetName(sheet);
    Require(safe.size() <= sheet.size(), "the safe name is no longer than the sheet's", safe);
    Require(!HasControlByte(safe), "no control byte in the safe name", safe);
    Require(safe.find_first_of("<>:\"/\\|?*") == std::string::npos,
            "no character Windows refuses in the safe name", safe);
    Require(safe.empty() || (safe.back() != '.' && safe.back() != ' '),
            "the safe name ends in neither a dot nor a blank", safe);
    // Every other byte stays where it was, so that sheets that differ elsewhere stay apart.
    for (std::size_t at = 0; at < safe.size(); ++at) {
        Require(safe[at] == sheet[at] || safe[at] == '_',
                "the safe name keeps the sheet's other bytes in place", safe);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    tavrel::cli::FileReport report;
    report.file = std::string(input.substr(0, split));
    if (split != std::string_view::npos) {
        report.error = std::string(input.substr(split + 1));
    } else {
        report.resultText = kResult;
        report.factor = 0.5;
    }
    CheckResultLine(report);
    CheckCsvRow(report);
    CheckJsonRecord(report);
    CheckPlot(report.file);
    CheckSafeSheetName(report.file);
    return 0;
}
