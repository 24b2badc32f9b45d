// manual-pdf: turns the Markdown user manual into a PDF with Qt's own Markdown reader and
// PDF writer, so that the manual needs nothing beyond the window's library. Pictures are
// looked up beside the Markdown file.
// Usage: manual-pdf MANUAL.md MANUAL.pdf
#include "document_style.h"
#include "page_geometry.h"
#include "pdf_pages.h"
#include "table_of_contents.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: manual-pdf MANUAL.md MANUAL.pdf\n");
        return 2;
    }
    // Fonts need an application object, but never a display: this runs during the build.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);

    const QString sourcePath = QString::fromLocal8Bit(argv[1]);
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "manual-pdf: cannot read %s\n", argv[1]);
        return 1;
    }
    const PageGeometry geometry = A4Geometry();
    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(sourcePath).absolutePath() + "/"));
    QFont font = document.defaultFont();
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setMarkdown(QString::fromUtf8(source.readAll()));

    document.setPageSize(geometry.page);
    QTextFrameFormat sheet = document.rootFrame()->frameFormat();
    sheet.setMargin(geometry.margin);
    document.rootFrame()->setFrameFormat(sheet);

    SpaceHeadings(document);
    FitPictures(document, geometry.TextWidth());
    StyleTables(document, geometry.TextWidth());
    FitCodeBlocks(document, geometry.TextWidth());
    KeepCodeSpansWhole(document, geometry.TextWidth());
    const TableOfContents contents = InsertTableOfContents(document, geometry.TextWidth());
    KeepHeadingsWithText(document, geometry);
    NumberTableOfContents(document, contents, geometry);

    if (!WritePdf(document, geometry, QString::fromLocal8Bit(argv[2]),
                  QStringLiteral("Tavrel user manual"))) {
        std::fprintf(stderr, "manual-pdf: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
