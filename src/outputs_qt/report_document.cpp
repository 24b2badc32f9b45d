/*
 * Lays the report's parts into a PageFlow in reading order. Text and plots are measured first,
 * then given a place by the flow and drawn there with its painter, which is null while pages are
 * only counted. Both passes run through the same calls, so a page break must rest on measured
 * heights and the flow's room, not on whether there is a painter; otherwise the total shown in the
 * feet would be wrong. Table rows and specimen sections are read back from the scratch files and
 * set one at a time.
 */
#include "report_document.h"

#include "report_records.h"
#include "report_table.h"
#include "scene_painter.h"
#include "text_block.h"

#include <QPen>

#include <optional>
#include <utility>

namespace tavrel::outputs_qt {

namespace {

// The same red as an error cell in report_table.cpp; each file has its own constant, so a change
// to one needs the other.
const QColor kErrorColour(170, 0, 0);

// One paragraph set at the flow's place, whole on its page.
void Paragraph(PageFlow& flow, std::string_view text, const TextStyle& style, double indent = 0.0)
{
    const PageGeometry& geometry = flow.Geometry();
    const TextBlock block(text, style, geometry.width - indent, flow.Device());
    // The 3 points below the text belong to the placed block, so a paragraph fits only when its
    // gap does too.
    const double top = flow.Place(block.Height() + geometry.Pt(3.0));
    block.Draw(flow.Painter(), QPointF(geometry.left + indent, top));
}

// A section's heading, set and measured, with room for the rule under it.
struct HeadingBlock {
    TextBlock text;
    double height;
};

HeadingBlock HeadingOf(const PageFlow& flow, std::string_view text)
{
    const PageGeometry& geometry = flow.Geometry();
    TextBlock block(text, TextStyle{.points = 13.0, .bold = true}, geometry.width, flow.Device());
    // Of the 6 points, 2 lie between the text and the rule and the rest separate the rule from
    // what follows. The height is taken before the block is moved into the result.
    const double height = block.Height() + geometry.Pt(6.0);
    return {std::move(block), height};
}

void DrawHeading(PageFlow& flow, const HeadingBlock& heading)
{
    const PageGeometry& geometry = flow.Geometry();
    const double top = flow.Place(heading.height);
    heading.text.Draw(flow.Painter(), QPointF(geometry.left, top));
    if (QPainter* painter = flow.Painter()) {
        QPen rule(QColor(153, 153, 153));
        rule.setWidthF(geometry.Pt(0.75));
        painter->setPen(rule);
        const double y = top + heading.text.Height() + geometry.Pt(2.0);
        painter->drawLine(QPointF(geometry.left, y), QPointF(geometry.left + geometry.width, y));
    }
}

// A heading kept with `following` of what it heads.
void Heading(PageFlow& flow, std::string_view text, double following)
{
    // The gap is taken before the room is tested. When the heading then moves to a new page it
    // starts at the top margin, without the gap.
    flow.Skip(flow.Geometry().Pt(10.0));
    const HeadingBlock heading = HeadingOf(flow, text);
    // A heading of 22 points with 60 to follow needs 82: with 70 left on the page the break comes
    // here, not between the heading and its content.
    if (heading.height + following > flow.Room() && !flow.AtTop()) {
        flow.NewPage();
    }
    DrawHeading(flow, heading);
}

void Facts(PageFlow& flow, const ReportParts& parts)
{
    const PageGeometry& geometry = flow.Geometry();
    const TextBlock title(cli::kReportTitle, TextStyle{.points = 16.0, .bold = true},
                          geometry.width, flow.Device());
    title.Draw(flow.Painter(), QPointF(geometry.left, flow.Place(title.Height())));
    flow.Skip(geometry.Pt(6.0));
    // The style has no headings, so the facts can run over a page break without a repeated row.
    ReportTable table(flow, TableStyle{.widths = {0.18, 0.82}, .points = 9.0});
    for (const auto& [name, text] : parts.facts) {
        table.Add(TableRow{.cells = {name, text}});
    }
}

TableStyle SummaryStyle()
{
    // Widths, headings and alignments are filled in step, because the table looks all three up by
    // the same column index.
    TableStyle style{.points = 6.5};
    for (std::size_t column = 0; column < cli::kSummaryColumns; ++column) {
        style.widths.push_back(cli::SummaryColumnWidths()[column]);
        style.headings.emplace_back(cli::SummaryHeadings()[column]);
        // The numbers' columns, from D0 to the misfit, are set right.
        style.rightAligned.push_back(column >= 3 && column <= 7);
    }
    return style;
}

void Specimens(PageFlow& flow, const ReportParts& parts)
{
    Heading(flow, "Specimens", flow.Geometry().Pt(60.0));
    ReportTable table(flow, SummaryStyle());
    // The line is a view that lasts only for this call; RowOf copies what it needs out of it.
    ForEachLine(parts.rows, [&table](std::string_view line) {
        cli::SummaryRow row = RowOf(line);
        TableRow set{.cells = {row.cells.begin(), row.cells.end()}, .underLine = row.sha256};
        if (row.failed) {
            // Columns count from 0, so this is the last one, drawn in red for a file that failed.
            set.errorCell = cli::kSummaryColumns - 1;
        }
        table.Add(set);
    });
}

void SeriesSection(PageFlow& flow, const cli::Series& series)
{
    const cli::SeriesTexts texts = cli::SeriesTextsOf(series);
    // The 60 points are a fixed allowance, not a measurement: the paragraphs and table rows below
    // still find their own places.
    Heading(flow, texts.heading, flow.Geometry().Pt(60.0));
    Paragraph(flow, texts.factor, TextStyle{});
    Paragraph(flow, texts.test, TextStyle{});
    ReportTable table(
        flow, TableStyle{.widths = {0.4, 0.3, 0.3},
                         .headings = {cli::kSeriesHeadings.begin(), cli::kSeriesHeadings.end()},
                         .points = 8.5});
    for (const auto& row : texts.rows) {
        table.Add(TableRow{.cells = {row.begin(), row.end()}});
    }
}

// The parts of a specimen's section that stand alone above its numbers.
struct SectionHead {
    // Optional so that the struct can exist before its title is set. HeadOf fills it in every
    // case, so SpecimenPart uses it without a test.
    std::optional<TextBlock> title;
    std::optional<cli::PlotScene> scene;
    double plotHeight = 0.0;
    std::vector<TextBlock> lines; // errors, notes, details
    // Everything above, with a gap of 3 points after each piece.
    double height = 0.0;
};

// Measures only: the flow is const and gives its geometry and device, while SpecimenPart does the
// placing. The order in which the lines are added matters, since SpecimenPart tells the notes from
// the rest by their position.
SectionHead HeadOf(const PageFlow& flow, const SpecimenSection& section)
{
    const PageGeometry& geometry = flow.Geometry();
    const double gap = geometry.Pt(3.0);
    SectionHead head;
    head.title.emplace(std::to_string(section.number) + ". " + section.file,
                       TextStyle{.points = 11.0, .bold = true}, geometry.width, flow.Device());
    head.height = head.title->Height() + gap;
    if (section.plot) {
        head.scene = cli::SceneOf(*section.plot);
        // The plot's height follows from its width, so it must be drawn at the same full text
        // width that is measured here.
        head.plotHeight = ScenePainter::HeightAt(*head.scene, geometry.width);
        head.height += head.plotHeight + gap;
    }
    // Indented text is wrapped to a width smaller by the indent, which keeps its right edge inside
    // the margin.
    const auto add = [&](const std::string& text, const TextStyle& style, double indent) {
        head.lines.emplace_back(text, style, geometry.width - indent, flow.Device());
        head.height += head.lines.back().Height() + gap;
    };
    for (const std::string& error : section.texts.errors) {
        add(error, TextStyle{.colour = kErrorColour}, 0.0);
    }
    for (const std::string& note : section.texts.notes) {
        add("\u2022 " + note, TextStyle{}, geometry.Pt(8.0));
    }
    for (const std::string& detail : section.texts.details) {
        add(detail, TextStyle{}, 0.0);
    }
    return head;
}

// `heading`, when not empty, is set first and kept with the section.
void SpecimenPart(PageFlow& flow, const SpecimenSection& section, std::string_view heading)
{
    const PageGeometry& geometry = flow.Geometry();
    const double gap = geometry.Pt(3.0);
    const SectionHead head = HeadOf(flow, section);
    const TableStyle numbersStyle{
        .widths = {0.4, 0.6}, .points = 7.5, .firstColumnMonospace = true};
    // Made before anything is placed, so that the same table first measures its rows and later
    // sets them. It has no heading row, so the rows' heights added up are the height of the table.
    ReportTable numbers(flow, numbersStyle);
    double whole = head.height;
    for (const auto& [name, text] : section.texts.numbers) {
        whole += numbers.HeightOf(TableRow{.cells = {name, text}});
    }
    std::optional<HeadingBlock> lead;
    if (!heading.empty()) {
        lead.emplace(HeadingOf(flow, heading));
        whole += lead->height;
    }
    // The section stays on one page when a page can hold it; a longer one starts where at
    // least its title and plot fit together, so that no title is left at a page's foot.
    const double titleAndPlot = (lead ? lead->height : 0.0) + head.title->Height() + gap +
                                (head.scene ? head.plotHeight + gap : 0.0);
    // Skipped before the room is tested, so the gap counts against the page. A section led by the
    // heading gets the 10 points that Heading uses.
    flow.Skip(geometry.Pt(lead ? 10.0 : 12.0));
    // A page holds 269 mm, about 762 points. A section of 500 points with 300 left moves to the
    // next page whole; one of 900 points whose title and plot take 250 starts here and runs on.
    const double needed = whole <= flow.PageHeight() ? whole : titleAndPlot;
    if (needed > flow.Room() && !flow.AtTop()) {
        flow.NewPage();
    }
    if (lead) {
        DrawHeading(flow, *lead);
    }
    // The pieces are placed one by one with the heights and gaps that went into `whole`, so the
    // two sums must be changed together.
    const double titleTop = flow.Place(head.title->Height() + gap);
    head.title->Draw(flow.Painter(), QPointF(geometry.left, titleTop));
    if (head.scene) {
        const double top = flow.Place(head.plotHeight + gap);
        if (QPainter* painter = flow.Painter()) {
            ScenePainter(*painter).Draw(
                *head.scene, QRectF(geometry.left, top, geometry.width, head.plotHeight));
        }
    }
    std::size_t line = 0;
    const std::size_t errors = section.texts.errors.size();
    const std::size_t notes = section.texts.notes.size();
    for (const TextBlock& block : head.lines) {
        const double indent = line >= errors && line < errors + notes ? geometry.Pt(8.0) : 0.0;
        block.Draw(flow.Painter(),
                   QPointF(geometry.left + indent, flow.Place(block.Height() + gap)));
        ++line;
    }
    for (const auto& [name, text] : section.texts.numbers) {
        numbers.Add(TableRow{.cells = {name, text}});
    }
}

} // namespace

// PdfReport::Finish calls this twice with the same parts, once to count and once to paint, so it
// must set the same content both times; each call reads both scratch files through.
void SetReport(PageFlow& flow, const ReportParts& parts)
{
    Facts(flow, parts);
    Specimens(flow, parts);
    for (const cli::Series& series : parts.series) {
        SeriesSection(flow, series);
    }
    // The heading goes with the first section, onto its page.
    std::string_view heading = "Each specimen";
    // Captured by reference so that clearing the heading lasts: the first section gets it, the
    // later ones an empty view. Without sections the heading is not set at all.
    ForEachLine(parts.sections, [&flow, &heading](std::string_view line) {
        SpecimenPart(flow, SectionOf(line), heading);
        heading = {};
    });
    Heading(flow, "Assumptions", flow.Geometry().Pt(40.0));
    for (const std::string& assumption : parts.assumptions) {
        Paragraph(flow, "\u2022 " + assumption, TextStyle{});
    }
    Paragraph(flow, parts.trustPointer, TextStyle{});
}

} // namespace tavrel::outputs_qt
