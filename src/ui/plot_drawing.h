// What the live plot has drawn on a plot area of one size. Each frame clears the interior,
// so of the interior only the last frame shows; but curves that reach the frame ring (a
// concentration of 1 lies on the top row, lines toward far values cross the edges) leave
// marks there that no later fill clears. The drawing therefore holds the last frame and the
// marks the frames before it left on the ring, and renders its pixels from those.
#pragma once

#include "profile_plot.h"

#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QRgb>
#include <QSize>

#include <vector>

namespace tavrel::ui {

class PlotDrawing {
public:
    // The first frame on an area of `size`, its frame ring in the colours of `palette`.
    PlotDrawing(QSize size, QPalette palette, PlotFrame first);

    [[nodiscard]] QSize Size() const { return size_; }

    // Draws `next` over what is drawn so far.
    void Add(PlotFrame next);

    // The pixels of the drawing: the frame ring with its marks, the last frame over it.
    [[nodiscard]] QImage Render() const;

private:
    // A ring pixel whose colour a curve changed.
    struct RingMark {
        QPoint at;
        QRgb colour;
    };

    [[nodiscard]] QImage EmptyArea() const;
    [[nodiscard]] std::vector<RingMark> RingMarksOf(const QImage& drawn) const;

    QSize size_;
    QPalette palette_;                // the ring keeps the colours it was first drawn in
    std::vector<RingMark> ringMarks_; // left by the frames before the last
    PlotFrame last_;
};

} // namespace tavrel::ui
