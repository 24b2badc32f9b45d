#include "exact_slice_averages.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace tavrel {

namespace {

// Cosine terms k = 1..80 prepared per set of spans. With the step off the middle every k
// contributes, so 80 terms reach as far as the 40 odd ones of the centred step: the series is
// used once the first term left out is below rounding, 81² π² D t / L² ≥ kSeriesExponentCut,
// i.e. from π² D t / L² ≈ 0.006, where the short-time form needs only a few images.
constexpr int kSeriesTerms = 80;

// e^-40 ≈ 4e-18: a term past this is below rounding.
constexpr double kSeriesExponentCut = 40.0;
// ierfc(6.5) ≈ 3e-21 and erfc(6.5) ≈ 4e-20: an image edge farther than this many σ from
// both faces of a span changes its average by less than that.
constexpr double kShortTimeArgumentCut = 6.5;
// The images are counted on whole periods 2L; a forced short-time form at an absurdly long
// time stops here rather than looping without end.
constexpr double kMostPeriods = 1e6;

// ∫_z^∞ erfc(u) du for z ≥ 0.
double IntegratedErfc(double z)
{
    return std::exp(-z * z) / std::sqrt(std::numbers::pi) - z * std::erfc(z);
}

// Below this width in σ a span's edge correction is integrated by quadrature rather than
// taken as a difference of ierfc, which would lose about eps / width of its digits. The
// five-point Gauss–Legendre rule leaves δ^10 max|erfc^(10)| / 2.5e12 ≈ 3e-19 of the mean at
// δ = 0.1 (max|erfc^(10)| ≈ 7400), where the difference loses only about 5 eps.
constexpr double kNarrowInSigma = 0.1;

// ∫ erfc(|u|) du over [from, from + width], not containing 0, by five-point Gauss–Legendre
// (nodes and weights from Abramowitz & Stegun, Handbook of Mathematical Functions, Table 25.4).
// The width is taken as given: recovering it from the two ends would lose its digits.
double ErfcIntegralNarrow(double from, double width)
{
    static constexpr double kNodes[] = {0.9061798459386640, 0.5384693101056831, 0.0};
    static constexpr double kWeights[] = {0.2369268850561891, 0.4786286704993665,
                                          0.5688888888888889};
    const double half = width / 2;
    const double centre = from + half;
    double sum = kWeights[2] * std::erfc(std::abs(centre));
    for (int n = 0; n < 2; ++n) {
        sum += kWeights[n] * (std::erfc(std::abs(centre - kNodes[n] * half)) +
                              std::erfc(std::abs(centre + kNodes[n] * half)));
    }
    return sum * half;
}

// The mean over u in [from, from + width] of -sgn(u) erfc(|u|), the correction of one rising
// edge at u = 0 in units of σ; its antiderivative is ierfc(|u|).
double EdgeCorrection(double from, double width)
{
    const double to = from + width;
    if (width > kNarrowInSigma) {
        return (IntegratedErfc(std::abs(to)) - IntegratedErfc(std::abs(from))) / width;
    }
    if (from >= 0) {
        return -ErfcIntegralNarrow(from, width) / width;
    }
    if (to <= 0) {
        return ErfcIntegralNarrow(from, width) / width;
    }
    // The edge inside the span: from < 0 < to, both within width of it.
    return (ErfcIntegralNarrow(from, -from) - ErfcIntegralNarrow(0, to)) / width;
}

bool Finite(double value)
{
    return std::isfinite(value);
}

void Validate(const SliceSpans& spans, double length, double stepAt)
{
    if (!Finite(length) || !(length > 0)) {
        throw std::invalid_argument("the specimen's length must be finite and positive");
    }
    if (!(stepAt > 0 && stepAt < length)) {
        throw std::invalid_argument("the step must lie inside the specimen");
    }
    if (spans.empty()) {
        throw std::invalid_argument("the exact averages need at least one slice");
    }
    for (const SliceSpan& span : spans) {
        if (!Finite(span.from) || !Finite(span.to) || !(span.from >= 0) || !(span.to <= length) ||
            !(span.from < span.to)) {
            throw std::invalid_argument("every slice must lie inside the specimen, "
                                        "its farther face beyond its nearer one");
        }
    }
}

} // namespace

ExactSliceAverages::ExactSliceAverages(SliceSpans spans, double length, double stepAt)
    : spans_(std::move(spans)), length_(length), stepAt_(stepAt)
{
    Validate(spans_, length_, stepAt_);
    const std::size_t count = spans_.size();
    aboveStep_.resize(count);
    belowStep_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto [a, b] = spans_[i];
        aboveStep_[i] = std::max(0.0, b - std::max(a, stepAt_)) / (b - a);
        belowStep_[i] = std::max(0.0, std::min(b, stepAt_) - a) / (b - a);
    }
    // c(x, t) = (L - s)/L + Σ_k a_k cos(kπx/L) e^{-k²π²Dt/L²}, a_k = -2 sin(kπs/L) / (kπ):
    // the cosine expansion of the step at s. Averaged over [a, b] the mode gives
    // L/(kπ(b - a)) (sin(kπb/L) - sin(kπa/L)) = 2L/(kπ(b - a)) cos(kπ(a + b)/(2L)) sin(kπ(b -
    // a)/(2L)), which keeps its precision for a span far thinner than the specimen.
    seriesWeights_.resize(static_cast<std::size_t>(kSeriesTerms) * count);
    for (int k = 1; k <= kSeriesTerms; ++k) {
        const double kPi = k * std::numbers::pi;
        const double coefficient = -2.0 / kPi * std::sin(kPi * stepAt_ / length_);
        double* weights = seriesWeights_.data() + static_cast<std::size_t>(k - 1) * count;
        for (std::size_t i = 0; i < count; ++i) {
            const auto [a, b] = spans_[i];
            const double half = kPi * (b - a) / (2 * length_);
            weights[i] =
                coefficient * std::sin(half) / half * std::cos(kPi * (a + b) / (2 * length_));
        }
    }
}

