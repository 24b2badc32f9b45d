// The picture of one fit as a flat list of drawing primitives in picture units (one unit is
// one pixel at the picture's own size, y downwards): what every renderer draws, the SVG
// writer and any other, so that they cannot disagree about where a thing is.
#pragma once

#include "plot_input.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavrel::cli {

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
