#include "bevel_frame.h"

namespace tavrel::ui {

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
