// A picture of one fit for a report: the measured slices as black points joined by a thin
// line, the fitted profile in red, on axes of position (slices) against concentration
// (0 to 1), under a title naming the file and the factor.
#pragma once

#include "concentration_levels.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::cli {

struct PlotInput {
    std::string title;                 // the file name as it stands; shown escaped where needed
    std::vector<std::string> captions; // lines under the title: the factor, notes
    std::size_t plainCaptions = 1;     // the first captions state facts; the rest are notes
    std::vector<double> measured;      // slice i (from 1) is drawn at position i - 0.5
    std::vector<double> fitted;        // cell i (from 1) is drawn at (i - 0.5) × cellWidth
    double cellWidth = 0.5;
    std::vector<double> measuredAt = {}; // slices of their own widths: drawn at these instead
    // The data's own unit: the concentration axis is labelled in it.
    std::optional<ConcentrationLevels> levels = {};
    // Measured minus fitted at each slice, in the data's unit: when given, a small panel under
    // the profiles shows them about zero.
    std::vector<double> residuals = {};
};

// Where the data land in the picture, in SVG user units (one unit is one pixel when the
// picture is rendered at its own size).
struct PlotFrame {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    double slices = 1.0; // the x axis runs from 0 to this many slices

    [[nodiscard]] double X(double position) const { return left + position / slices * width; }
    [[nodiscard]] double Y(double concentration) const
    {
        return top + (1.0 - concentration) * height;
    }
};

inline constexpr int kPlotWidth = 720;
inline constexpr int kPlotHeight = 440;

[[nodiscard]] PlotFrame FrameFor(std::size_t slices);

[[nodiscard]] std::string SvgPlot(const PlotInput& input);

// The name of the plot of the measured file `fileNameText` in the plot folder:
// "<base name>.svg", as the fitted file is named after the same base name.
[[nodiscard]] std::string PlotName(std::string_view fileNameText);

} // namespace tavrel::cli
