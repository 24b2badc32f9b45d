// The contents list: the sections (level-2 headings) with the page each starts on, put after
// the title.
#pragma once

#include "page_geometry.h"

#include <QTextBlock>
#include <QTextDocument>

#include <vector>

struct TableOfContents {
    std::vector<QTextBlock> sections; // the headings
    std::vector<QTextBlock> entries;  // their lines in the list, in the same order
};

// Inserts "Contents" and one line per section after the first heading, with place-holders
// for the page numbers: the list has its final length before the pages are settled.
[[nodiscard]] TableOfContents InsertTableOfContents(QTextDocument& document, qreal textWidth);

// Fills in the page numbers once nothing moves any more (`document` laid out on pages of
// `geometry`).
void NumberTableOfContents(QTextDocument& document, const TableOfContents& contents,
                           const PageGeometry& geometry);
