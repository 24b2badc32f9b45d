// Moving a table's rows to the next page whole: Qt splits a row between two pages wherever
// its lines fall, which a printed table must not do.
#pragma once

#include <QTextDocument>
#include <QTextTable>

// Moves the rows of `table` from `row` on into a table of their own right after it, under a
// copy of the heading rows, which starts the next page. The new table keeps the format, the
// cells' formats and the text of the rows it takes. Returns it.
QTextTable* MoveRowsToNextPage(QTextDocument& document, QTextTable& table, int row);
