#include "document_style.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <vector>

namespace {

// The tables of a frame and of the frames inside it, in document order.
void CollectTables(QTextFrame* frame, std::vector<QTextTable*>& tables)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            tables.push_back(table);
        }
        CollectTables(child, tables);
    }
}

bool IsMonospace(const QTextCharFormat& format)
{
    return format.fontFixedPitch() || format.fontFamilies().toStringList().contains("monospace");
}

// A code block: every piece of it is set in the fixed-pitch font (inline code shares the
// font, but always stands among ordinary text or in a table cell of its own).
bool IsCodeBlock(const QTextBlock& block)
{
    if (block.blockFormat().nonBreakableLines()) {
        return true;
    }
    bool any = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (!IsMonospace(format) || format.fontFixedPitch()) {
            return false;
        }
        any = true;
    }
    return any;
}

// The width of a cell's longest line when nothing wraps, in document units.
qreal NaturalWidth(const QTextDocument& document, const QTextTableCell& cell)
{
    qreal widest = 0;
    const int end = cell.lastCursorPosition().position();
    for (QTextBlock block = document.findBlock(cell.firstCursorPosition().position());
         block.isValid() && block.position() <= end; block = block.next()) {
        qreal line = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QFont font = fragment.charFormat().font().resolve(document.defaultFont());
            line += QFontMetricsF(font).horizontalAdvance(fragment.text());
        }
        widest = std::max(widest, line);
    }
    return widest;
}

void StyleTable(QTextDocument& document, QTextTable& table, qreal textWidth)
{
    constexpr qreal kPadding = 4;
    constexpr qreal kBorder = 0.75;
    QTextTableFormat format = table.format();
    format.setBorderCollapse(true);
    format.setBorder(kBorder);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(0x70, 0x70, 0x70));
    format.setCellSpacing(0);
    format.setCellPadding(kPadding);
    format.setHeaderRowCount(1);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));

    std::vector<qreal> natural(static_cast<std::size_t>(table.columns()), 0);
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            natural[static_cast<std::size_t>(column)] =
                std::max(natural[static_cast<std::size_t>(column)],
                         NaturalWidth(document, table.cellAt(row, column)));
        }
    }
    // Side by side when they fit; otherwise a narrow column (an option, a short name) keeps
    // its longest line whole and the wide ones share what is left.
    const qreal cellExtra = 2 * kPadding + 2 * kBorder + 2;
    qreal total = 0;
    for (const qreal width : natural) {
        total += width + cellExtra;
    }
    QList<QTextLength> constraints;
    for (const qreal width : natural) {
        const bool keepWhole = total > textWidth && width + cellExtra <= 0.3 * textWidth;
        constraints << (keepWhole ? QTextLength(QTextLength::FixedLength, width + cellExtra)
                                  : QTextLength(QTextLength::VariableLength, 0));
    }
    format.setColumnWidthConstraints(constraints);
    table.setFormat(format);

    // With collapsed borders each cell draws its own rules; the heading row is shaded.
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            QTextTableCell cell = table.cellAt(row, column);
            QTextTableCellFormat ruled = cell.format().toTableCellFormat();
            ruled.setBorder(kBorder);
            ruled.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            ruled.setBorderBrush(format.borderBrush());
            if (row == 0) {
                ruled.setBackground(QColor(0xe8, 0xe8, 0xe8));
            }
            cell.setFormat(ruled);
        }
    }
}

// A code line too long for the page, broken into lines of at most `perLine` characters, the
// later ones indented: before an option ("--name") where one is near the end of a line,
// else after a comma (a CSV row, a JSON record), else at a blank, else where it must.
QString WrappedCodeLine(QString rest, qsizetype perLine)
{
    const QString indent = QStringLiteral("    ");
    QStringList lines;
    while (rest.size() > perLine) {
        const QString head = rest.left(perLine);
        qsizetype cut = head.lastIndexOf(QStringLiteral(" --"));
        qsizetype resume = cut + 1;
        if (cut < perLine / 2) {
            cut = head.lastIndexOf(QChar(',')) + 1;
            resume = cut;
        }
        if (cut < perLine / 2) {
            cut = head.lastIndexOf(QChar(' '));
            resume = cut + 1;
        }
        if (cut < perLine / 2) {
            cut = perLine;
            resume = perLine;
        }
        lines << rest.left(cut);
        rest = indent + rest.mid(resume);
    }
    lines << rest;
    return lines.join(QChar::LineSeparator);
}

} // namespace

