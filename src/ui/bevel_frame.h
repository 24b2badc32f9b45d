// The plot area's frame ring: a lowered one-pixel border, the look of a box pressed into the
// window.
#pragma once

#include <QPainter>
#include <QPalette>
#include <QSize>

namespace tavrel::ui {

// The frame ring on the outermost pixels of an area of `size`: left and top in the shadow
// colour, right and bottom in the highlight colour.
void DrawBevelFrame(QPainter& painter, QSize size, const QPalette& palette);

} // namespace tavrel::ui
