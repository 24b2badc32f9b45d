// Draws a plot's scene (plot_scene.h) with a QPainter as vectors, into a place on a page or
// a picture: the same primitives the SVG writer draws, so both show one plot.
#pragma once

#include "plot_scene.h"

#include <QPainter>
#include <QRectF>

namespace tavrel::outputs_qt {

class ScenePainter {
public:
    explicit ScenePainter(QPainter& painter) : painter_(painter) {}

    // Draws `scene` scaled evenly to `place`'s width, from its top left corner: a scene
    // `scene.width` wide is `place.width()` wide on the device. The painter's state is kept.
    void Draw(const cli::PlotScene& scene, const QRectF& place);

    // The height `scene` takes when drawn `width` wide.
    [[nodiscard]] static double HeightAt(const cli::PlotScene& scene, double width);

private:
    void DrawShape(const cli::PlotShape& shape);
    void DrawText(const cli::PlotText& text);

    QPainter& painter_;
    double scale_ = 1.0; // device units per picture unit
};

} // namespace tavrel::outputs_qt
