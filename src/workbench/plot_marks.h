// The points of a fit's plot that answer a click: the measured values the plot draws, and
// the values left out of the fit, drawn hollow so that they can be brought back. Their
// places in the plot's own units (cli::SceneOf), so that a click lands where the point is
// drawn at any size.
#pragma once

#include "plot_scene.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tavrel::workbench {

// A value left out of the fit, shown where it would stand.
struct ExcludedPoint {
    double position = 0.0; // in the plot's x units: as PlotInput::measuredAt, or slice − 0.5
    double value = 0.0;    // in the data's unit (the plot's levels), as the table gives it
    std::size_t row = 0;   // the table's row, as TableRequest::excludeRows names it
};

enum class MarkKind { Measured, Excluded };

struct PlotMark {
    MarkKind kind = MarkKind::Measured;
    std::size_t index = 0; // Measured: among the plotted values, in order; Excluded: the row
    double x = 0.0;        // where it is drawn, in picture units
    double y = 0.0;
    double position = 0.0; // in the plot's x units (slices)
    double value = 0.0;    // in the data's unit
};

// The marks of `input` drawn as `scene` (its SceneOf) lays them out: the measured values in
// their order, then the excluded ones. A value beyond the concentration axis is marked by a
// triangle at the frame's edge; its mark stands there.
[[nodiscard]] std::vector<PlotMark> MarksOf(const cli::PlotInput& input,
                                            const cli::PlotScene& scene,
                                            const std::vector<ExcludedPoint>& excluded);

// The mark nearest to (x, y) within `reach`, all in picture units; none beyond it.
[[nodiscard]] std::optional<std::size_t> NearestMark(const std::vector<PlotMark>& marks, double x,
                                                     double y, double reach);

} // namespace tavrel::workbench
