// The exact averages over slices of any width and place, checked against the cell model on
// its own grid, against a quadrature of the pointwise solution, the two closed forms against
// each other, and the salt balance with the step off the middle.
#include "continuous_model.h"
#include "exact_slice_averages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace tavrel {
namespace {

using Form = ExactSliceAverages::Form;

std::vector<double> Evaluate(const ExactSliceAverages& model, double diffusion, bool descending,
                             Form form = Form::Automatic)
{
    std::vector<double> averages(model.Spans().size());
    model.Averages(diffusion, descending, averages, form);
    return averages;
}

// The diffusion at which the series starts to be used, found from the model itself.
double SeriesThreshold(const ExactSliceAverages& model)
{
    const double L2 = model.Length() * model.Length();
    double low = 0;
    double high = L2;
    for (int i = 0; i < 200; ++i) {
        const double middle = (low + high) / 2;
        (model.SeriesConverges(middle) ? high : low) = middle;
    }
    return high;
}

// A specimen 7.3 long with the step at 2.1, and slices cut unevenly, with gaps between some
// and listed out of order: one straddles the step, one is a micrometre thin far from it, two
// touch the ends.
constexpr double kLength = 7.3;
constexpr double kStepAt = 2.1;
const SliceSpans kUnevenSlices = {{4.9, 6.1}, {0.0, 0.35},     {1.8, 3.0}, {0.35, 1.2},
                                  {1.5, 1.8}, {6.5, 6.500001}, {7.0, 7.3}};

// 49 contiguous slices covering the specimen, their widths between 0.4 and 1.6 of the mean.
SliceSpans ContiguousUnevenSlices(double length)
{
    constexpr int kSlices = 49;
    std::vector<double> faces(kSlices + 1);
    for (int j = 0; j <= kSlices; ++j) {
        faces[static_cast<std::size_t>(j)] = length * (j + 0.3 * std::sin(2.3 * j)) / kSlices;
    }
    faces.front() = 0;
    faces.back() = length;
    SliceSpans spans;
    for (std::size_t j = 0; j < kSlices; ++j) {
        spans.push_back({faces[j], faces[j + 1]});
    }
    return spans;
}

// The pointwise solution by its cosine series with every term above rounding, averaged over a
// span by composite five-point Gauss–Legendre (Abramowitz & Stegun, Table 25.4) on panels an eighth
// of σ = 2 sqrt(D t) wide: independent of both closed forms for the averages. Hundreds of terms of
// size up to 2/π are summed, with phases kπx/L of thousands of radians, so it works in long double.
class QuadratureOfPointwiseSeries {
public:
    QuadratureOfPointwiseSeries(double length, double stepAt, double diffusion)
        : length_(static_cast<long double>(length)), stepAt_(static_cast<long double>(stepAt)),
          sigma_(2 * std::sqrt(diffusion))
    {
        const long double pi = std::numbers::pi_v<long double>;
        const long double tau = pi * pi * static_cast<long double>(diffusion) / (length_ * length_);
        const int terms = static_cast<int>(std::ceil(std::sqrt(50 / tau))) + 1;
        for (int k = 1; k <= terms; ++k) {
            const long double kPi = k * pi;
            coefficients_.push_back(-2 / kPi * std::sin(kPi * stepAt_ / length_) *
                                    std::exp(-static_cast<long double>(k) * k * tau));
        }
    }

    double AscendingAverage(SliceSpan span) const
    {
        static constexpr std::array<long double, 5> kNodes = {
            -0.906179845938663992797626878299L, -0.538469310105683091036314420700L, 0.0L,
            0.538469310105683091036314420700L, 0.906179845938663992797626878299L};
        static constexpr std::array<long double, 5> kWeights = {
            0.236926885056189087514264040720L, 0.478628670499366468041291514836L,
            0.568888888888888888888888888889L, 0.478628670499366468041291514836L,
            0.236926885056189087514264040720L};
        const double width = span.to - span.from;
        const int panels = static_cast<int>(std::ceil(width / std::min(sigma_ / 8, width / 4)));
        const long double h = static_cast<long double>(width) / panels;
        long double sum = 0;
        for (int p = 0; p < panels; ++p) {
            const long double centre = static_cast<long double>(span.from) + (p + 0.5L) * h;
            for (std::size_t n = 0; n < kNodes.size(); ++n) {
                sum += kWeights[n] * At(centre + kNodes[n] * h / 2);
            }
        }
        return static_cast<double>(sum / (2 * panels));
    }

private:
    long double At(long double x) const
    {
        const long double pi = std::numbers::pi_v<long double>;
        long double c = (length_ - stepAt_) / length_;
        for (std::size_t k = 1; k <= coefficients_.size(); ++k) {
            c += coefficients_[k - 1] * std::cos(static_cast<long double>(k) * pi * x / length_);
        }
        return c;
    }

