// What the picture of one fit shows, as data: the measured and fitted profiles, the title
// and captions, the unit of each axis. The fit of a specimen fills it in; each output draws
// it in its own way (SVG, PDF, the workbench's plot).
#pragma once

#include "concentration_levels.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavrel::cli {

// Positions in a length unit rather than in slices: its name and how many of it a slice is.
struct PositionUnit {
    std::string name; // "cm", "mm", "µm"
    double perSlice = 1.0;
};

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
    // What the fit assumed, after the name in the title: "continuous model, 48 h, 25 °C".
    std::string conditions = {};
    // None: the x axis counts slices, the geometry being unknown.
    std::optional<PositionUnit> positionUnit = {};
};

} // namespace tavrel::cli
