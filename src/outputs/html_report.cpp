/*
 * Builds the HTML report from specimens that arrive one by one. Add numbers each specimen through
 * the tally, then puts its table row in one scratch file and its section in another. Finish comes
 * after the last Add and joins them in page order: facts, summary rows, series, sections,
 * assumptions. The page cannot be written as specimens arrive, because its head needs the final
 * counts and the whole table comes before the first section. Helpers return finished markup, so
 * plain text is escaped where it enters and not again later.
 */
#include "html_report.h"

#include "file_and_sheet_name.h"
#include "html_text.h"
#include "number_text.h"
#include "report_text.h"
#include "svg_plot.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace tavrel::cli {

namespace {

// Printed on A4 as on a screen: the table's heading repeats on each page, no row, plot or
// specimen's numbers split across a page break, and nothing wider than the page.
constexpr std::string_view kStyle = R"(
@page { size: A4; margin: 14mm 12mm; }
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 10pt; color: #111;
       max-width: 60rem; margin: 1rem auto; padding: 0 1rem; line-height: 1.35; }
h1 { font-size: 16pt; margin: 0 0 0.5rem; }
h2 { font-size: 13pt; margin: 1.5rem 0 0.5rem; border-bottom: 1px solid #999;
     break-after: avoid; }
h3 { font-size: 11pt; margin: 0 0 0.4rem; overflow-wrap: anywhere; break-after: avoid; }
table { border-collapse: collapse; width: 100%; table-layout: fixed; }
th, td { border: 1px solid #bbb; padding: 2px 4px; vertical-align: top; text-align: left;
         overflow-wrap: anywhere; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
th { background: #eee; }
.facts th { width: 9rem; }
.summary { font-size: 7.5pt; }
.summary td.number { text-align: right; white-space: nowrap; }
.hash, code { font-family: "DejaVu Sans Mono", monospace; }
.hash { font-size: 6.5pt; color: #444; display: block; }
.error { color: #a00; }
section.specimen { break-inside: avoid; margin: 1rem 0 1.5rem; }
figure { margin: 0 0 0.5rem; }
svg { max-width: 100%; height: auto; }
.numbers { font-size: 8.5pt; }
.series td, .series th { width: 33%; }
.numbers th { width: 40%; font-weight: normal; font-family: "DejaVu Sans Mono", monospace; }
)";

// Takes markup, not plain text: callers escape first, since links and spans must pass through. An
// empty `kind` leaves out the class.
std::string Cell(std::string_view html, std::string_view kind = {})
{
    return kind.empty() ? "<td>" + std::string(html) + "</td>"
                        : "<td class=\"" + std::string(kind) + "\">" + std::string(html) + "</td>";
}

// The row's link and the section's id both come from here, so they cannot drift apart: specimen 3
// is "specimen-3" in both.
std::string Anchor(std::size_t number)
{
    return "specimen-" + std::to_string(number);
}

std::string SummaryRowHtml(const SummaryRow& row, std::size_t number)
{
    // The first cell stands outside the loop because it links to the specimen's section and
    // carries the file's hash, when there is one, on a line of its own.
    std::string html =
        "<tr>" + Cell("<a href=\"#" + Anchor(number) + "\">" + HtmlText(row.cells[0]) + "</a>" +
                      (row.sha256.empty() ? "" : "<span class=\"hash\">" + row.sha256 + "</span>"));
    for (std::size_t column = 1; column < kSummaryColumns; ++column) {
        // The numbers' columns, from D0 to the misfit, are set right.
        const bool numeric = column >= 3 && column <= 7;
        // In a failed row the last column is shown as the error.
        const bool error = row.failed && column + 1 == kSummaryColumns;
        html += Cell(error ? "<span class=\"error\">" + HtmlText(row.cells[column]) + "</span>"
                           : HtmlText(row.cells[column]),
                     numeric ? "number" : "");
    }
    return html + "</tr>\n";
}

// Leaves the table and its body open: the rows follow from the scratch file, and Finish writes the
// closing tags.
std::string SummaryHead()
{
    std::string html = "<table class=\"summary\">\n<colgroup>";
    for (const double width : SummaryColumnWidths()) {
        // Widths are fractions of the table. Rounding matters, as 0.29 * 100 falls just below 29
        // in binary and truncation would give 28%. The fixed table layout in kStyle makes these
        // widths hold whatever the cells contain.
        html += "<col style=\"width:" + std::to_string(std::lround(width * 100)) + "%\">";
    }
    html += "</colgroup>\n<thead><tr>";
    for (const std::string_view heading : SummaryHeadings()) {
        html += "<th>" + HtmlText(heading) + "</th>";
    }
    return html + "</tr></thead>\n<tbody>\n";
}

// Unlike Cell, this takes plain text and escapes it. No lines give an empty string, so callers
// need not check first.
std::string Paragraphs(const std::vector<std::string>& lines, std::string_view kind = {})
{
    std::string html;
    for (const std::string& line : lines) {
        html += (kind.empty() ? std::string("<p>") : "<p class=\"" + std::string(kind) + "\">") +
                HtmlText(line) + "</p>\n";
    }
    return html;
}

// A specimen without a plot still gets its section, so the link from its summary row has a target.
std::string Section(const FileReport& report, const FitInputs& inputs, RecordExtras extras,
                    std::size_t number)
{
    const SpecimenTexts texts = SpecimenTextsOf(report, inputs, extras);
    std::string html = "<section class=\"specimen\" id=\"" + Anchor(number) + "\">\n<h3>" +
                       std::to_string(number) + ". " +
                       HtmlText(SpecimenName(report.file, report.sheet)) + "</h3>\n";
    if (report.plot) {
        // A picture already drawn is used as it is; otherwise the plot is drawn now.
        const std::string svg = report.plotSvg.empty() ? SvgPlot(*report.plot) : report.plotSvg;
        // All plots end up in one document, where ids must be unique. The specimen's number is
        // added to each: id="a" in specimen 3 becomes id="a-3", and url(#a) follows it.
        html += "<figure>" + InlineSvg(svg, number) + "</figure>\n";
    }
    html += Paragraphs(texts.errors, "error");
    // Checked because an empty list would otherwise leave a bare ul element in the page.
    if (!texts.notes.empty()) {
        html += "<ul class=\"notes\">\n";
        for (const std::string& note : texts.notes) {
            html += "<li>" + HtmlText(note) + "</li>\n";
        }
        html += "</ul>\n";
    }
    html += Paragraphs(texts.details);
    html += "<table class=\"numbers\">\n";
    for (const auto& [name, text] : texts.numbers) {
        html += "<tr><th>" + HtmlText(name) + "</th><td>" + HtmlText(text) + "</td></tr>\n";
    }
    return html + "</table>\n</section>\n";
}

// Returns a whole table, opened and closed here, since a series' rows are all in memory by the
// time Finish asks for them.
std::string SeriesHtml(const Series& series)
{
    const SeriesTexts texts = SeriesTextsOf(series);
    std::string html = "<h2>" + HtmlText(texts.heading) + "</h2>\n" +
                       Paragraphs({texts.factor, texts.test}) +
                       "<table class=\"series\">\n<thead><tr>";
    for (const std::string_view heading : kSeriesHeadings) {
        html += "<th>" + HtmlText(heading) + "</th>";
    }
    html += "</tr></thead>\n<tbody>\n";
    for (const auto& row : texts.rows) {
        html += "<tr>" + Cell(HtmlText(row[0])) + Cell(row[1]) + Cell(row[2]) + "</tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

} // namespace

HtmlReport::HtmlReport(const std::string& fileName, ReportFacts facts, RecordExtras extras)
    : page_(fileName), facts_(std::move(facts)), extras_(extras)
{
}

void HtmlReport::Add(const FileReport& report, const FitInputs& inputs)
{
    // The tally comes first: its number ties row and section together, and it gathers the series,
    // models and laws that Finish writes out.
    const std::size_t number = tally_.Add(report, inputs);
    rows_.Append(SummaryRowHtml(SummaryRowOf(report, inputs), number));
    sections_.Append(Section(report, inputs, extras_, number));
}

void HtmlReport::Finish(std::size_t files, std::size_t failed)
{
    std::string head = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>" +
                       std::string(kReportTitle) + "</title>\n<style>" + std::string(kStyle) +
                       "</style>\n</head>\n<body>\n<header>\n<h1>" + std::string(kReportTitle) +
                       "</h1>\n<table class=\"facts\">\n";
    for (const auto& [name, text] : FactRows(facts_, files, failed)) {
        // Matched by the name FactRows gives the row; renaming it there would silently lose the
        // code font here.
        const std::string html =
            name == "command line" ? "<code>" + HtmlText(text) + "</code>" : HtmlText(text);
        head += "<tr><th scope=\"row\">" + HtmlText(name) + "</th><td>" + html + "</td></tr>\n";
    }
    // Must come directly before the rows are read back, as it ends inside the open table body.
    head += "</table>\n</header>\n<h2 id=\"summary\">Specimens</h2>\n" + SummaryHead();
    page_.Append(head);
    // The scratch file holds finished markup, so its bytes go to the page unescaped, piece by
    // piece.
    rows_.ReadBack([this](std::string_view bytes) { page_.Append(bytes); });
    // Closes what SummaryHead opened, even when no row was added.
    std::string middle = "</tbody>\n</table>\n";
    for (const Series& series : tally_.series) {
        middle += SeriesHtml(series);
    }
    middle += "<h2 id=\"sections\">Each specimen</h2>\n";
    page_.Append(middle);
    sections_.ReadBack([this](std::string_view bytes) { page_.Append(bytes); });
    std::string tail = "<h2 id=\"assumptions\">Assumptions</h2>\n<ul>\n";
    // Only the models and laws the tally met in this run are passed on.
    for (const std::string& assumption : AssumptionsOf(tally_.models, tally_.laws)) {
        tail += "<li>" + HtmlText(assumption) + "</li>\n";
    }
    page_.Append(tail + "</ul>\n" + Paragraphs({TrustPointer()}) + "</body>\n</html>\n");
    // Comes last, after the closing tags, because it puts the page in place.
    page_.Finish();
}

// Chooses the report's form by the file name's ending, without regard to case: "Run.HTML" gives
// Html, while "run.txt" and a name without an ending give nothing.
std::optional<ReportKind> ReportKindOf(const std::string& fileName)
{
    // Separators are searched along with the dot so that a dot in a folder's name does not count:
    // in "runs.v2/report" the last hit is the slash, and there is no ending.
    const std::size_t dot = fileName.find_last_of("./\\");
    if (dot == std::string::npos || fileName[dot] != '.') {
        return std::nullopt;
    }
    std::string ending = fileName.substr(dot);
    // Goes through unsigned char because tolower is undefined for negative values, which bytes of
    // non-ASCII names can be.
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ending == ".html" || ending == ".htm") {
        return ReportKind::Html;
    }
    if (ending == ".pdf") {
        return ReportKind::Pdf;
    }
    return std::nullopt;
}

} // namespace tavrel::cli
