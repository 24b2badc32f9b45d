#include "pdf_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

bool WritePdf(QTextDocument& document, const PageGeometry& geometry, const QString& path,
              const QString& title)
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("manual-pdf"));
    // The document places its text inside the sheet itself; the writer adds no margin.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    LayOutWhole(document);
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    // Document units to the writer's device pixels; text and rules stay vectors.
    const qreal scale = writer.width() / geometry.page.width();
    const qreal height = geometry.page.height();
    const int pages = document.pageCount();
    // In document units, which the painter scales like the text: a point size would be
    // taken at the writer's own resolution and come out many times too large.
    QFont footerFont = document.defaultFont();
    footerFont.setPixelSize(12);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            writer.newPage();
        }
        painter.save();
        painter.scale(scale, scale);
        const QRectF sheet(0, page * height, geometry.page.width(), height);
        painter.translate(0, -sheet.top());
        painter.setClipRect(sheet);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = sheet;
        document.documentLayout()->draw(&painter, context);
        painter.restore();

        painter.save();
        painter.scale(scale, scale);
        painter.setFont(footerFont);
        const QRectF footer(geometry.margin, height - geometry.margin + geometry.footerGap / 2,
                            geometry.TextWidth(), geometry.footerGap);
        painter.drawText(footer, Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
        painter.restore();
    }
    // The writer reports a file it could not create only by leaving it missing.
    return painter.end() && QFile::exists(path);
}
