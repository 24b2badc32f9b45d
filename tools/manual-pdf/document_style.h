// Turns the document read from Markdown into one that prints well: pictures no wider than
// the text, tables across the text width with single rules, and code spans that never
// break across lines.
#pragma once

#include <QTextDocument>

// Space above each section heading, so that it stands apart from what ends the section
// before it (a code block, a table).
void SpaceHeadings(QTextDocument& document);

// Scales each picture down to `textWidth` when it is wider, keeping its proportions, and
// centres it.
void FitPictures(QTextDocument& document, qreal textWidth);

// Every table: the full text width, collapsed single borders, a shaded heading row that is
// repeated on each page. When the columns do not fit side by side, the narrow ones keep the
// width of their longest line and only the wide ones wrap.
void StyleTables(QTextDocument& document, qreal textWidth);

// Inline code (an option with its value, a command) stays on one line: its blanks do not
// break and neither do its hyphens. Code blocks are left as written.
void KeepCodeSpansWhole(QTextDocument& document);
