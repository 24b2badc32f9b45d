#include "bevel.h"

#include <QPainter>

namespace tavrel::ui {

TBevel::TBevel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TBevel::SetFrame(QImage frame)
{
    frame_ = std::move(frame);
    update();
}

QImage TBevel::NextCanvas() const
{
    if (frame_.size() == size()) {
        return frame_;
    }
    return EmptyBevelFrame(size(), palette());
}

void TBevel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (frame_.size() == size()) {
        painter.drawImage(0, 0, frame_);
        return;
    }
    // Nothing drawn yet: only the frame; the window's background shows inside it.
    DrawBevelFrame(painter, size(), palette());
}

QImage EmptyBevelFrame(QSize size, const QPalette& palette)
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(palette.color(QPalette::Window));
    QPainter painter(&frame);
    DrawBevelFrame(painter, size, palette);
    return frame;
}

void DrawBevelFrame(QPainter& painter, QSize size, const QPalette& palette)
{
    const int right = size.width() - 1;
    const int bottom = size.height() - 1;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(palette.color(QPalette::Dark), 0));
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(QPen(palette.color(QPalette::Light), 0));
    painter.drawLine(right, 0, right, bottom);
    painter.drawLine(0, bottom, right, bottom);
}

} // namespace tavrel::ui
