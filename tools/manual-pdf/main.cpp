// manual-pdf: turns the Markdown user manual into a PDF with Qt's own Markdown reader and
// PDF writer, so that the manual needs nothing beyond the window's library. Pictures are
// looked up beside the Markdown file. The manual is made for one system (linux unless
// told): the parts marked for another are left out (platform_sections.h); --markdown-out
// also writes the Markdown that was set, for the checks of the PDF.
// Usage: manual-pdf MANUAL.md MANUAL.pdf [--platform linux|windows] [--markdown-out FILE.md]
#include "document_style.h"
#include "page_breaks.h"
#include "page_geometry.h"
#include "pdf_pages.h"
#include "platform_sections.h"
#include "table_of_contents.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

struct Arguments {
    const char* source = nullptr;
    const char* pdf = nullptr;
    std::string platform = "linux";
    const char* markdownOut = nullptr;
};

bool ParseArguments(int argc, char** argv, Arguments& arguments)
{
    if (argc < 3) {
        return false;
    }
    arguments.source = argv[1];
    arguments.pdf = argv[2];
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--platform") {
            arguments.platform = argv[i + 1];
        } else if (option == "--markdown-out") {
            arguments.markdownOut = argv[i + 1];
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: manual-pdf MANUAL.md MANUAL.pdf [--platform linux|windows] "
                             "[--markdown-out FILE.md]\n");
        return 2;
    }
    // Fonts need an application object, but never a display: this runs during the build.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt would take --platform for its own: it gets the program's name alone.
    int qtArgumentCount = 1;
    QGuiApplication application(qtArgumentCount, argv);

    const QString sourcePath = QString::fromLocal8Bit(arguments.source);
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "manual-pdf: cannot read %s\n", arguments.source);
        return 1;
    }
    std::string markdown;
    try {
        markdown =
            tavrel::manual::ManualForPlatform(source.readAll().toStdString(), arguments.platform);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "manual-pdf: %s: %s\n", arguments.source, error.what());
        return 1;
    }
    if (arguments.markdownOut != nullptr) {
        QFile out(QString::fromLocal8Bit(arguments.markdownOut));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(markdown.data(), static_cast<qint64>(markdown.size())) !=
                static_cast<qint64>(markdown.size())) {
            std::fprintf(stderr, "manual-pdf: cannot write %s\n", arguments.markdownOut);
            return 1;
        }
    }
    const PageGeometry geometry = A4Geometry();
    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(sourcePath).absolutePath() + "/"));
    QFont font = document.defaultFont();
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setMarkdown(QString::fromStdString(markdown));

    document.setPageSize(geometry.page);
    QTextFrameFormat sheet = document.rootFrame()->frameFormat();
    sheet.setMargin(geometry.margin);
    document.rootFrame()->setFrameFormat(sheet);

    SpaceHeadings(document);
    FitPictures(document, geometry.TextWidth());
    // The code font first: the tables' columns and the code lines are measured in it.
    SetCodeFont(document, CodeFont());
    StyleTables(document, geometry.TextWidth());
    FitCodeBlocks(document, geometry.TextWidth());
    KeepCodeSpansWhole(document, geometry.TextWidth());
    const TableOfContents contents = InsertTableOfContents(document, geometry.TextWidth());
    SettlePageBreaks(document, geometry);
    NumberTableOfContents(document, contents, geometry);

    if (!WritePdf(document, geometry, QString::fromLocal8Bit(arguments.pdf),
                  QStringLiteral("Tavrel user manual"))) {
        std::fprintf(stderr, "manual-pdf: cannot write %s\n", arguments.pdf);
        return 1;
    }
    return 0;
}
