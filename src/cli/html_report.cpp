#include "html_report.h"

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
.stopped { color: #a00; font-weight: bold; }
section.specimen { break-inside: avoid; margin: 1rem 0 1.5rem; }
figure { margin: 0 0 0.5rem; }
svg { max-width: 100%; height: auto; }
.numbers { font-size: 8.5pt; }
.numbers th { width: 40%; font-weight: normal; font-family: "DejaVu Sans Mono", monospace; }
)";

std::string Cell(std::string_view html, std::string_view kind = {})
{
    return kind.empty() ? "<td>" + std::string(html) + "</td>"
                        : "<td class=\"" + std::string(kind) + "\">" + std::string(html) + "</td>";
}

// "1.50 × 10<sup>−9</sup>": a coefficient in m²/s as a printed page shows it.
std::string Scientific(double value, int digits)
{
    if (value == 0.0 || !std::isfinite(value)) {
        return SignificantText(value, digits);
    }
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const double mantissa = value / std::pow(10.0, exponent);
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), mantissa,
                                       std::chars_format::fixed, digits - 1);
    const std::string power = std::to_string(std::abs(exponent));
    return std::string(text.data(), written.ptr) + " × 10<sup>" + (exponent < 0 ? "\u2212" : "") +
           power + "</sup>";
}

std::string InM2PerSecond(const std::optional<double>& perHour, double sliceLengthCm)
{
    return perHour ? Scientific(SquareMetresPerSecond(*perHour, sliceLengthCm), 3) : "";
}

// "48 h, 25 °C, NaCl, ascending", and the levels when given.
std::string InputsText(const FitInputs& inputs)
{
    std::string text =
        ShortestText(inputs.hours) + " h, " + ShortestText(inputs.temperature) + " °C, " +
        (inputs.otherSalt ? std::string(SaltName(*inputs.otherSalt))
         : inputs.model.givenCoefficient
             ? "D0(25 °C) " + SignificantText(*inputs.model.givenCoefficient, 4) + " m²/s"
             : std::string(SoluteName(inputs.solute))) +
        ", " + DirectionName(inputs.descending);
    if (const auto& levels = inputs.measured.levels) {
        text += ", levels " + ShortestText(levels->high) + " / " + ShortestText(levels->low);
    }
    return text;
}

std::string ModelText(const FitInputs& inputs)
{
    return std::string(ModelName(inputs.model.kind)) + " model, " +
           std::string(TemperatureLawName(inputs.model.temperatureLaw)) + " law";
}

std::string FactorHtml(const FileReport& report, const SearchRange& range)
{
    if (!report.factor) {
        return "";
    }
    std::string html = FactorField(*report.factor, range);
    if (report.quality && report.quality->interval) {
        html += "<br>(" + IntervalText(*report.quality->interval, range) + ")";
    }
    return html;
}

std::string LevelsText(const FileReport& report)
{
    if (!report.fittedLevels) {
        return "";
    }
    return SignificantText(report.fittedLevels->high, 4) + " / " +
           SignificantText(report.fittedLevels->low, 4);
}

// "0.501 of 0.500 ± 0.003": the salt measured against the salt the starting levels hold.
std::string BalanceText(const FileReport& report)
{
    if (!report.details || !report.details->massBalance) {
        return "";
    }
    const MassBalance& mass = *report.details->massBalance;
    return SignificantText(mass.measured, 4) + " of " + SignificantText(mass.started, 4) +
           (mass.standardError > 0.0 ? " ± " + SignificantText(mass.standardError, 2) : "");
}

std::string NotesHtml(const FileReport& report, const SearchRange& range)
{
    if (report.error) {
        return "<span class=\"error\">" + HtmlText(*report.error) +
               (report.hint.empty() ? "" : "; " + HtmlText(report.hint)) + "</span>";
    }
    return HtmlText(QualityNote(report, range));
}

std::string SummaryRow(const FileReport& report, const FitInputs& inputs, std::size_t number)
{
    const SearchRange& range = inputs.model.range;
    const double sliceLength = report.sliceLengthCm.value_or(inputs.model.sliceLengthCm);
    std::string row = "<tr>";
    row +=
        Cell("<a href=\"#specimen-" + std::to_string(number) + "\">" + HtmlText(report.file) +
             "</a>" + (report.sha256 ? "<span class=\"hash\">" + *report.sha256 + "</span>" : ""));
    row += Cell(HtmlText(InputsText(inputs)));
    row += Cell(HtmlText(ModelText(inputs)));
    row += Cell(InM2PerSecond(report.freeSolutionCoefficient, sliceLength), "number");
    row += Cell(FactorHtml(report, range), "number");
    row += Cell(LevelsText(report), "number");
    row += Cell(InM2PerSecond(report.EffectiveCoefficient(), sliceLength), "number");
    row += Cell(report.quality ? SignificantText(report.quality->rmsMisfit, 3) : "", "number");
    row += Cell(HtmlText(BalanceText(report)));
    row += Cell(NotesHtml(report, range));
    return row + "</tr>\n";
}

