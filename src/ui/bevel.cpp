#include "bevel.h"

#include <QPainter>

TBevel::TBevel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QImage& TBevel::Surface()
{
    if (surface_.size() != size()) {
        surface_ = QImage(size(), QImage::Format_RGB32);
        surface_.fill(palette().color(QPalette::Window));
        QPainter painter(&surface_);
        DrawBevelFrame(painter, size(), palette());
    }
    return surface_;
}

void TBevel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (surface_.size() == size()) {
        painter.drawImage(0, 0, surface_);
        return;
    }
    // Nothing drawn yet: only the frame; the window's background shows inside it.
    DrawBevelFrame(painter, size(), palette());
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
