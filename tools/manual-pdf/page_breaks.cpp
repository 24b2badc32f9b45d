#include "page_breaks.h"

#include "table_split.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Room under a heading for about three lines of what it heads.
constexpr qreal kRoomBelowHeading = 48;

struct Span {
    qreal top = 0;
    qreal bottom = 0;
};

int PageAt(qreal y, const PageGeometry& geometry)
{
    return static_cast<int>(std::floor(y / geometry.page.height()));
}

Span BlockSpan(const QTextDocument& document, const QTextBlock& block)
{
    const QRectF box = document.documentLayout()->blockBoundingRect(block);
    return {box.top(), box.bottom()};
}

// From the top of a row's highest cell text to the bottom of its lowest.
Span RowSpan(const QTextDocument& document, const QTextTable& table, int row)
{
    std::optional<Span> span;
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        const int end = cell.lastCursorPosition().position();
        for (QTextBlock block = document.findBlock(cell.firstCursorPosition().position());
             block.isValid() && block.position() <= end; block = block.next()) {
            const Span line = BlockSpan(document, block);
            span = span ? Span{std::min(span->top, line.top), std::max(span->bottom, line.bottom)}
                        : line;
        }
    }
    return span.value_or(Span{});
}

// Whether a span runs over the foot of the page it starts on (a hair of slack for rounding).
bool CrossesPage(const Span& span, const PageGeometry& geometry)
{
    return PageAt(span.top, geometry) != PageAt(span.bottom - 1, geometry);
}

// The top of the text area of the page `y` lies on.
qreal PageTextTop(qreal y, const PageGeometry& geometry)
{
    return PageAt(y, geometry) * geometry.page.height() + geometry.margin;
}

bool IsHeading(const QTextBlock& block)
{
    return block.blockFormat().headingLevel() >= 2;
}

bool HasPicture(const QTextBlock& block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat()) {
            return true;
        }
    }
    return false;
}

// The next block of the page's own flow after frame position `it` (not one in a table),
// skipping empty ones.
QTextBlock NextBlock(QTextFrame::iterator it)
{
    for (++it; !it.atEnd(); ++it) {
        if (it.currentFrame() != nullptr) {
            return {};
        }
        if (const QTextBlock block = it.currentBlock(); !block.text().isEmpty()) {
            return block;
        }
    }
    return {};
}

// A line of a code example (each is a block of its own, set without wrapping).
bool IsCodeLine(const QTextBlock& block)
{
    return block.isValid() && block.blockFormat().nonBreakableLines();
}

// The number of lines of the code example `block` is a line of.
int CodeExampleLines(const QTextBlock& block)
{
    int lines = 1;
    for (QTextBlock before = block.previous(); IsCodeLine(before); before = before.previous()) {
        ++lines;
    }
    for (QTextBlock after = block.next(); IsCodeLine(after); after = after.next()) {
        ++lines;
    }
    return lines;
}

// What must share its page with the start of what follows it: a heading; a short paragraph
// that ends in a colon (it introduces the table, list or example after it) or that leads to a
// picture; a picture, with its caption; a line of a short code example, with the next line.
// A longer paragraph or example may run over a page: moving it whole would leave a gap as
// long as itself.
bool KeepsWithNext(QTextFrame::iterator it)
{
    constexpr int kMostLeadInLines = 3;
    constexpr int kMostExampleLines = 8;
    const QTextBlock block = it.currentBlock();
    const QTextBlock next = NextBlock(it);
    if (IsHeading(block) || HasPicture(block)) {
        return true;
    }
    if (IsCodeLine(block)) {
        return IsCodeLine(next) && next == block.next() &&
               CodeExampleLines(block) <= kMostExampleLines;
    }
    const QTextLayout* layout = block.layout();
    if (layout == nullptr || layout->lineCount() > kMostLeadInLines) {
        return false;
    }
    return block.text().trimmed().endsWith(QChar(':')) || (next.isValid() && HasPicture(next));
}

// The first line of what follows frame position `it` that must share a page with what
// introduces it: a block's first line, or a table's first row after its heading rows.
std::optional<Span> FirstLineAfter(const QTextDocument& document, QTextFrame::iterator it)
{
    for (++it; !it.atEnd(); ++it) {
        if (const QTextBlock block = it.currentBlock(); block.isValid()) {
            if (block.text().isEmpty()) {
                continue;
            }
            QTextLayout* layout = block.layout();
            const qreal top = document.documentLayout()->blockBoundingRect(block).top();
            if (layout == nullptr || layout->lineCount() == 0) {
                return Span{top, top};
            }
            const QTextLine line = layout->lineAt(0);
            return Span{top + line.y(), top + line.y() + line.height()};
        }
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            const int row = std::min(table->format().headerRowCount(), table->rows() - 1);
            return RowSpan(document, *table, row);
        }
    }
    return std::nullopt;
}

