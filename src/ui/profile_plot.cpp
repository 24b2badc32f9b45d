#include "profile_plot.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavrel::ui {

namespace {

// Far enough outside any plot area that a line toward it crosses the area at the same
// pixels as toward the true point, yet small enough for the painter's fixed-point clipper.
constexpr double kFarOutside = 1.0e6;

int Truncated(double value)
{
    return static_cast<int>(std::clamp(std::trunc(value), -kFarOutside, kFarOutside));
}

void DrawLines(QImage& surface, const std::vector<QPoint>& vertices, std::size_t count,
               QColor colour)
{
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 0, Qt::SolidLine)); // cosmetic: one pixel whatever the scale
    for (std::size_t i = 1; i < count; ++i) {
        painter.drawLine(vertices[i - 1], vertices[i]);
    }
}

// A line to the next vertex stops one pixel short of it. The painter's lines include their
// end pixel, so every vertex but the last is painted anyway by the segment starting there,
// and the last segment's end pixel is put back to what lay beneath it.
void DrawOpenPolyline(QImage& surface, const std::vector<QPoint>& vertices, QColor colour)
{
    if (vertices.size() < 2) {
        return; // a move with no line draws nothing
    }
    DrawLines(surface, vertices, vertices.size() - 1, colour);
    const QPoint last = vertices.back();
    const bool lastInside = surface.rect().contains(last);
    const QRgb beneathLast = lastInside ? surface.pixel(last) : QRgb{};
    const std::vector<QPoint> lastSegment{vertices[vertices.size() - 2], last};
    DrawLines(surface, lastSegment, 2, colour);
    if (lastInside) {
        surface.setPixel(last, beneathLast);
    }
}

} // namespace

int ConcentrationRow(double concentration, int height)
{
    return height - Truncated(height * concentration);
}

PlotFrame FrameOf(const tavrel::TFitRun& run, QSize area, QColor background)
{
    PlotFrame frame{.simulated = {}, .measured = {}, .background = background};
    if (run.N < 1 || !(run.L > 0)) {
        return frame;
    }
    const int XWidth = area.width();
    const int YHeight = area.height();

    // Simulated cells: cell i at (i - 0.5) / N of the width.
    frame.simulated.emplace_back(Truncated(run.DX * 0.5 / run.L * XWidth),
                                 ConcentrationRow(run.C[1], YHeight));
    for (int i = 2; i <= run.N; ++i) {
        frame.simulated.emplace_back(Truncated((i - 0.5) * run.DX / run.L * XWidth),
                                     ConcentrationRow(run.C[static_cast<std::size_t>(i)], YHeight));
    }
    // Measured slices: slice i at (i - 0.5) / n of the width, a slice being two cells.
    frame.measured.emplace_back(Truncated(run.DX * 0.5 * 2 / run.L * XWidth),
                                ConcentrationRow(run.CM[1], YHeight));
    for (int i = 2; i <= run.N / 2; ++i) {
        frame.measured.emplace_back(Truncated((i - 0.5) * 2 * run.DX / run.L * XWidth),
                                    ConcentrationRow(run.CM[static_cast<std::size_t>(i)], YHeight));
    }
    return frame;
}

void DrawProfiles(QImage& surface, const PlotFrame& frame)
{
    {
        QPainter painter(&surface);
        painter.fillRect(1, 1, surface.width() - 2, surface.height() - 2, frame.background);
    }
    DrawOpenPolyline(surface, frame.simulated, QColor(255, 0, 0));
    DrawOpenPolyline(surface, frame.measured, QColor(0, 0, 0));
}

} // namespace tavrel::ui