bool ExactSliceAverages::SeriesConverges(double diffusion) const
{
    const double firstLeftOut = kSeriesTerms + 1.0;
    const double exponent = std::numbers::pi * std::numbers::pi * diffusion / (length_ * length_);
    return firstLeftOut * firstLeftOut * exponent >= kSeriesExponentCut;
}

void ExactSliceAverages::BySeries(double diffusion, bool descending,
                                  std::span<double> averages) const
{
    const std::size_t count = spans_.size();
    const double tau = std::numbers::pi * std::numbers::pi * diffusion / (length_ * length_);
    std::fill(averages.begin(), averages.end(), 0.0);
    for (int k = 1; k <= kSeriesTerms; ++k) {
        const double exponent = static_cast<double>(k) * k * tau;
        if (exponent > kSeriesExponentCut) {
            break;
        }
        const double decay = std::exp(-exponent);
        const double* weights = seriesWeights_.data() + static_cast<std::size_t>(k - 1) * count;
        for (std::size_t i = 0; i < count; ++i) {
            averages[i] += weights[i] * decay;
        }
    }
    // Descending is 1 - c: its mean is s/L and every mode changes sign.
    const double mean = descending ? stepAt_ / length_ : (length_ - stepAt_) / length_;
    for (double& average : averages) {
        average = descending ? mean - average : mean + average;
    }
}

void ExactSliceAverages::ByShortTime(double diffusion, bool descending,
                                     std::span<double> averages) const
{
    // With closed ends the solution is that of the infinite line whose initial profile is the
    // step mirrored about both ends again and again: 1 except on the intervals
    // (2mL - s, 2mL + s), where it is 0. It rises by 1 at the edges 2mL + s and falls by 1 at
    // 2mL - s. Written as the initial profile plus, for every edge e with rise J,
    //   J sgn(e - x) erfc(|x - e| / σ) / 2,   σ = 2 sqrt(D t),
    // each correction has the antiderivative J σ/2 ierfc(|x - e| / σ), which vanishes far from
    // its edge on either side. So the average over [a, b] is the share of the span above the
    // step plus σ/(2(b - a)) Σ_e J [ierfc(|b - e|/σ) - ierfc(|a - e|/σ)]: a span far from every
    // edge gets exactly 0 or 1, with no difference of large integrals to lose its digits, and
    // one much thinner than σ has its corrections integrated directly.
    const double sigma = 2 * std::sqrt(diffusion);
    const double reach = kShortTimeArgumentCut * sigma;
    const double period = 2 * length_;
    const double mostPeriods = kMostPeriods;
    const auto sumOverEdges = [&](double a, double b, double offset) {
        // The edges 2mL + offset within reach of [a, b].
        const double first = std::max(-mostPeriods, std::ceil((a - reach - offset) / period));
        const double last = std::min(mostPeriods, std::floor((b + reach - offset) / period));
        const double width = (b - a) / sigma;
        double sum = 0;
        // Whole periods, at most kMostPeriods either way: exact as integers and as doubles.
        const auto lastPeriod = static_cast<long long>(last);
        for (auto m = static_cast<long long>(first); m <= lastPeriod; ++m) {
            sum += EdgeCorrection((a - (static_cast<double>(m) * period + offset)) / sigma, width);
        }
        return sum;
    };
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        const auto [a, b] = spans_[i];
        const double correction = (sumOverEdges(a, b, stepAt_) - sumOverEdges(a, b, -stepAt_)) / 2;
        // Descending is 1 - c: the share below the step, and the corrections change sign.
        averages[i] = descending ? belowStep_[i] - correction : aboveStep_[i] + correction;
    }
}

void ExactSliceAverages::Averages(double diffusion, bool descending, std::span<double> averages,
                                  Form form) const
{
    if (averages.size() != spans_.size()) {
        throw std::invalid_argument("the exact averages fill exactly one entry per slice");
    }
    if (!(diffusion > 0)) {
        const std::vector<double>& step = descending ? belowStep_ : aboveStep_;
        std::copy(step.begin(), step.end(), averages.begin());
    } else if (form == Form::CosineSeries || !Finite(diffusion) ||
               (form == Form::Automatic && SeriesConverges(diffusion))) {
        // An endless time has only the mean left, which the series gives at once.
        BySeries(diffusion, descending, averages);
    } else {
        ByShortTime(diffusion, descending, averages);
    }
}

} // namespace tavrel
