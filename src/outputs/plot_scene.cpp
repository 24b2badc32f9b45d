#include "plot_scene.h"

#include "number_text.h"
#include "plot_header.h"
#include "plot_painter.h"
#include "plot_text.h"

#include <algorithm>
#include <cmath>

namespace tavrel::cli {

namespace {

constexpr Rgb kGridColour = {0xdd, 0xdd, 0xdd};
constexpr Rgb kZeroLineColour = {0x99, 0x99, 0x99};
// The frame ends this far from the picture's right edge, and leaves this much below it for
// the x labels and the axis title.
constexpr double kFrameRightMargin = 28;
constexpr double kBelowFrame = 60;
constexpr double kFrameHeight = kPlotHeight - kUsualFrameTop - kBelowFrame;

// A tick step of 1, 2, 5 or 10 slices that puts at most ten intervals on the axis.
int SliceTickStep(double slices)
{
    for (const int step : {1, 2, 5, 10}) {
        if (slices / step <= 10) {
            return step;
        }
    }
    return 20;
}

// Concentration tick labels: 0, 0.2, ..., 1.
std::string TickLabel(int tenth)
{
    return tenth == 0 ? "0" : tenth == 10 ? "1" : "0." + std::to_string(tenth);
}

// A concentration tick in the data's own unit, to three decimals at most.
std::string LevelTickLabel(int tenth, const ConcentrationLevels& levels)
{
    const double value = levels.FromModel(tenth / 10.0);
    return ShortestText(std::round(value * 1000) / 1000);
}

// The rotated title of the concentration axis stands on this x, its letters reaching left.
constexpr double kYTitleX = 22;

PlotRect Outline(double x, double y, double width, double height)
{
    return {.x = x, .y = y, .width = width, .height = height, .fill = {}, .stroke = kBlack};
}

// A step of 1, 2 or 5 times a power of ten that puts at most ten intervals on `range`, as
// that power and its multiplier, so that ticks are written without binary noise.
struct TickStep {
    int multiplier = 1;
    int exponent = 0;

