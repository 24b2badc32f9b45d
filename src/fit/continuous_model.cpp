#include "continuous_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace tavrel {

namespace {

// Odd cosine terms prepared per grid. The series is used once the last of them is below
// rounding, k² π² D t / L² ≥ kSeriesExponentCut; with 40 terms that holds from
// π² D t / L² ≈ 0.006, where the short-time form needs only a few dozen error functions.
constexpr int kSeriesTerms = 40;

// e^-40 ≈ 4e-18: a term, or an error-function argument squared, past this is below rounding.
constexpr double kSeriesExponentCut = 40.0;
// ierfc(6.5) ≈ 1e-20; the short-time form drops the integrals past this argument.
constexpr double kShortTimeArgumentCut = 6.5;

// ∫_z^∞ erfc(s) ds for z ≥ 0.
double IntegratedErfc(double z)
{
    return std::exp(-z * z) / std::sqrt(std::numbers::pi) - z * std::erfc(z);
}

// cos(kθ) and sin(kθ) for k = 1, 3, 5, ...: a unit vector turned by 2θ at each step.
class Rotation {
public:
    explicit Rotation(double theta)
        : cos_(std::cos(theta)), sin_(std::sin(theta)), stepCos_(std::cos(2 * theta)),
          stepSin_(std::sin(2 * theta))
    {
    }
    [[nodiscard]] double Cos() const { return cos_; }
    [[nodiscard]] double Sin() const { return sin_; }
    void Advance()
    {
        const double c = cos_ * stepCos_ - sin_ * stepSin_;
        sin_ = sin_ * stepCos_ + cos_ * stepSin_;
        cos_ = c;
    }

private:
    double cos_;
    double sin_;
    double stepCos_;
    double stepSin_;
};

} // namespace

ContinuousModel::ContinuousModel(int cells, double cellWidth)
    : cells_(cells), cellWidth_(cellWidth), length_(cells * cellWidth)
{
    if (cells < 2 || cells % 2 != 0 || !(cellWidth > 0)) {
        throw std::invalid_argument("the continuous model needs an even number of cells");
    }
    // c(x, t) = 1/2 + Σ_k odd a_k cos(kπx/L) e^{-k²π²Dt/L²} with a_k = -2 sin(kπ/2) / (kπ),
    // the cosine expansion of the step. Averaged over cell i, [(i - 1) Δx, i Δx] with
    // L = N Δx, the mode gives N / (kπ) (sin(kπi/N) - sin(kπ(i-1)/N))
    //   = 2N / (kπ) cos(kπ(i - 1/2)/N) sin(kπ/(2N)),
    // free of the cancellation of the difference. cos(kφ) and sin(kψ) for k = 1, 3, 5, ...
    // come from rotating a unit vector by 2φ (2ψ) per term: a few products per weight in
    // place of two sines, with rounding that grows only in proportion to k.
    const int half = cells / 2;
    seriesWeights_.resize(static_cast<std::size_t>(kSeriesTerms) * static_cast<std::size_t>(half));
    std::vector<double> edgeFactor(kSeriesTerms); // a_k × 2N/(kπ) × sin(kπ/(2N))
    {
        const double psi = std::numbers::pi / (2.0 * cells);
        Rotation sine(psi);
        for (int t = 0; t < kSeriesTerms; ++t) {
            const double kPi = (2 * t + 1) * std::numbers::pi;
            const double coefficient = (t % 2 == 0 ? -2.0 : 2.0) / kPi;
            edgeFactor[static_cast<std::size_t>(t)] = coefficient * 2 * cells / kPi * sine.Sin();
            sine.Advance();
        }
    }
    for (int i = 1; i <= half; ++i) {
        Rotation cosine(std::numbers::pi * (i - 0.5) / cells);
        for (int t = 0; t < kSeriesTerms; ++t) {
            seriesWeights_[static_cast<std::size_t>(t * half + i - 1)] =
                edgeFactor[static_cast<std::size_t>(t)] * cosine.Cos();
            cosine.Advance();
        }
    }
}

bool ContinuousModel::SeriesConverges(double diffusion) const
{
    const double lastNeglected = 2.0 * kSeriesTerms + 1;
    const double exponent = std::numbers::pi * std::numbers::pi * diffusion / (length_ * length_);
    return lastNeglected * lastNeglected * exponent >= kSeriesExponentCut;
}

