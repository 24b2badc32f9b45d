#include "table_split.h"

#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {

// The text of a cell with its formats, from its first position to its last.
QTextDocumentFragment CellContents(const QTextTableCell& cell)
{
    QTextCursor selection = cell.firstCursorPosition();
    selection.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return selection.selection();
}

void CopyRow(const QTextTable& from, int fromRow, QTextTable& to, int toRow)
{
    for (int column = 0; column < from.columns(); ++column) {
        const QTextTableCell source = from.cellAt(fromRow, column);
        QTextTableCell target = to.cellAt(toRow, column);
        target.setFormat(source.format());
        target.firstCursorPosition().insertFragment(CellContents(source));
    }
}

} // namespace

QTextTable* MoveRowsToNextPage(QTextDocument& document, QTextTable& table, int row)
{
    const int heading = table.format().headerRowCount();
    const int moved = table.rows() - row;
    QTextTableFormat format = table.format();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // Right after the table's end, before the block that follows it: the rows taken stay
    // ahead of everything that came after them.
    QTextCursor cursor(&document);
    cursor.setPosition(table.lastPosition() + 1);
    QTextTable* rest = cursor.insertTable(heading + moved, table.columns(), format);
    // The new table lies after the old one, so copying into it moves none of the old cells.
    for (int r = 0; r < heading; ++r) {
        CopyRow(table, r, *rest, r);
    }
    for (int r = 0; r < moved; ++r) {
        CopyRow(table, row + r, *rest, heading + r);
    }
    table.removeRows(row, moved);
    return rest;
}
