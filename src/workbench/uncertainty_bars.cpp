/*
 * Draws each usable uncertainty as three lines, a stem and two caps, added to the data layer of a
 * scene that already has its frame. The frame turns positions and values into picture units, so
 * the bars line up with the plot.
 */
#include "uncertainty_bars.h"

#include "plot_painter.h"

#include <algorithm>
#include <cmath>

namespace tavrel::workbench {

namespace {

// Half the width of a bar's caps, in picture units: wider than the value's dot (3.5).
constexpr double kCapHalfWidth = 5.0;

} // namespace

void AddUncertaintyBars(cli::PlotScene& scene, const cli::PlotInput& input,
                        const std::vector<double>& uncertainties)
{
    const cli::PlotFrame& frame = scene.frame;
    cli::Painter data(scene.primitives, cli::PlotLayer::Data);
    const std::size_t count = std::min(uncertainties.size(), input.measured.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double u = uncertainties[i];
        // Zero, negative, infinite and NaN uncertainties get no bar.
        if (!std::isfinite(u) || u <= 0) {
            continue;
        }
        // Without given positions, value i sits in the middle of slice i: the first at 0.5, the
        // third at 2.5.
        const double position =
            input.measuredAt.empty() ? static_cast<double>(i) + 0.5 : input.measuredAt[i];
        const double x = frame.X(position);
        // The uncertainty is applied before the conversion to picture units: 0.40 with 0.05 spans
        // 0.35 to 0.45.
        const double above = frame.Y(input.measured[i] + u);
        const double below = frame.Y(input.measured[i] - u);
        data.Add(cli::PlotLine{x, above, x, below, cli::kMeasuredColour});
        data.Add(cli::PlotLine{x - kCapHalfWidth, above, x + kCapHalfWidth, above,
                               cli::kMeasuredColour});
        data.Add(cli::PlotLine{x - kCapHalfWidth, below, x + kCapHalfWidth, below,
                               cli::kMeasuredColour});
    }
}

} // namespace tavrel::workbench
