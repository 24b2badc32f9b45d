#include "plot_drawing.h"

#include "bevel_frame.h"

#include <QPainter>

namespace tavrel::ui {

PlotDrawing::PlotDrawing(QSize size, QPalette palette, PlotFrame first)
    : size_(size), palette_(std::move(palette)), last_(std::move(first))
{
}

void PlotDrawing::Add(PlotFrame next)
{
    // The ring as the last frame left it is all of that frame the next one does not redraw.
    ringMarks_ = RingMarksOf(Render());
    last_ = std::move(next);
}

QImage PlotDrawing::Render() const
{
    QImage drawn = EmptyArea();
    for (const RingMark& mark : ringMarks_) {
        drawn.setPixel(mark.at, mark.colour);
    }
    // Drawn over the marks, not before them: the open end of a polyline puts back the pixel
    // beneath it, which may be a mark.
    DrawProfiles(drawn, last_);
    return drawn;
}

QImage PlotDrawing::EmptyArea() const
{
    QImage area(size_, QImage::Format_RGB32);
    area.fill(palette_.color(QPalette::Window));
    QPainter painter(&area);
    DrawBevelFrame(painter, size_, palette_);
    return area;
}

std::vector<PlotDrawing::RingMark> PlotDrawing::RingMarksOf(const QImage& drawn) const
{
    const QImage plain = EmptyArea();
    std::vector<RingMark> marks;
    const int right = size_.width() - 1;
    const int bottom = size_.height() - 1;
    for (int y = 0; y <= bottom; ++y) {
        const bool edgeRow = y == 0 || y == bottom;
        // Inside a row between the edges only its two ends lie on the ring.
        const int step = edgeRow || right < 1 ? 1 : right;
        for (int x = 0; x <= right; x += step) {
            if (drawn.pixel(x, y) != plain.pixel(x, y)) {
                marks.push_back({.at = QPoint(x, y), .colour = drawn.pixel(x, y)});
            }
        }
    }
    return marks;
}

} // namespace tavrel::ui