void SpaceHeadings(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() >= 2) {
            QTextBlockFormat spaced = block.blockFormat();
            spaced.setTopMargin(std::max(spaced.topMargin(), 14.0));
            QTextCursor(block).setBlockFormat(spaced);
        }
    }
}

void FitPictures(QTextDocument& document, qreal textWidth)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) {
                continue;
            }
            QTextImageFormat picture = fragment.charFormat().toImageFormat();
            const QImage image(document.baseUrl().resolved(QUrl(picture.name())).toLocalFile());
            if (image.isNull() || image.width() <= textWidth) {
                continue;
            }
            picture.setWidth(textWidth);
            picture.setHeight(textWidth * image.height() / image.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(picture);
            QTextBlockFormat centred = block.blockFormat();
            centred.setAlignment(Qt::AlignHCenter);
            cursor.setBlockFormat(centred);
        }
    }
}

void FitCodeBlocks(QTextDocument& document, qreal textWidth)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!IsCodeBlock(block)) {
            continue;
        }
        const QTextCharFormat format = block.begin().fragment().charFormat();
        const QFontMetricsF metrics(format.font().resolve(document.defaultFont()));
        const QString text = block.text();
        if (metrics.horizontalAdvance(text) <= textWidth) {
            continue;
        }
        // Fixed pitch: every character is as wide as "M".
        const auto perLine =
            static_cast<qsizetype>(textWidth / metrics.horizontalAdvance(QChar('M')));
        QTextCursor cursor(&document);
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(WrappedCodeLine(text, perLine), format);
    }
}

QFont CodeFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(9);
    return font;
}

void SetCodeFont(QTextDocument& document, const QFont& font)
{
    struct Piece {
        int position;
        int length;
        QTextCharFormat format;
    };
    std::vector<Piece> pieces;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Told apart while Markdown's formats still show it: afterwards block and inline
        // code share one format.
        const bool codeBlock = IsCodeBlock(block);
        if (codeBlock && !block.blockFormat().nonBreakableLines()) {
            QTextBlockFormat whole = block.blockFormat();
            whole.setNonBreakableLines(true);
            QTextCursor(block).setBlockFormat(whole);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (codeBlock || IsMonospace(fragment.charFormat())) {
                pieces.push_back({fragment.position(), fragment.length(), fragment.charFormat()});
            }
        }
    }
    // Only the face and size change: a bold or italic piece of code stays so.
    for (Piece& piece : pieces) {
        piece.format.setFontFamilies({font.family()});
        piece.format.setFontStyleHint(QFont::Monospace);
        piece.format.setFontFixedPitch(true);
        piece.format.setFontPointSize(font.pointSizeF());
        QTextCursor cursor(&document);
        cursor.setPosition(piece.position);
        cursor.setPosition(piece.position + piece.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.format);
    }
}

void StyleTables(QTextDocument& document, qreal textWidth)
{
    std::vector<QTextTable*> tables;
    CollectTables(document.rootFrame(), tables);
    for (QTextTable* table : tables) {
        StyleTable(document, *table, textWidth);
    }
}

void KeepCodeSpansWhole(QTextDocument& document, qreal textWidth)
{
    struct Span {
        int position;
        int length;
        QString text;
        QTextCharFormat format;
    };
    std::vector<Span> spans;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (IsCodeBlock(block)) {
            continue;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A span as long as half a line reads as prose and may wrap like it.
            const QFont font = fragment.charFormat().font().resolve(document.defaultFont());
            if (fragment.charFormat().fontFixedPitch() &&
                QFontMetricsF(font).horizontalAdvance(fragment.text()) <= textWidth / 2) {
                spans.push_back({fragment.position(), fragment.length(), fragment.text(),
                                 fragment.charFormat()});
            }
        }
    }
    // A no-break space for each blank, a word joiner after each hyphen and slash and around
    // each backslash: the line breaker may break after "-" in "--output-dir", after "/" in
    // a path, or before "\" in "C:\Users" otherwise. Rewritten from the end, so that the
    // positions still to come stay valid.
    for (std::size_t i = spans.size(); i-- > 0;) {
        const auto& span = spans[i];
        QString whole = span.text;
        whole.replace(QChar(' '), QChar(0x00A0));
        whole.replace(QStringLiteral("-"), QStringLiteral("-\u2060"));
        whole.replace(QStringLiteral("/"), QStringLiteral("/\u2060"));
        whole.replace(QStringLiteral("\\"), QStringLiteral("\u2060\\\u2060"));
        QTextCursor cursor(&document);
        cursor.setPosition(span.position);
        cursor.setPosition(span.position + span.length, QTextCursor::KeepAnchor);
        cursor.insertText(whole, span.format);
    }
}
