// The plot area: a lowered one-pixel frame around whatever the live plot drew last. The
// plot draws into a kept image rather than onto the screen, so a repaint (the window
// covered and uncovered) shows the last curves again instead of erasing them.
#pragma once

#include <QImage>
#include <QWidget>

class TBevel : public QWidget {
    Q_OBJECT

public:
    explicit TBevel(QWidget* parent = nullptr);

    // The drawing surface, the size of the bevel: made at the first drawing from the empty
    // bevel (window colour inside its frame) and kept while the bevel keeps its size. Call
    // update() after drawing on it.
    QImage& Surface();

    // What the bevel shows: the kept surface, or a null image before the first drawing.
    [[nodiscard]] const QImage& Frame() const { return surface_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage surface_;
};

// The frame ring on the outermost pixels: left and top in the shadow colour, right and
// bottom in the highlight colour, so the area looks pressed into the window.
void DrawBevelFrame(QPainter& painter, QSize size, const QPalette& palette);
