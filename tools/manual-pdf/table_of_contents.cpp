#include "table_of_contents.h"

#include <QTextCursor>

namespace {

constexpr int kSectionLevel = 2;

QString Line(const QTextBlock& section, int page)
{
    return section.text() + QChar('\t') + QString::number(page);
}

} // namespace

TableOfContents InsertTableOfContents(QTextDocument& document, qreal textWidth)
{
    TableOfContents contents;
    QTextBlock title;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 1 && !title.isValid()) {
            title = block;
        } else if (level == kSectionLevel) {
            contents.sections.push_back(block);
        }
    }
    if (!title.isValid() || contents.sections.empty()) {
        return {};
    }

    QTextCursor cursor(title);
    cursor.movePosition(QTextCursor::EndOfBlock);
    QTextBlockFormat heading = contents.sections.front().blockFormat();
    heading.setHeadingLevel(0); // "Contents" is not a section of its own
    cursor.insertBlock(heading, contents.sections.front().charFormat());
    cursor.insertText(QStringLiteral("Contents"));

    // One line per section, its page number against the right edge of the text; a tab stop
    // on the edge itself would wrap the number.
    QTextBlockFormat entry;
    entry.setTabPositions({QTextOption::Tab(textWidth - 2, QTextOption::RightTab)});
    entry.setBottomMargin(2);
    for (const QTextBlock& section : contents.sections) {
        cursor.insertBlock(entry, QTextCharFormat());
        cursor.insertText(Line(section, 0));
        contents.entries.push_back(cursor.block());
    }
    QTextBlockFormat last = entry;
    last.setBottomMargin(12);
    cursor.setBlockFormat(last);
    return contents;
}

void NumberTableOfContents(QTextDocument& document, const TableOfContents& contents,
                           const PageGeometry& geometry)
{
    LayOutWhole(document);
    for (std::size_t i = 0; i < contents.sections.size(); ++i) {
        QTextCursor line(contents.entries[i]);
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        line.insertText(
            Line(contents.sections[i], PageOf(document, contents.sections[i], geometry)));
    }
}