void ContinuousModel::LowHalfBySeries(double diffusion, std::span<double> low) const
{
    const auto half = low.size();
    const double tau = std::numbers::pi * std::numbers::pi * diffusion / (length_ * length_);
    // The weights of the terms, e^{-k²τ} for k = 1, 3, 5, ...: successive ratios e^{-(4k+4)τ}
    // shrink by e^{-8τ} each, so two products per term replace an exponential.
    double weight = std::exp(-tau);
    double ratio = std::exp(-8 * tau);
    const double ratioStep = ratio;
    std::fill(low.begin(), low.end(), 0.5);
    for (int t = 0; t < kSeriesTerms; ++t) {
        const double k = 2.0 * t + 1;
        if (k * k * tau > kSeriesExponentCut) {
            break;
        }
        const double* weights = seriesWeights_.data() + static_cast<std::size_t>(t) * half;
        for (std::size_t i = 0; i < half; ++i) {
            low[i] += weights[i] * weight;
        }
        weight *= ratio;
        ratio *= ratioStep;
    }
}

void ContinuousModel::LowHalfByShortTime(double diffusion, std::span<double> low) const
{
    // With closed ends the solution is that of the infinite line whose initial profile is
    // the step mirrored about both ends again and again: the indicator of the intervals
    // ((2j + 1/2) L, (2j + 3/2) L). For a point at distance u = L/2 - x ≥ 0 below the step,
    //   c = 1/2 Σ_{m≥0} (-1)^m [erfc((u + mL)/σ) + erfc(((m+1)L - u)/σ)],   σ = 2 sqrt(D t),
    // and the cell average is a difference of ∫erfc at the cell's edges. The edges and
    // their images all lie at whole multiples of the cell width from the step, so every
    // integral needed is E_q = ierfc(q Δx / σ) for a whole q ≥ 0.
    const double sigma = 2 * std::sqrt(diffusion);
    const double scale = sigma / cellWidth_;
    // The last q whose integral is above rounding; scale may be tiny but is never zero here.
    const double reach = kShortTimeArgumentCut * scale;
    const int lastQ = reach >= 1.0 ? static_cast<int>(std::min(reach, 1e6)) : 0;
    std::vector<double> integral(static_cast<std::size_t>(lastQ) + 1);
    for (int q = 0; q <= lastQ; ++q) {
        integral[static_cast<std::size_t>(q)] = IntegratedErfc(q / scale);
    }
    const auto E = [&integral, lastQ](int q) {
        return q <= lastQ ? integral[static_cast<std::size_t>(q)] : 0.0;
    };

    const int N = cells_;
    const int half = N / 2;
    for (int i = 1; i <= half; ++i) {
        const int j = half - i; // the cell spans u from j Δx to (j + 1) Δx
        double sum = 0;
        for (int m = 0; j + m * N <= lastQ; ++m) {
            const double image =
                E(j + m * N) - E(j + 1 + m * N) + E((m + 1) * N - j - 1) - E((m + 1) * N - j);
            sum += m % 2 == 0 ? image : -image;
        }
        low[static_cast<std::size_t>(i - 1)] = sigma / (2 * cellWidth_) * sum;
    }
}

void ContinuousModel::CellAverages(double diffusion, bool descending, std::span<double> averages,
                                   Form form) const
{
    if (averages.size() != static_cast<std::size_t>(cells_)) {
        throw std::invalid_argument("the continuous model fills exactly its own cells");
    }
    const auto half = static_cast<std::size_t>(cells_ / 2);
    const std::span<double> low = averages.first(half);
    if (!(diffusion > 0)) {
        std::fill(low.begin(), low.end(), 0.0);
    } else if (form == Form::CosineSeries ||
               (form == Form::Automatic && SeriesConverges(diffusion))) {
        LowHalfBySeries(diffusion, low);
    } else {
        LowHalfByShortTime(diffusion, low);
    }
    // The solution is odd about the step, c(L - x) = 1 - c(x): the high half mirrors the low
    // half, which also makes the total exactly half the length up to the rounding of 1 - c.
    for (std::size_t i = 0; i < half; ++i) {
        averages[averages.size() - 1 - i] = 1 - low[i];
    }
    if (descending) {
        std::reverse(averages.begin(), averages.end());
    }
}

} // namespace tavrel
