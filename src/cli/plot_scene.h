// The picture of one fit as a flat list of drawing primitives in picture units (one unit is
// one pixel at the picture's own size, y downwards): what every renderer draws, the SVG
// writer and any other, so that they cannot disagree about where a thing is.
#pragma once

#include "concentration_levels.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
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

// Where the data land in the picture, in picture units.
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

// The picture's width, and its height under a header of the usual height without a
// residual panel; more notes make it taller.
inline constexpr int kPlotWidth = 720;
inline constexpr int kPlotHeight = 440;

// The frame of a plot of `slices` slices under a header of the usual height (the title, two
// facts and a note), whose y labels fit the usual margin.
[[nodiscard]] PlotFrame FrameFor(std::size_t slices);

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack = {0, 0, 0};
inline constexpr Rgb kWhite = {255, 255, 255};

// What part of the picture a primitive belongs to. Everything in `Data` is cut at the frame
// (the measured values may stray beyond the axis); the rest is drawn whole.
enum class PlotLayer { Title, Captions, Legend, Axes, Data, Residuals };

struct PlotLine {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    Rgb colour = kBlack;
    double width = 1.0;
};

struct PlotPoint {
    double x = 0.0;
    double y = 0.0;
};

struct PlotPolyline {
    std::vector<PlotPoint> points = {};
    Rgb colour = kBlack;
    double width = 1.0;
    bool roundJoins = false;
};

// A filled disc, the mark of a measured value.
struct PlotCircle {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
    Rgb colour = kBlack;
};

// A filled polygon (the off-scale markers' triangles).
struct PlotPolygon {
    std::vector<PlotPoint> points = {};
    Rgb colour = kBlack;
};

struct PlotRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    std::optional<Rgb> fill = {};   // none: not filled
    std::optional<Rgb> stroke = {}; // none: no outline
    double strokeWidth = 1.0;
};

enum class TextAnchor { Start, Middle, End };

// A line of text in a sans-serif face; (x, y) is its anchor point on the baseline. Rotated
// text turns about that point, counter-clockwise for a negative angle as on screen.
struct PlotText {
    double x = 0.0;
    double y = 0.0;
    std::string text = {}; // UTF-8, as it is to be read
    TextAnchor anchor = TextAnchor::Start;
    double size = 12.0; // the em, in picture units
    bool bold = false;
    Rgb colour = kBlack;
    double rotation = 0.0; // degrees
};

using PlotShape = std::variant<PlotLine, PlotPolyline, PlotCircle, PlotPolygon, PlotRect, PlotText>;

struct PlotPrimitive {
    PlotLayer layer = PlotLayer::Axes;
    PlotShape shape;
};

struct PlotScene {
    double width = 0.0;
    double height = 0.0;
    Rgb background = kWhite;
    PlotFrame frame;                       // where the data land; `Data` is cut at its edges
    std::vector<PlotPrimitive> primitives; // in drawing order
};

// The layout of a fit's plot: header, legend, axes, profiles and, with residuals, their panel.
[[nodiscard]] PlotScene SceneOf(const PlotInput& input);

} // namespace tavrel::cli
