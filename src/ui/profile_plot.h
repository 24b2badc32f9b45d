// One frame of the live plot: the simulated cells in red and the measured slices in black,
// each at its centre along the specimen, concentration 1 at the top row and 0 just below
// the bottom one.
#pragma once

#include "fit_run.h"

#include <QColor>
#include <QImage>

namespace tavrel::ui {

// Clears the interior inside the one-pixel frame ring with `background`, then draws both
// profiles of `run` as polylines with a one-pixel pen. The surface clips whatever lies
// outside it; each polyline's last vertex is left out, as a line stops short of its end.
void DrawProfiles(QImage& surface, const tavrel::TFitRun& run, QColor background);

// The row of a concentration in an area `height` pixels high: height - trunc(height * c).
[[nodiscard]] int ConcentrationRow(double concentration, int height);

} // namespace tavrel::ui