constexpr std::string_view kSummaryHead =
    "<table class=\"summary\">\n<colgroup><col style=\"width:15%\"><col style=\"width:12%\">"
    "<col style=\"width:9%\"><col style=\"width:9%\"><col style=\"width:9%\">"
    "<col style=\"width:7%\"><col style=\"width:9%\"><col style=\"width:6%\">"
    "<col style=\"width:8%\"><col style=\"width:16%\"></colgroup>\n"
    "<thead><tr><th>file, SHA-256</th><th>inputs</th><th>model</th><th>D0(T), m²/s</th>"
    "<th>factor (95 % interval)</th><th>fitted levels</th><th>effective coefficient, m²/s</th>"
    "<th>RMS misfit</th><th>salt balance</th><th>notes</th></tr></thead>\n<tbody>\n";

std::string Section(const FileReport& report, const FitInputs& inputs, RecordExtras extras,
                    std::size_t number)
{
    std::string html = "<section class=\"specimen\" id=\"specimen-" + std::to_string(number) +
                       "\">\n<h3>" + std::to_string(number) + ". " + HtmlText(report.file) +
                       "</h3>\n";
    if (report.plot) {
        html += "<figure>" + InlineSvg(SvgPlot(*report.plot), number) + "</figure>\n";
    }
    if (report.error) {
        html += "<p class=\"error\">" + HtmlText(*report.error) + "</p>\n";
        if (!report.hint.empty()) {
            html += "<p>" + HtmlText(report.hint) + "</p>\n";
        }
    }
    if (!report.notes.empty()) {
        html += "<ul class=\"notes\">\n";
        for (const std::string& note : report.notes) {
            html += "<li>" + HtmlText(note) + "</li>\n";
        }
        html += "</ul>\n";
    }
    if (report.details) {
        html += "<p>";
        bool first = true;
        for (const std::string& line : DetailLines(*report.details, report.fittedLevels)) {
            html += (first ? "" : "<br>") + HtmlText(line);
            first = false;
        }
        html += "</p>\n";
    }
    html += "<table class=\"numbers\">\n";
    if (report.sha256) {
        html += "<tr><th>sha256</th><td><code>" + *report.sha256 + "</code></td></tr>\n";
    }
    for (const NamedField& field : SummaryFields(report, inputs, extras)) {
        if (field.text && field.name != "file") {
            html += "<tr><th>" + HtmlText(field.name) + "</th><td>" + HtmlText(*field.text) +
                    "</td></tr>\n";
        }
    }
    return html + "</table>\n</section>\n";
}

std::string GroupName(const std::string& group)
{
    return group.empty() ? "all files" : "group \u201C" + group + "\u201D";
}

std::string TestText(const SeparateTest& test)
{
    if (!test.statistic || !test.probability) {
        return "no test: the series leaves no scatter to judge separate factors by";
    }
    const std::string p =
        *test.probability < 0.0001 ? "p < 0.0001" : "p = " + SignificantText(*test.probability, 2);
    return test.chiSquare ? "separate factors against the shared one: drop in chi-square " +
                                SignificantText(*test.statistic, 4) + " on " +
                                std::to_string(test.numeratorDf) + " degrees of freedom, " + p
                          : "separate factors against the shared one: F = " +
                                SignificantText(*test.statistic, 4) + " on " +
                                std::to_string(test.numeratorDf) + " and " +
                                std::to_string(test.denominatorDf) + " degrees of freedom, " + p;
}

// What each model and law used assumes, so that a reader can judge the factor without the
// manual at hand.
std::string Assumptions(const std::set<ModelKind>& models, const std::set<TemperatureLaw>& laws)
{
    std::string html =
        "<h2 id=\"assumptions\">Assumptions</h2>\n<ul>\n"
        "<li>Salt moves along the specimen only, by Fick's law with one effective coefficient "
        "D = X × D0(T), the factor X times the salt's free-solution coefficient at the "
        "temperature; no salt enters or leaves at the ends.</li>\n"
        "<li>At the start each half is uniform, at its starting level, with the step between "
        "them; each measured value is the mean concentration of its slice.</li>\n"
        "<li>The interval is the 95 % profile-likelihood interval: the values scatter "
        "independently about the model, equally (F distribution) or by their stated "
        "uncertainties (chi-square).</li>\n";
    if (models.contains(ModelKind::Cell)) {
        html += "<li>Cell model: explicit finite differences on two cells per slice with the "
                "time step Δx² / (8 D), the window's model; its factor carries the scheme's "
                "own small bias.</li>\n";
    }
    if (models.contains(ModelKind::Continuous)) {
        html += "<li>Continuous model: the diffusion equation solved exactly for the closed "
                "specimen and averaged over each slice.</li>\n";
    }
    if (laws.contains(TemperatureLaw::Linear)) {
        html += "<li>Linear law: D0(T) = (T + 273.2) / 298.2 × D0(25 °C), T in °C.</li>\n";
    }
    if (laws.contains(TemperatureLaw::Viscosity)) {
        html += "<li>Viscosity law (Stokes–Einstein): D0(T) = (T / 298.15 K) × η(25 °C) / η(T) "
                "× D0(25 °C), with the viscosity of water η from J. Pátek et al., J. Phys. "
                "Chem. Ref. Data 38, 21 (2009), as adopted by IAPWS in SR6-08(2011).</li>\n";
    }
    return html + "</ul>\n<p>How far to trust the factor, and what each note means: the "
                  "manual (manual.pdf, installed with Tavrel), section 9, \u201CHow far to "
                  "trust the factor\u201D.</p>\n";
}

} // namespace

