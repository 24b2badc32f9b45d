// The printed page in the units Qt lays a document out in when it has no device of its own
// (1/96 inch); painting scales them to the PDF's resolution.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QSizeF>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

struct PageGeometry {
    QSizeF page;         // the whole sheet
    qreal margin = 0;    // on every side of the text
    qreal footerGap = 0; // the band under the text's bottom edge that holds the page number

    [[nodiscard]] qreal TextWidth() const { return page.width() - 2 * margin; }
};

// A4 with 2 cm margins: text 17 cm wide, as in a printed lab manual.
[[nodiscard]] inline PageGeometry A4Geometry()
{
    constexpr qreal kUnitsPerMm = 96.0 / 25.4;
    return {QSizeF(210 * kUnitsPerMm, 297 * kUnitsPerMm), 20 * kUnitsPerMm, 8 * kUnitsPerMm};
}

// Lays the whole document out again. After edits Qt re-lays out only as far as it is asked,
// which leaves later blocks at stale places: page numbers and printing need every block.
inline void LayOutWhole(QTextDocument& document)
{
    document.markContentsDirty(0, document.characterCount());
    (void)document.documentLayout()->documentSize();
}

// The page, counted from 1, on which a block starts (the document laid out whole).
[[nodiscard]] inline int PageOf(const QTextDocument& document, const QTextBlock& block,
                                const PageGeometry& geometry)
{
    const qreal top = document.documentLayout()->blockBoundingRect(block).top();
    return static_cast<int>(std::floor(top / geometry.page.height())) + 1;
}