    long double length_;
    long double stepAt_;
    double sigma_;
    std::vector<long double> coefficients_; // a_k e^{-k²π²Dt/L²}
};

TEST(ExactSliceAverages, EqualCellsWithTheStepInTheMiddleMatchTheCellModel)
{
    constexpr double kCellWidth = 0.5;
    for (const int cells : {2, 10, 98}) {
        const double length = cells * kCellWidth;
        SliceSpans spans;
        for (int i = 0; i < cells; ++i) {
            spans.push_back({i * kCellWidth, (i + 1) * kCellWidth});
        }
        const ExactSliceAverages exact(spans, length, length / 2);
        const ContinuousModel cellModel(cells, kCellWidth);
        std::vector<double> diffusions = {1e-6, 1e-4, 1e-2};
        // Around the change of form at 6.2e-4 L², and on to an evened-out specimen.
        for (const double perLengthSquared : {1e-3, 6.0e-4, 6.4e-4, 2e-3, 0.02, 0.1, 1.0, 10.0}) {
            diffusions.push_back(perLengthSquared * length * length);
        }
        for (const double diffusion : diffusions) {
            for (const bool descending : {false, true}) {
                std::vector<double> expected(static_cast<std::size_t>(cells));
                cellModel.CellAverages(diffusion, descending, expected);
                const std::vector<double> averages = Evaluate(exact, diffusion, descending);
                for (std::size_t i = 0; i < averages.size(); ++i) {
                    EXPECT_NEAR(averages[i], expected[i], 1e-14)
                        << cells << " cells, cell " << i + 1 << ", diffusion " << diffusion
                        << (descending ? " descending" : " ascending");
                }
            }
        }
    }
}

TEST(ExactSliceAverages, UnevenSlicesWithGapsMatchAQuadratureOfThePointwiseSolution)
{
    const ExactSliceAverages model(kUnevenSlices, kLength, kStepAt);
    const double L2 = kLength * kLength;
    // Short-time form for the first two, the series for the rest.
    for (const double diffusion : {1e-5 * L2, 2e-4 * L2, 3e-3 * L2, 0.05 * L2, 0.7 * L2}) {
        const QuadratureOfPointwiseSeries reference(kLength, kStepAt, diffusion);
        const std::vector<double> ascending = Evaluate(model, diffusion, false);
        const std::vector<double> descending = Evaluate(model, diffusion, true);
        for (std::size_t i = 0; i < kUnevenSlices.size(); ++i) {
            const double expected = reference.AscendingAverage(kUnevenSlices[i]);
            EXPECT_NEAR(ascending[i], expected, 1e-14)
                << "slice " << i + 1 << " at diffusion " << diffusion;
            EXPECT_NEAR(descending[i], 1 - expected, 1e-14)
                << "slice " << i + 1 << " at diffusion " << diffusion << " descending";
        }
    }
}

TEST(ExactSliceAverages, SlicesFarThinnerThanTheDiffusionLengthKeepTheirDigits)
{
    // Micrometre slices beside the step, across it and beside its mirror image in the face,
    // while the diffusion length is a few hundred thousand times wider.
    const SliceSpans thin = {
        {2.05, 2.050001}, {kStepAt - 5e-7, kStepAt + 5e-7}, {0.0, 1e-6}, {0.4, 0.400001}};
    const ExactSliceAverages model(thin, kLength, kStepAt);
    const double L2 = kLength * kLength;
    for (const double diffusion : {2e-5 * L2, 5e-4 * L2, 2e-3 * L2}) {
        const QuadratureOfPointwiseSeries reference(kLength, kStepAt, diffusion);
        const std::vector<double> averages = Evaluate(model, diffusion, false);
        for (std::size_t i = 0; i < thin.size(); ++i) {
            EXPECT_NEAR(averages[i], reference.AscendingAverage(thin[i]), 1e-14)
                << "slice " << i + 1 << " at diffusion " << diffusion;
        }
    }
}

TEST(ExactSliceAverages, SeriesAndShortTimeFormsAgreeWhereTheSeriesConverges)
{
    const ExactSliceAverages model(kUnevenSlices, kLength, kStepAt);
    const double threshold = SeriesThreshold(model);
    // The series takes over where 81² π² D t / L² reaches 40.
    EXPECT_NEAR(threshold / (kLength * kLength),
                40 / (81.0 * 81 * std::numbers::pi * std::numbers::pi), 1e-12);
    for (const double multiple : {1.0, 1.5, 3.0, 10.0, 40.0, 150.0}) {
        const double diffusion = multiple * threshold;
        for (const bool descending : {false, true}) {
            const auto series = Evaluate(model, diffusion, descending, Form::CosineSeries);
            const auto shortTime = Evaluate(model, diffusion, descending, Form::ShortTime);
            for (std::size_t i = 0; i < series.size(); ++i) {
                EXPECT_NEAR(series[i], shortTime[i], 1e-14)
                    << "slice " << i + 1 << " at " << multiple << " times the threshold";
            }
        }
    }
}

TEST(ExactSliceAverages, ConservesTheSaltWithTheStepOffTheMiddle)
{
    const SliceSpans spans = ContiguousUnevenSlices(kLength);
    const ExactSliceAverages model(spans, kLength, kStepAt);
    const double threshold = SeriesThreshold(model);
    const double L2 = kLength * kLength;
    for (const double diffusion : {0.0, 1e-6 * L2, 1e-4 * L2, 0.9 * threshold, 1.1 * threshold,
                                   0.05 * L2, 1.0 * L2, 10.0 * L2}) {
        for (const bool descending : {false, true}) {
            std::vector<Form> forms = {Form::Automatic};
            if (diffusion <= 0.05 * L2) {
                forms.push_back(Form::ShortTime);
            }
            for (const Form form : forms) {
                const auto averages = Evaluate(model, diffusion, descending, form);
                double salt = 0;
                for (std::size_t i = 0; i < spans.size(); ++i) {
                    salt += averages[i] * (spans[i].to - spans[i].from);
                }
                const double expected = descending ? kStepAt : kLength - kStepAt;
                EXPECT_NEAR(salt / kLength, expected / kLength, 1e-14)
                    << "diffusion " << diffusion << (descending ? " descending" : " ascending")
                    << (form == Form::ShortTime ? " by the short-time form" : "");
            }
        }
    }
}

TEST(ExactSliceAverages, EvensOutToTheShareAboveTheStep)
{
    const ExactSliceAverages model(kUnevenSlices, kLength, kStepAt);
    for (const double diffusion :
         {1e3 * kLength * kLength, std::numeric_limits<double>::infinity()}) {
        for (const double value : Evaluate(model, diffusion, false)) {
            EXPECT_DOUBLE_EQ(value, (kLength - kStepAt) / kLength);
        }
        for (const double value : Evaluate(model, diffusion, true)) {
            EXPECT_DOUBLE_EQ(value, kStepAt / kLength);
        }
    }
}

TEST(ExactSliceAverages, AtTimeZeroIsTheStepWithAStraddlingSliceSplit)
{
    // [1.8, 3.0] has 0.9 of its 1.2 above the step at 2.1.
    const std::vector<double> ascending = {1.0, 0.0, 0.75, 0.0, 0.0, 1.0, 1.0};
    const ExactSliceAverages model(kUnevenSlices, kLength, kStepAt);
    for (const double diffusion : {0.0, -1.0}) {
        const auto up = Evaluate(model, diffusion, false);
        const auto down = Evaluate(model, diffusion, true);
        for (std::size_t i = 0; i < ascending.size(); ++i) {
            EXPECT_DOUBLE_EQ(up[i], ascending[i]) << "slice " << i + 1;
            EXPECT_DOUBLE_EQ(down[i], 1 - ascending[i]) << "slice " << i + 1;
        }
    }
}

TEST(ExactSliceAverages, ThinSlicesFarFromTheStepStayExactlyAtTheirStartingValue)
{
    // Nanometre slices at the ends and in the middle of the high side; a diffusion length of
    // a hundredth of the specimen reaches none of them.
    const SliceSpans thin = {{0.0, 1e-9}, {5.0, 5.0 + 1e-9}, {kLength - 1e-9, kLength}};
    const ExactSliceAverages model(thin, kLength, kStepAt);
    const double diffusion = 1e-4 * kLength * kLength;
    ASSERT_FALSE(model.SeriesConverges(diffusion));
    EXPECT_EQ(Evaluate(model, diffusion, false), (std::vector<double>{0.0, 1.0, 1.0}));
    EXPECT_EQ(Evaluate(model, diffusion, true), (std::vector<double>{1.0, 0.0, 0.0}));
}

TEST(ExactSliceAverages, RefusesSlicesOrAStepOutsideTheSpecimen)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string what;
        SliceSpans spans;
        double length;
        double stepAt;
    };
    const std::vector<Case> cases = {
        {"no slices", {}, 1.0, 0.5},
        {"a slice before the face", {{-0.1, 0.5}}, 1.0, 0.5},
        {"a slice past the far end", {{0.5, 1.1}}, 1.0, 0.5},
        {"a slice of no width", {{0.3, 0.3}}, 1.0, 0.5},
        {"a slice turned round", {{0.6, 0.3}}, 1.0, 0.5},
        {"a face not a number", {{nan, 0.3}}, 1.0, 0.5},
        {"an endless face", {{0.3, inf}}, inf, 0.5},
        {"the step on the face", {{0.0, 1.0}}, 1.0, 0.0},
        {"the step on the far end", {{0.0, 1.0}}, 1.0, 1.0},
        {"the step not a number", {{0.0, 1.0}}, 1.0, nan},
        {"no length", {{0.0, 1.0}}, 0.0, 0.5},
        {"a negative length", {{0.0, 1.0}}, -1.0, 0.5},
        {"a length not a number", {{0.0, 1.0}}, nan, 0.5},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(ExactSliceAverages(c.spans, c.length, c.stepAt), std::invalid_argument)
            << c.what;
    }
    const ExactSliceAverages model({{0.0, 0.5}, {0.5, 1.0}}, 1.0, 0.5);
    std::vector<double> tooFew(1);
    EXPECT_THROW(model.Averages(0.1, false, tooFew), std::invalid_argument);
}

} // namespace
} // namespace tavrel
