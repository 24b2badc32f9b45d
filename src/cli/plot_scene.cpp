#include "plot_scene.h"

#include "number_text.h"
#include "shown_name.h"

#include <algorithm>
#include <cmath>

namespace tavrel::cli {

namespace {

constexpr Rgb kMeasuredColour = kBlack;
constexpr Rgb kFittedColour = {255, 0, 0};
constexpr Rgb kNoteColour = {0x55, 0x55, 0x55};
constexpr Rgb kGridColour = {0xdd, 0xdd, 0xdd};
constexpr Rgb kZeroLineColour = {0x99, 0x99, 0x99};

// Appends primitives of one layer to a scene.
class Painter {
public:
    Painter(PlotScene& scene, PlotLayer layer) : scene_(scene), layer_(layer) {}

    template <class Shape> void Add(Shape shape)
    {
        PlotPrimitive& primitive = scene_.primitives.emplace_back();
        primitive.layer = layer_;
        primitive.shape.emplace<Shape>(std::move(shape));
    }

private:
    PlotScene& scene_;
    PlotLayer layer_;
};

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

PlotRect Outline(double x, double y, double width, double height)
{
    return {.x = x, .y = y, .width = width, .height = height, .fill = {}, .stroke = kBlack};
}

void AddAxes(PlotScene& scene, const std::optional<ConcentrationLevels>& levels)
{
    Painter axes(scene, PlotLayer::Axes);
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
    const int step = SliceTickStep(frame.slices);
    for (int slice = 0; slice <= frame.slices; slice += step) {
        const double x = frame.X(slice);
        axes.Add(PlotLine{x, bottom, x, bottom + 5});
        axes.Add(PlotText{
            .x = x, .y = bottom + 19, .text = std::to_string(slice), .anchor = TextAnchor::Middle});
    }
    axes.Add(Outline(frame.left, frame.top, frame.width, frame.height));
    axes.Add(PlotText{.x = frame.left + frame.width / 2,
                      .y = bottom + 40,
                      .text = "position (slices)",
                      .anchor = TextAnchor::Middle,
                      .size = 13});
    axes.Add(PlotText{.x = 22,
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

// Measured minus fitted at each slice, as points on stems from a zero line, on a scale
// symmetric about zero that the largest residual fills. In the data's unit.
template <class Position>
void AddResidualPanel(PlotScene& scene, const std::vector<double>& residuals, Position position)
{
    Painter panel(scene, PlotLayer::Residuals);
    const PlotFrame& profile = scene.frame;
    double largest = 0;
    for (const double r : residuals) {
        largest = std::max(largest, std::abs(r));
    }
    if (!(largest > 0)) {
        largest = 1;
    }
    const double top = profile.top + profile.height + kResidualPanelGap;
    const double zero = top + kResidualPanelHeight / 2.0;
    // The largest residual stops short of the frame, so that its point stays whole.
    const double reach = 0.85 * kResidualPanelHeight / 2.0;
    const auto y = [&](double r) { return zero - r / largest * reach; };
    const double right = profile.left + profile.width;
    panel.Add(Outline(profile.left, top, profile.width, kResidualPanelHeight));
    panel.Add(PlotLine{profile.left, zero, right, zero, kZeroLineColour});
    const std::string scale = FormatSignificant(largest, 2, '.');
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

} // namespace

PlotFrame FrameFor(std::size_t slices)
{
    // Room above the plot for the title and five caption lines: the factor, the
    // coefficient it multiplies and three notes.
    constexpr double kTop = 123;
    return {.left = 72,
            .top = kTop,
            .width = kPlotWidth - 72 - 28,
            .height = kPlotHeight - kTop - 60,
            .slices = static_cast<double>(std::max<std::size_t>(slices, 1))};
}

PlotScene SceneOf(const PlotInput& input)
{
    PlotScene scene;
    scene.frame = FrameFor(input.measured.size());
    const PlotFrame& frame = scene.frame;
    scene.width = kPlotWidth;
    // The residual panel adds its room below; a plot without one keeps its size.
    scene.height = kPlotHeight + (input.residuals.empty() ? 0 : kResidualPanelRoom);

    // A name that is not clean UTF-8 could not be shown.
    Painter(scene, PlotLayer::Title)
        .Add(PlotText{
            .x = frame.left, .y = 26, .text = ShownName(input.title), .size = 16, .bold = true});
    Painter captions(scene, PlotLayer::Captions);
    for (std::size_t i = 0; i < input.captions.size(); ++i) {
        captions.Add(PlotText{.x = frame.left,
                              .y = 48 + 19 * static_cast<double>(i),
                              .text = input.captions[i],
                              .size = 13,
                              .colour = i < input.plainCaptions ? kBlack : kNoteColour});
    }

    // Legend, right-aligned above the plot area.
    const double legendY = frame.top - 12;
    const double right = frame.left + frame.width;
    Painter legend(scene, PlotLayer::Legend);
    legend.Add(PlotLine{right - 190, legendY, right - 166, legendY, kMeasuredColour});
    legend.Add(PlotCircle{right - 178, legendY, 3.5, kMeasuredColour});
    legend.Add(PlotText{.x = right - 160, .y = legendY + 4, .text = "measured"});
    legend.Add(PlotLine{right - 90, legendY, right - 66, legendY, kFittedColour, 2});
    legend.Add(PlotText{.x = right - 60, .y = legendY + 4, .text = "fitted"});

    AddAxes(scene, input.levels);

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
    Painter data(scene, PlotLayer::Data);
    data.Add(measured);
    data.Add(std::move(fitted));
    for (const PlotPoint& point : measured.points) {
        data.Add(PlotCircle{point.x, point.y, 3.5, kMeasuredColour});
    }
    if (!input.residuals.empty()) {
        AddResidualPanel(scene, input.residuals, slice);
    }
    return scene;
}

} // namespace tavrel::cli
