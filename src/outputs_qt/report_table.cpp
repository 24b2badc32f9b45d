/*
 * Sets a table row by row straight into the page flow, without keeping the rows. Set wraps a row's
 * cells into text blocks and finds its height, Add settles the page break and takes the place, and
 * Draw paints when the flow has a painter. Between rows the table remembers only the page that
 * last got its heading, which Add compares with the flow's current page.
 */
#include "report_table.h"

#include <QPen>

#include <algorithm>
#include <utility>

namespace tavrel::outputs_qt {

namespace {

const QColor kRule(187, 187, 187);
const QColor kHeadingFill(238, 238, 238);
const QColor kErrorColour(170, 0, 0);
const QColor kDigestColour(68, 68, 68);

} // namespace

ReportTable::ReportTable(PageFlow& flow, TableStyle style)
    : flow_(flow), style_(std::move(style)), padding_(flow.Geometry().Pt(2.0))
{
}

ReportTable::SetRow ReportTable::Set(const TableRow& row, bool heading) const
{
    const PageGeometry& geometry = flow_.Geometry();
    SetRow set;
    // The widths decide the number of columns: a shorter row is filled up with empty cells, and
    // cells beyond the widths are not set.
    for (std::size_t column = 0; column < style_.widths.size(); ++column) {
        TextStyle text{.points = style_.points, .bold = heading};
        text.monospace = !heading && column == 0 && style_.firstColumnMonospace;
        if (row.errorCell == column) {
            text.colour = kErrorColour;
        }
        if (!heading && column < style_.rightAligned.size() && style_.rightAligned[column]) {
            text.alignment = Qt::AlignRight;
        }
        // Padding comes off both sides: a share of 0.3 of 5159 units is about 1548, which leaves
        // 1508 for the text at 20 units of padding.
        const double width = style_.widths[column] * geometry.width - 2.0 * padding_;
        set.cells.emplace_back(column < row.cells.size() ? row.cells[column] : std::string(), text,
                               width, flow_.Device());
        set.cellsHeight = std::max(set.cellsHeight, set.cells.back().Height() + 2.0 * padding_);
    }
    set.height = set.cellsHeight;
    if (!row.underLine.empty()) {
        const TextStyle digest{
            .points = style_.points - 1.0, .monospace = true, .colour = kDigestColour};
        set.under.emplace(row.underLine, digest, geometry.width - 2.0 * padding_, flow_.Device());
        // One padding is enough, below the line: above it the cells' own bottom padding keeps the
        // distance.
        set.height += set.under->Height() + padding_;
    }
    return set;
}

double ReportTable::HeightOf(const TableRow& row) const
{
    // Sets the row in full and discards it. A heading that Add might put above the row is not
    // counted.
    return Set(row, false).height;
}

void ReportTable::Draw(const SetRow& row, double top, bool heading) const
{
    QPainter* painter = flow_.Painter();
    if (painter == nullptr) {
        return;
    }
    const PageGeometry& geometry = flow_.Geometry();
    painter->save();
    if (heading) {
        painter->fillRect(QRectF(geometry.left, top, geometry.width, row.height), kHeadingFill);
    }
    QPen rule(kRule);
    rule.setWidthF(geometry.Pt(0.5));
    painter->setPen(rule);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(geometry.left, top, geometry.width, row.height));
    double x = geometry.left;
    for (std::size_t column = 0; column < row.cells.size(); ++column) {
        const double width = style_.widths[column] * geometry.width;
        // The frame has drawn the outer edges, so only the lines between columns remain. They end
        // with the cells, leaving the line under them undivided.
        if (column > 0) {
            painter->setPen(rule);
            painter->drawLine(QPointF(x, top), QPointF(x, top + row.cellsHeight));
        }
        row.cells[column].Draw(painter, QPointF(x + padding_, top + padding_));
        x += width;
    }
    if (row.under) {
        row.under->Draw(painter, QPointF(geometry.left + padding_, top + row.cellsHeight));
    }
    painter->restore();
}

void ReportTable::Add(const TableRow& row)
{
    const SetRow set = Set(row, false);
    if (!style_.headings.empty()) {
        // The heading is already on this page but the row does not fit. Breaking here lets the
        // next test see a page without a heading; left to Place, the row would land there with
        // none above it.
        if (headingPage_ == flow_.Page() && set.height > flow_.Room()) {
            flow_.NewPage();
        }
        // Pages count from 1 and headingPage_ starts at 0, so the first row brings the heading
        // with it.
        if (headingPage_ != flow_.Page()) {
            // Each page the table reaches starts with its heading, never left without a row.
            const SetRow heading = Set(TableRow{.cells = style_.headings}, true);
            // A heading of 12 points and a row of 20 need 32: with 25 left, both go to the next
            // page.
            if (heading.height + set.height > flow_.Room() && !flow_.AtTop()) {
                flow_.NewPage();
            }
            Draw(heading, flow_.Place(heading.height), true);
            headingPage_ = flow_.Page();
        }
    }
    Draw(set, flow_.Place(set.height), false);
}

} // namespace tavrel::outputs_qt
