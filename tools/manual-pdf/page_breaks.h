// Where the pages of the printed manual break: never inside a table row, never between a
// heading (or a sentence that leads into a table, a list, a code example or a picture) and
// what it introduces, nor between a picture and its caption.
#pragma once

#include "page_geometry.h"

#include <QTextDocument>

// Lays `document` out on the pages of `geometry` and moves breaks until none falls where a
// reader would be left hanging: a heading or lead-in too close to the foot of its page starts
// the next one, and a table row that would run over the foot takes the next page with a
// repeat of the table's heading row. Every change only pushes later text down, so a break
// settled stays settled. Content that cannot be kept together (a row taller than a page, a
// heading at the top of its page already) is left as it falls.
void SettlePageBreaks(QTextDocument& document, const PageGeometry& geometry);