HtmlReport::HtmlReport(const std::string& fileName, ReportFacts facts, RecordExtras extras)
    : page_(fileName), facts_(std::move(facts)), extras_(extras)
{
}

void HtmlReport::AddToSeries(const FileReport& report)
{
    if (!report.shared) {
        return;
    }
    auto series = std::find_if(series_.begin(), series_.end(), [&report](const Series& known) {
        return known.group == report.shared->group;
    });
    if (series == series_.end()) {
        series = series_.insert(series_.end(), Series{.group = report.shared->group,
                                                      .shared = report.shared->series,
                                                      .files = {},
                                                      .alone = {}});
    }
    series->files.push_back(report.file);
    series->alone.push_back(report.shared->alone);
}

void HtmlReport::Add(const FileReport& report, const FitInputs& inputs)
{
    ++count_;
    models_.insert(inputs.model.kind);
    laws_.insert(inputs.model.temperatureLaw);
    AddToSeries(report);
    rows_.Append(SummaryRow(report, inputs, count_));
    sections_.Append(Section(report, inputs, extras_, count_));
}

void HtmlReport::Finish(std::size_t files, std::size_t failed)
{
    std::string head = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Tortuosity fit report</title>\n<style>" +
                       std::string(kStyle) +
                       "</style>\n</head>\n<body>\n<header>\n"
                       "<h1>Tortuosity fit report</h1>\n<table class=\"facts\">\n";
    const auto fact = [&head](std::string_view name, const std::string& html) {
        head += "<tr><th scope=\"row\">" + std::string(name) + "</th><td>" + html + "</td></tr>\n";
    };
    fact("program", HtmlText(facts_.program));
    fact("date", HtmlText(facts_.date));
    fact("command line", "<code>" + HtmlText(facts_.commandLine) + "</code>");
    fact("system", HtmlText(facts_.system));
    fact("files",
         std::to_string(files - failed) + " fitted, " + std::to_string(failed) + " failed");
    head += "</table>\n</header>\n<h2 id=\"summary\">Specimens</h2>\n";
    head += kSummaryHead;
    page_.Append(head);
    rows_.ReadBack([this](std::string_view bytes) { page_.Append(bytes); });
    std::string middle = "</tbody>\n</table>\n";
    for (const Series& series : series_) {
        middle += "<h2>Shared factor, " + HtmlText(GroupName(series.group)) + "</h2>\n<p>" +
                  std::to_string(series.files.size()) + " specimens share the factor " +
                  SignificantText(series.shared.factor, 4) +
                  (series.shared.interval
                       ? ", 95 % interval " + SignificantText(series.shared.interval->low, 4) +
                             " to " + SignificantText(series.shared.interval->high, 4)
                       : std::string(", no interval")) +
                  ".<br>" + HtmlText(TestText(series.shared.test)) +
                  ".</p>\n<table class=\"numbers\">\n<thead><tr><th>file</th><th>own factor, "
                  "fitted alone</th><th>disagrees with the others</th></tr></thead>\n<tbody>\n";
        for (std::size_t i = 0; i < series.files.size(); ++i) {
            middle += "<tr><td>" + HtmlText(series.files[i]) + "</td><td>" +
                      SignificantText(series.alone[i].factor, 4) + "</td><td>" +
                      (series.alone[i].disagrees ? "yes" : "no") + "</td></tr>\n";
        }
        middle += "</tbody>\n</table>\n";
    }
    middle += "<h2 id=\"sections\">Each specimen</h2>\n";
    page_.Append(middle);
    sections_.ReadBack([this](std::string_view bytes) { page_.Append(bytes); });
    page_.Append(Assumptions(models_, laws_) + "</body>\n</html>\n");
    page_.Finish();
}

std::optional<ReportKind> ReportKindOf(const std::string& fileName)
{
    const std::size_t dot = fileName.find_last_of("./\\");
    if (dot == std::string::npos || fileName[dot] != '.') {
        return std::nullopt;
    }
    std::string ending = fileName.substr(dot);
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
