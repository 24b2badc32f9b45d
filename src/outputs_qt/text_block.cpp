#include "text_block.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextOption>

#include <algorithm>

namespace tavrel::outputs_qt {

QFont FontOf(const TextStyle& style)
{
    QFont font(style.monospace ? QStringLiteral("monospace") : QStringLiteral("sans-serif"));
    // Latin text unshaped: no "fi" ligature, so the PDF's text reads and searches as written.
    font.setStyleHint(style.monospace ? QFont::Monospace : QFont::SansSerif,
                      QFont::PreferNoShaping);
    font.setBold(style.bold);
    // Points: the device's own resolution turns them into its units.
    font.setPointSizeF(style.points);
    return font;
}

TextBlock::TextBlock(std::string_view text, const TextStyle& style, double width,
                     QPaintDevice* device)
    : colour_(style.colour)
{
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // A name may hold a line break; the line breaks there as the name reads.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout_ = std::make_unique<QTextLayout>(shown, FontOf(style), device);
    QTextOption option(style.alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    const double leading = QFontMetricsF(layout_->font(), device).leading();
    layout_->beginLayout();
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0.0, height_));
        height_ += line.height() + std::max(leading, 0.0);
    }
    layout_->endLayout();
}

void TextBlock::Draw(QPainter* painter, QPointF topLeft) const
{
    if (painter == nullptr) {
        return;
    }
    painter->save();
    painter->setPen(colour_);
    layout_->draw(painter, topLeft);
    painter->restore();
}

} // namespace tavrel::outputs_qt
