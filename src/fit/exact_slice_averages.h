// The diffusion equation solved exactly, averaged over slices of any width and place.
//
// dc/dt = D d²c/dx² on [0, L] with no flux through either end, starting from the step
// c = 0 on [0, s) and 1 on (s, L] (ascending; descending is 1 minus that), the step at any
// s inside the specimen. Each span receives the exact average of the solution over its own
// interval at the time t; like ContinuousModel, which it reproduces on equal cells with the
// step in the middle, it depends on D and t only through D·t, in the spans' length unit
// squared.
#pragma once

#include "slice_span.h"

#include <span>
#include <vector>

namespace tavrel {

class ExactSliceAverages {
public:
    // `spans` inside [0, length], each with to > from, in any order; 0 < stepAt < length.
    // Throws std::invalid_argument otherwise.
    ExactSliceAverages(SliceSpans spans, double length, double stepAt);

    // Fills `averages` (one entry per span, in the spans' order) with the span averages
    // after the diffusion D·t = `diffusion`; 0 (or less) gives the initial step itself.
    void Averages(double diffusion, bool descending, std::span<double> averages) const;

    [[nodiscard]] const SliceSpans& Spans() const { return spans_; }
    [[nodiscard]] double Length() const { return length_; }
    [[nodiscard]] double StepAt() const { return stepAt_; }

private:
    SliceSpans spans_;
    double length_;
    double stepAt_;
};

} // namespace tavrel
