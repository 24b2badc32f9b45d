// The plot area: a lowered one-pixel frame around the last frame the live plot drew. The
// area keeps that frame as an image rather than drawing onto the screen, so a repaint (the
// window covered and uncovered) shows the last curves again instead of erasing them.
#pragma once

#include <QImage>
#include <QWidget>

namespace tavrel::ui {

class TBevel : public QWidget {
    Q_OBJECT

public:
    explicit TBevel(QWidget* parent = nullptr);

    // Keeps `frame` as what the bevel shows and schedules a repaint. A frame whose size is
    // not the bevel's is kept but not shown: the bevel then shows only its frame ring.
    void SetFrame(QImage frame);

    // What the bevel shows: the last frame set, or a null image before the first one.
    [[nodiscard]] const QImage& Frame() const { return frame_; }

    // Where the next frame is drawn: a copy of the frame shown while it still fits the bevel,
    // so that pixels a frame leaves alone stay as the last one left them; otherwise an empty
    // frame of the bevel's size.
    [[nodiscard]] QImage NextCanvas() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
};

// An empty frame: the window colour of `palette` inside the frame ring.
[[nodiscard]] QImage EmptyBevelFrame(QSize size, const QPalette& palette);

// The frame ring on the outermost pixels: left and top in the shadow colour, right and
// bottom in the highlight colour, so the area looks pressed into the window.
void DrawBevelFrame(QPainter& painter, QSize size, const QPalette& palette);

} // namespace tavrel::ui