// Asks for a page break before `block`, unless it already starts a page.
bool BreakBefore(QTextDocument& document, const QTextBlock& block, const PageGeometry& geometry)
{
    const Span span = BlockSpan(document, block);
    if (span.top <= PageTextTop(span.top, geometry) + 1 ||
        block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
        return false;
    }
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).setBlockFormat(format);
    return true;
}

// A block that keeps with what follows left at the foot of its page: it moves on to the
// next, and so does the run of such blocks right above it on the same page (a heading over a
// lead-in over a picture).
bool KeepWithNext(QTextDocument& document, QTextFrame::iterator it, const QTextBlock& runStart,
                  const PageGeometry& geometry)
{
    const QTextBlock block = it.currentBlock();
    const Span own = BlockSpan(document, block);
    const std::optional<Span> next = FirstLineAfter(document, it);
    const qreal textBottom =
        (PageAt(own.top, geometry) + 1) * geometry.page.height() - geometry.margin;
    const bool parted = next && (CrossesPage(*next, geometry) ||
                                 PageAt(next->top, geometry) != PageAt(own.top, geometry));
    const bool cramped = IsHeading(block) && own.bottom + kRoomBelowHeading > textBottom;
    if (!parted && !cramped) {
        return false;
    }
    if (PageAt(BlockSpan(document, runStart).top, geometry) == PageAt(own.top, geometry) &&
        BreakBefore(document, runStart, geometry)) {
        return true;
    }
    return BreakBefore(document, block, geometry);
}

// `table` starts the next page, and with it the run of blocks that introduce it from the
// same page (a heading, a lead-in), beginning at `runStart`.
bool MoveTableToNextPage(QTextDocument& document, QTextTable& table, const QTextBlock& runStart,
                         const PageGeometry& geometry)
{
    // The heading row's text lies a rule and a padding below the table's top.
    constexpr qreal kTableTopInset = 12;
    const qreal top = RowSpan(document, table, 0).top;
    if (runStart.isValid() &&
        PageAt(BlockSpan(document, runStart).top, geometry) == PageAt(top, geometry)) {
        return BreakBefore(document, runStart, geometry);
    }
    QTextTableFormat format = table.format();
    if (top <= PageTextTop(top, geometry) + kTableTopInset ||
        format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
        return false;
    }
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    table.setFormat(format);
    return true;
}

// The first row of `table` (after its heading rows) that runs over the foot of a page goes
// to the next page whole. A table that would leave fewer than two rows under its heading at
// the foot of the page it starts on starts the next page instead, with what introduces it.
bool KeepRowsWhole(QTextDocument& document, QTextTable& table, const QTextBlock& runStart,
                   const PageGeometry& geometry)
{
    constexpr int kFewestRowsAtFoot = 2;
    const int heading = table.format().headerRowCount();
    const qreal textHeight = geometry.page.height() - 2 * geometry.margin;
    bool firstBreak = true;
    int lastPage = -1;
    for (int row = heading; row < table.rows(); ++row) {
        const Span span = RowSpan(document, table, row);
        // A row taller than a page cannot be kept whole anywhere.
        const bool split = CrossesPage(span, geometry) && span.bottom - span.top <= textHeight;
        const bool turned = lastPage >= 0 && PageAt(span.top, geometry) != lastPage;
        lastPage = PageAt(span.bottom - 1, geometry);
        if (!split && !turned) {
            continue;
        }
        const bool orphaned = firstBreak && row - heading < kFewestRowsAtFoot;
        firstBreak = false;
        if (orphaned && MoveTableToNextPage(document, table, runStart, geometry)) {
            return true;
        }
        if (split && row > heading) {
            MoveRowsToNextPage(document, table, row);
            return true;
        }
    }
    return false;
}

// Mends the first break, in reading order, that falls in the wrong place. Returns false when
// there is none.
bool MendFirstBreak(QTextDocument& document, const PageGeometry& geometry)
{
    QTextBlock runStart; // the first of the blocks just passed that keep with what follows
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            if (KeepRowsWhole(document, *table, runStart, geometry)) {
                return true;
            }
            runStart = QTextBlock();
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.isValid() || block.text().isEmpty()) {
            continue;
        }
        if (!KeepsWithNext(it)) {
            runStart = QTextBlock();
            continue;
        }
        if (!runStart.isValid()) {
            runStart = block;
        }
        if (KeepWithNext(document, it, runStart, geometry)) {
            return true;
        }
    }
    return false;
}

} // namespace

void SettlePageBreaks(QTextDocument& document, const PageGeometry& geometry)
{
    do {
        LayOutWhole(document);
    } while (MendFirstBreak(document, geometry));
}