    [[nodiscard]] double Value(int ticks) const
    {
        const double count = static_cast<double>(ticks) * multiplier;
        // Dividing by an exact power of ten rounds once, to the decimal's nearest double.
        return exponent >= 0 ? count * std::pow(10.0, exponent) : count / std::pow(10.0, -exponent);
    }
};

TickStep TickStepFor(double range)
{
    const int exponent = static_cast<int>(std::floor(std::log10(range / 10)));
    for (const int multiplier : {1, 2, 5}) {
        const TickStep step{multiplier, exponent};
        if (range / step.Value(1) <= 10 * (1 + 1e-9)) {
            return step;
        }
    }
    return {1, exponent + 1};
}

struct XTick {
    double position = 0.0; // in slices
    std::string label;
};

// Ticks every 1, 2, 5 or 10 slices, or at round lengths in the unit of the positions.
std::vector<XTick> XTicks(double slices, const std::optional<PositionUnit>& unit)
{
    std::vector<XTick> ticks;
    if (!unit) {
        const int step = SliceTickStep(slices);
        for (int slice = 0; slice <= slices; slice += step) {
            ticks.push_back({static_cast<double>(slice), std::to_string(slice)});
        }
        return ticks;
    }
    const double range = slices * unit->perSlice;
    const TickStep step = TickStepFor(range);
    for (int i = 0; step.Value(i) <= range * (1 + 1e-9); ++i) {
        ticks.push_back({step.Value(i) / unit->perSlice, ShortestText(step.Value(i))});
    }
    return ticks;
}

std::string XTitle(const std::optional<PositionUnit>& unit)
{
    return unit ? "depth (" + unit->name + ")" : "position (slices)";
}

void AddAxes(PlotScene& scene, const std::optional<ConcentrationLevels>& levels,
             const std::optional<PositionUnit>& unit)
{
    Painter axes(scene.primitives, PlotLayer::Axes);
    const PlotFrame& frame = scene.frame;
    const double bottom = frame.top + frame.height;
    const double right = frame.left + frame.width;
    for (int tenth = 0; tenth <= 10; tenth += 2) {
        const double y = frame.Y(tenth / 10.0);
        if (tenth > 0) {
            axes.Add(PlotLine{frame.left, y, right, y, kGridColour});
        }
        axes.Add(PlotLine{frame.left - 5, y, frame.left, y});
        axes.Add(PlotText{.x = frame.left - 8,
                          .y = y + 4,
                          .text = levels ? LevelTickLabel(tenth, *levels) : TickLabel(tenth),
                          .anchor = TextAnchor::End});
    }
    for (const XTick& tick : XTicks(frame.slices, unit)) {
        const double x = frame.X(tick.position);
        axes.Add(PlotLine{x, bottom, x, bottom + 5});
        axes.Add(
            PlotText{.x = x, .y = bottom + 19, .text = tick.label, .anchor = TextAnchor::Middle});
    }
    axes.Add(Outline(frame.left, frame.top, frame.width, frame.height));
    axes.Add(PlotText{.x = frame.left + frame.width / 2,
                      .y = bottom + 40,
                      .text = XTitle(unit),
                      .anchor = TextAnchor::Middle,
                      .size = 13});
    axes.Add(PlotText{.x = kYTitleX,
                      .y = frame.top + frame.height / 2,
                      .text = "concentration",
                      .anchor = TextAnchor::Middle,
                      .size = 13,
                      .rotation = -90});
}

// The residual panel below the profiles: its height, and its gap below the plot's x labels.
constexpr int kResidualPanelHeight = 80;
constexpr int kResidualPanelGap = 56;
constexpr int kResidualPanelRoom = kResidualPanelHeight + kResidualPanelGap + 12;

double LargestResidual(const std::vector<double>& residuals)
{
    double largest = 0;
    for (const double r : residuals) {
        largest = std::max(largest, std::abs(r));
    }
    return largest > 0 ? largest : 1;
}

std::string ResidualScale(double largest)
{
    return FormatSignificant(largest, 2, '.');
}

// Measured minus fitted at each slice, as points on stems from a zero line, on a scale
// symmetric about zero that the largest residual fills. In the data's unit.
template <class Position>
void AddResidualPanel(PlotScene& scene, const std::vector<double>& residuals, Position position)
{
    Painter panel(scene.primitives, PlotLayer::Residuals);
    const PlotFrame& profile = scene.frame;
    const double largest = LargestResidual(residuals);
    const double top = profile.top + profile.height + kResidualPanelGap;
    const double zero = top + kResidualPanelHeight / 2.0;
    // The largest residual stops short of the frame, so that its point stays whole.
    const double reach = 0.85 * kResidualPanelHeight / 2.0;
    const auto y = [&](double r) { return zero - r / largest * reach; };
    const double right = profile.left + profile.width;
    panel.Add(Outline(profile.left, top, profile.width, kResidualPanelHeight));
    panel.Add(PlotLine{profile.left, zero, right, zero, kZeroLineColour});
    const std::string scale = ResidualScale(largest);
    for (const auto& [value, label] :
         {std::pair{largest, "+" + scale}, std::pair{0.0, std::string("0")},
          std::pair{-largest, "-" + scale}}) {
        panel.Add(PlotText{
            .x = profile.left - 8, .y = y(value) + 4, .text = label, .anchor = TextAnchor::End});
    }
    panel.Add(PlotText{.x = profile.left + 6,
                       .y = top + 14,
                       .text = "residual (measured - fitted)",
                       .colour = kNoteColour});
    for (std::size_t i = 0; i < residuals.size(); ++i) {
        const double x = profile.X(position(i));
        panel.Add(PlotLine{x, zero, x, y(residuals[i])});
        panel.Add(PlotCircle{x, y(residuals[i]), 3, kMeasuredColour});
    }
}

// Measured values beyond the concentration axis: a triangle inside the frame at the
// value's x, its tip on the edge the value lies beyond.
PlotPolygon OffScaleMarker(double x, double edge, bool above)
{
    const double tip = above ? edge + 1.5 : edge - 1.5;
    const double base = above ? edge + 9.5 : edge - 9.5;
    return {.points = {{x, tip}, {x + 5, base}, {x - 5, base}}, .colour = kMeasuredColour};
}

// The frame's left edge: the usual margin, or wider where the concentration labels are
// (they must stay clear of the rotated axis title) or the residual labels (of the picture).
double FrameLeft(const PlotInput& input)
{
    double left = kTextLeft;
    if (input.levels) {
        for (int tenth = 0; tenth <= 10; tenth += 2) {
            const double label = EstimatedWidth(LevelTickLabel(tenth, *input.levels), 12, false);
            left = std::max(left, kYTitleX + 6 + label + 8);
        }
    }
    if (!input.residuals.empty()) {
        // The widest label is the scale with its sign.
        const std::string scale = ResidualScale(LargestResidual(input.residuals));
        left = std::max(left, 4 + EstimatedWidth(scale, 12, false) + 7.2 + 8);
    }
    return left;
}

} // namespace

PlotFrame FrameFor(std::size_t slices)
{
    return {.left = kTextLeft,
            .top = kUsualFrameTop,
            .width = kPlotWidth - kTextLeft - kFrameRightMargin,
            .height = kFrameHeight,
            .slices = static_cast<double>(std::max<std::size_t>(slices, 1))};
}

PlotScene SceneOf(const PlotInput& input)
{
    PlotScene scene;
    scene.width = kPlotWidth;
    const double right = scene.width - kFrameRightMargin;
    const bool offScale = std::any_of(input.measured.begin(), input.measured.end(),
                                      [](double c) { return c < 0 || c > 1; });
    PlotHeader header = HeaderOf(input, scene.width, right, offScale);
    const double left = FrameLeft(input);
    scene.frame = {.left = left,
                   .top = header.frameTop,
                   .width = right - left,
                   .height = kFrameHeight,
                   .slices = static_cast<double>(std::max<std::size_t>(input.measured.size(), 1))};
    const PlotFrame& frame = scene.frame;
    // The residual panel adds its room below.
    scene.height =
        frame.top + frame.height + kBelowFrame + (input.residuals.empty() ? 0 : kResidualPanelRoom);

    scene.primitives = std::move(header.primitives);
    AddAxes(scene, input.levels, input.positionUnit);

    const auto slice = [&input](std::size_t i) {
        return input.measuredAt.empty() ? static_cast<double>(i) + 0.5 : input.measuredAt[i];
    };
    const auto cell = [&input](std::size_t i) {
        return (static_cast<double>(i) + 0.5) * input.cellWidth;
    };
    PlotPolyline measured{.colour = kMeasuredColour};
    for (std::size_t i = 0; i < input.measured.size(); ++i) {
        measured.points.push_back({frame.X(slice(i)), frame.Y(input.measured[i])});
    }
    PlotPolyline fitted{.colour = kFittedColour, .width = 2, .roundJoins = true};
    for (std::size_t i = 0; i < input.fitted.size(); ++i) {
        fitted.points.push_back({frame.X(cell(i)), frame.Y(input.fitted[i])});
    }
    Painter data(scene.primitives, PlotLayer::Data);
    data.Add(measured);
    data.Add(std::move(fitted));
    for (std::size_t i = 0; i < input.measured.size(); ++i) {
        const double c = input.measured[i];
        const PlotPoint& point = measured.points[i];
        if (c > 1) {
            data.Add(OffScaleMarker(point.x, frame.top, true));
        } else if (c < 0) {
            data.Add(OffScaleMarker(point.x, frame.top + frame.height, false));
        } else {
            data.Add(PlotCircle{point.x, point.y, 3.5, kMeasuredColour});
        }
    }
    if (!input.residuals.empty()) {
        AddResidualPanel(scene, input.residuals, slice);
    }
    return scene;
}

} // namespace tavrel::cli