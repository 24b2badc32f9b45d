// A paragraph wrapped to a width, at word boundaries or, for a long name or digest, anywhere:
// measured on the PDF writer so that what is counted is what is drawn.
#pragma once

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QTextLayout>

#include <memory>
#include <string_view>

namespace tavrel::outputs_qt {

struct TextStyle {
    double points = 9.0;
    bool bold = false;
    bool monospace = false;
    QColor colour = QColor(17, 17, 17);
    Qt::Alignment alignment = Qt::AlignLeft;
};

class TextBlock {
public:
    // `text` in UTF-8; a line break in it breaks the line there. `width` in `device`'s units.
    TextBlock(std::string_view text, const TextStyle& style, double width, QPaintDevice* device);

    [[nodiscard]] double Height() const { return height_; }

    // Draws the block with its top left corner at `topLeft`; nothing without a painter.
    void Draw(QPainter* painter, QPointF topLeft) const;

private:
    std::unique_ptr<QTextLayout> layout_;
    QColor colour_;
    double height_ = 0.0;
};

// The font of a style, sized in points.
[[nodiscard]] QFont FontOf(const TextStyle& style);

} // namespace tavrel::outputs_qt
