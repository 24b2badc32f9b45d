// Turns the document read from Markdown into one that prints well: pictures no wider than
// the text, tables across the text width with single rules, and code spans that never
// break across lines.
#pragma once

#include <QFont>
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

// The one face and size of every piece of code, blocks and inline spans alike: DejaVu Sans
// Mono, a point under the text's 10 so that a code line of 88 characters fills the 17 cm
// line and inline code does not look larger than the words around it.
[[nodiscard]] QFont CodeFont();

// Marks each code block (its lines are never wrapped as prose) and sets every piece of code,
// in blocks and inline, in `font`.
void SetCodeFont(QTextDocument& document, const QFont& font);

// Inline code (an option with its value, a command) stays on one line: its blanks do not
// break and neither do its hyphens. Only spans up to half the `textWidth` long: a longer
// one wraps as text does. Code blocks keep their lines.
void KeepCodeSpansWhole(QTextDocument& document, qreal textWidth);

// A code block line wider than `textWidth` is broken into indented lines before an option,
// after a comma or at a blank; its type keeps the size of all code (CodeFont).
void FitCodeBlocks(QTextDocument& document, qreal textWidth);
