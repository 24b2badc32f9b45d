#include "fitted_label_text.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QRegularExpression>

namespace tavrel::ui {

namespace {

// Font sizes are tried in half points: finer steps change nothing visible.
constexpr qreal kPointSizeStep = 0.5;

QFont WithPointSize(QFont font, qreal pointSize)
{
    font.setPointSizeF(pointSize);
    return font;
}

// The longest beginning of `text` that, cut after a whole word and ended with "…", fits.
QString CutToFit(const QString& text, const QFont& font, QSize box)
{
    const QString ellipsis(QChar(0x2026));
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        (FitsInBox(text.left(middle) + ellipsis, font, box) ? fits : tooLong) = middle;
    }
    QString shown = text.left(fits);
    if (const qsizetype space = shown.lastIndexOf(QRegularExpression(QStringLiteral("\\s")));
        space > 0) {
        shown.truncate(space);
    }
    return shown + ellipsis;
}

} // namespace

bool FitsInBox(const QString& text, const QFont& font, QSize box)
{
    const QFontMetricsF metrics(font);
    const QRectF needed = metrics.boundingRect(
        QRectF(0, 0, box.width(), 1e6), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

FittedLabelText FitTextIntoBox(const QString& text, const QFont& font, QSize box)
{
    // Counted in whole steps: a sum of fractional steps would drift.
    const auto steps =
        static_cast<int>((font.pointSizeF() - kSmallestNotePointSize) / kPointSizeStep);
    for (int step = 0; step <= steps; ++step) {
        const QFont shrunk = WithPointSize(font, font.pointSizeF() - step * kPointSizeStep);
        if (FitsInBox(text, shrunk, box)) {
            return {shrunk, text};
        }
    }
    const QFont smallest = WithPointSize(font, kSmallestNotePointSize);
    return {smallest, CutToFit(text, smallest, box)};
}

} // namespace tavrel::ui
