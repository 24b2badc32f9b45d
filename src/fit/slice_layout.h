// Where a table's slices lay in the specimen, and the exact model that compares each
// measured value with the average over its own slice.
#pragma once

#include "exact_slice_averages.h"
#include "slice_span.h"
#include "table_profile.h"

#include <optional>
#include <string>

namespace tavrel {

// The slices of a table that gives their depths, in centimetres, with the specimen around
// them; `unit` is the one the table wrote them in, in which results show positions.
struct SliceLayout {
    SliceSpans spansCm;
    double lengthCm = 0.0;
    double stepAtCm = 0.0;
    DepthUnit unit = DepthUnit::Millimetre;
};

// The layout of `slices` (cm, in order of depth) in a specimen `specimenLength` long with
// the step at `stepAt` (both in `unit`; none: to the last slice's far face, and the middle).
// Throws FitError when a slice lies beyond the specimen or the step outside it.
[[nodiscard]] SliceLayout LayoutOf(const SliceSpans& slices, DepthUnit unit,
                                   std::optional<double> specimenLength,
                                   std::optional<double> stepAt, const std::string& fileName);

// The length in cm of slices that are equal, touch, fill the specimen and have the step
// between its two middle ones: the slices every model takes. None for any other layout.
[[nodiscard]] std::optional<double> EqualSliceLength(const SliceLayout& layout);

// Both sides of a fit on uneven slices, in the run's slice unit: the measured slices, which
// the misfit compares, and the even cells of the fitted file and the plot.
struct UnevenSlices {
    ExactSliceAverages measured;
    ExactSliceAverages cells;
};

// The models of `layout` in slices `sliceLengthCm` long, with `cells` even cells.
[[nodiscard]] UnevenSlices UnevenSlicesOf(const SliceLayout& layout, double sliceLengthCm,
                                          int cells);

} // namespace tavrel
