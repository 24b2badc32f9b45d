#include "slice_layout.h"

#include "number_text.h"
#include "run_error.h"

#include <cmath>

namespace tavrel {

namespace {

// Depths are read from text and converted, so two faces meant to coincide may differ by a
// few units in the last place.
constexpr double kRelativeTolerance = 1e-9;

bool Close(double a, double b, double scale)
{
    return std::abs(a - b) <= kRelativeTolerance * scale;
}

std::string DepthText(double cm, DepthUnit unit)
{
    return ShortestText(cm * UnitsPerCentimetre(unit)) + " " + std::string(DepthUnitName(unit));
}

} // namespace

SliceLayout LayoutOf(const SliceSpans& slices, DepthUnit unit, std::optional<double> specimenLength,
                     std::optional<double> stepAt, const std::string& fileName)
{
    SliceLayout layout{.spansCm = slices, .unit = unit};
    const double farthest = slices.empty() ? 0.0 : slices.back().to;
    const double divisor = UnitsPerCentimetre(unit);
    layout.lengthCm = specimenLength ? *specimenLength / divisor : farthest;
    if (!(layout.lengthCm > 0) || farthest > layout.lengthCm * (1 + kRelativeTolerance)) {
        throw FitError(Quoted(fileName) + ": the slices reach " + DepthText(farthest, unit) +
                       ", beyond the specimen's " + DepthText(layout.lengthCm, unit) +
                       " (--specimen-length)");
    }
    layout.stepAtCm = stepAt ? *stepAt / divisor : layout.lengthCm / 2;
    if (!(layout.stepAtCm > 0 && layout.stepAtCm < layout.lengthCm)) {
        throw FitError(Quoted(fileName) + ": the step at " + DepthText(layout.stepAtCm, unit) +
                       " lies outside the specimen, 0 to " + DepthText(layout.lengthCm, unit) +
                       " (--step-at)");
    }
    return layout;
}

std::optional<double> EqualSliceLength(const SliceLayout& layout)
{
    const SliceSpans& spans = layout.spansCm;
    if (spans.empty()) {
        return std::nullopt;
    }
    const double length = layout.lengthCm;
    const double width = length / static_cast<double>(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (!Close(spans[i].from, width * static_cast<double>(i), length) ||
            !Close(spans[i].to, width * static_cast<double>(i + 1), length)) {
            return std::nullopt;
        }
    }
    // The cell model's step lies between its two middle cells: for an odd number of slices,
    // in the middle of the middle slice, which is again the specimen's middle.
    if (!Close(layout.stepAtCm, length / 2, length)) {
        return std::nullopt;
    }
    return width;
}

UnevenSlices UnevenSlicesOf(const SliceLayout& layout, double sliceLengthCm, int cells)
{
    SliceSpans measured;
    measured.reserve(layout.spansCm.size());
    for (const SliceSpan& span : layout.spansCm) {
        measured.push_back({span.from / sliceLengthCm, span.to / sliceLengthCm});
    }
    const double length = layout.lengthCm / sliceLengthCm;
    const double step = layout.stepAtCm / sliceLengthCm;
    SliceSpans even;
    even.reserve(static_cast<std::size_t>(cells));
    const double width = length / cells;
    for (int i = 0; i < cells; ++i) {
        even.push_back({width * i, i + 1 == cells ? length : width * (i + 1)});
    }
    return {ExactSliceAverages(std::move(measured), length, step),
            ExactSliceAverages(std::move(even), length, step)};
}

} // namespace tavrel
