#include "plot_marks.h"

#include <algorithm>
#include <cmath>

namespace tavrel::workbench {

namespace {

// The off-scale triangles reach 1.5 to 9.5 units into the frame: their middle.
constexpr double kOffScaleMarkInset = 5.5;

// Where a value on the model's scale is drawn: on the axis, or at the edge it lies beyond.
double MarkY(const cli::PlotFrame& frame, double model)
{
    if (model > 1) {
        return frame.top + kOffScaleMarkInset;
    }
    if (model < 0) {
        return frame.top + frame.height - kOffScaleMarkInset;
    }
    return frame.Y(model);
}

} // namespace

std::vector<PlotMark> MarksOf(const cli::PlotInput& input, const cli::PlotScene& scene,
                              const std::vector<ExcludedPoint>& excluded)
{
    const cli::PlotFrame& frame = scene.frame;
    const ConcentrationLevels levels = input.levels.value_or(ConcentrationLevels{});
    std::vector<PlotMark> marks;
    marks.reserve(input.measured.size() + excluded.size());
    for (std::size_t i = 0; i < input.measured.size(); ++i) {
        const double position =
            input.measuredAt.empty() ? static_cast<double>(i) + 0.5 : input.measuredAt[i];
        const double model = input.measured[i];
        marks.push_back({.kind = MarkKind::Measured,
                         .index = i,
                         .x = frame.X(position),
                         .y = MarkY(frame, model),
                         .position = position,
                         .value = levels.FromModel(model)});
    }
    for (const ExcludedPoint& point : excluded) {
        marks.push_back({.kind = MarkKind::Excluded,
                         .index = point.row,
                         .x = frame.X(point.position),
                         .y = MarkY(frame, levels.ToModel(point.value)),
                         .position = point.position,
                         .value = point.value});
    }
    return marks;
}

std::optional<std::size_t> NearestMark(const std::vector<PlotMark>& marks, double x, double y,
                                       double reach)
{
    std::optional<std::size_t> nearest;
    double best = reach;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const double distance = std::hypot(marks[i].x - x, marks[i].y - y);
        if (distance <= best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

} // namespace tavrel::workbench
