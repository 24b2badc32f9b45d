// The plot area: a lowered one-pixel frame around what the live plot drew last. The area
// holds the plot's state rather than drawing onto the screen, so a repaint (the window
// covered and uncovered) paints the last curves again instead of erasing them.
#pragma once

#include "fit_run.h"
#include "plot_drawing.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace tavrel::ui {

class TBevel : public QWidget {
    Q_OBJECT

public:
    explicit TBevel(QWidget* parent = nullptr);

    // Takes one evaluation of the search as the next frame to show and schedules a repaint:
    // both profiles of `run`, laid out for the bevel's size now, over the interior cleared
    // with `background`. Pixels this frame leaves alone stay as the last one left them while
    // the bevel keeps its size; a frame of a new size starts from an empty area.
    void ShowProfiles(const tavrel::TFitRun& run, QColor background);

protected:
    // The drawing while its size is the bevel's; otherwise (nothing drawn yet, or drawn at
    // another size) only the frame ring, the window's background showing inside it.
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<PlotDrawing> drawing_;
};

} // namespace tavrel::ui
