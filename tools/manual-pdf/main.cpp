// manual-pdf: turns the Markdown user manual into a PDF with Qt's own Markdown reader and
// PDF writer, so that the manual needs nothing beyond the window's library.
// Usage: manual-pdf MANUAL.md MANUAL.pdf
#include <QFile>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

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

    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "manual-pdf: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    document.setMarkdown(QString::fromUtf8(source.readAll()));
    document.setDefaultStyleSheet("table { border-collapse: collapse; }");

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setTitle("Tavrel user manual");
    writer.setCreator("manual-pdf");
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    document.print(&writer);
    if (!QFile::exists(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "manual-pdf: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
