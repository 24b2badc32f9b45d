// One frame of the live plot: the simulated cells in red and the measured slices in black,
// each at its centre along the specimen, concentration 1 at the top row and 0 just below
// the bottom one.
#pragma once

#include "fit_run.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <vector>

namespace tavrel::ui {

// What one evaluation of the search shows, in pixels of the plot area it was laid out for.
struct PlotFrame {
    std::vector<QPoint> simulated; // the cell centres, drawn in red
    std::vector<QPoint> measured;  // the slice centres, drawn in black
    QColor background;             // clears the interior before the curves
};

// Lays out both profiles of `run` in an area of `area` pixels; no vertices when the run has
// no cells or no length yet.
[[nodiscard]] PlotFrame FrameOf(const tavrel::TFitRun& run, QSize area, QColor background);

// Clears the interior inside the one-pixel frame ring with the frame's background, then draws
// both profiles as polylines with a one-pixel pen. The surface clips whatever lies outside
// it; each polyline's last vertex is left out, as a line stops short of its end.
void DrawProfiles(QImage& surface, const PlotFrame& frame);

// The row of a concentration in an area `height` pixels high: height - trunc(height * c).
[[nodiscard]] int ConcentrationRow(double concentration, int height);

} // namespace tavrel::ui
