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
    // Which closed form evaluates the averages. Automatic picks the one that is exact to
    // rounding at the time asked; the other two are for checking one form against the other.
    enum class Form { Automatic, CosineSeries, ShortTime };

    // `spans` inside [0, length], each with to > from, in any order; 0 < stepAt < length.
    // Throws std::invalid_argument otherwise.
    ExactSliceAverages(SliceSpans spans, double length, double stepAt);

    // Fills `averages` (one entry per span, in the spans' order) with the span averages
    // after the diffusion D·t = `diffusion`; 0 (or less) gives the initial step itself.
    void Averages(double diffusion, bool descending, std::span<double> averages,
                  Form form = Form::Automatic) const;

    // Whether the cosine series, with the terms prepared for these spans, converges to
    // rounding at `diffusion`; below that only the short-time form is exact.
    [[nodiscard]] bool SeriesConverges(double diffusion) const;

    [[nodiscard]] const SliceSpans& Spans() const { return spans_; }
    [[nodiscard]] double Length() const { return length_; }
    [[nodiscard]] double StepAt() const { return stepAt_; }

private:
    // The ascending averages (descending: the averages of 1 - c) by either form.
    void BySeries(double diffusion, bool descending, std::span<double> averages) const;
    void ByShortTime(double diffusion, bool descending, std::span<double> averages) const;

    SliceSpans spans_;
    double length_;
    double stepAt_;
    // The share of each span above the step and below it: the initial step's averages.
    std::vector<double> aboveStep_;
    std::vector<double> belowStep_;
    // seriesWeights_[(k - 1) * spans + i]: the weight of the cosine term k in the ascending
    // average of span i (the mode averaged over the span, times its coefficient in the
    // expansion of the step).
    std::vector<double> seriesWeights_;
};

} // namespace tavrel
