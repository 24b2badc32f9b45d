// The exact cell averages of the diffusion equation, checked against an independent
// finite-volume solution, the two closed forms against each other, and the salt balance.
#include "continuous_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace tavrel {
namespace {

constexpr double kCellWidth = 0.5; // two cells per slice

std::vector<double> Averages(const ContinuousModel& model, double diffusion, bool descending,
                             ContinuousModel::Form form = ContinuousModel::Form::Automatic)
{
    std::vector<double> cells(static_cast<std::size_t>(model.Cells()));
    model.CellAverages(diffusion, descending, cells, form);
    return cells;
}

// The same problem marched in time on 1,000 volumes per slice with D = 1, so that the time
// is the diffusion D·t itself. Each time step is taken by implicit Euler with 1, 2, 3 and 4
// substeps and the four results are extrapolated to a zero substep: fourth order in time,
// and still damping the step's sharpest modes as implicit Euler does. Steps grow in
// proportion to the time. What is left is the spatial error, of the order of
// (volume width / diffusion length)² / 24.
class FiniteVolumeSolution {
public:
    FiniteVolumeSolution(int slices, bool descending) : slices_(slices)
    {
        const int volumes = slices * kVolumesPerSlice;
        c_.assign(static_cast<std::size_t>(volumes), 0.0);
        for (int i = 0; i < volumes; ++i) {
            const bool low = i < volumes / 2;
            c_[static_cast<std::size_t>(i)] = low != descending ? 0.0 : 1.0;
        }
    }

    // Marches on to `time` (not before the time reached) and returns the cell averages.
    std::vector<double> CellAveragesAt(double time)
    {
        while (t_ < time) {
            const double dt = std::min(t_ == 0 ? kFirstStep : kGrowth * t_, time - t_);
            ExtrapolatedStep(dt);
            t_ += dt;
        }
        const int perCell = kVolumesPerSlice / 2;
        std::vector<double> cells(static_cast<std::size_t>(2 * slices_));
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            const auto first = c_.begin() + static_cast<std::ptrdiff_t>(cell) * perCell;
            cells[cell] = std::accumulate(first, first + perCell, 0.0) / perCell;
        }
        return cells;
    }

private:
    static constexpr int kVolumesPerSlice = 1000;
    static constexpr double kFirstStep = 1e-6;
    static constexpr double kGrowth = 0.1;
    static constexpr int kSubstepCounts = 4;

    // The error of implicit Euler is a power series in the substep h = dt / s; the values
    // for s = 1..4 interpolated by a cubic in h and read off at h = 0.
    void ExtrapolatedStep(double dt)
    {
        std::vector<double> next(c_.size(), 0.0);
        for (int s = 1; s <= kSubstepCounts; ++s) {
            double weight = 1;
            for (int other = 1; other <= kSubstepCounts; ++other) {
                if (other != s) {
                    const double h = 1.0 / s;
                    const double hOther = 1.0 / other;
                    weight *= -hOther / (h - hOther);
                }
            }
            std::vector<double> c = c_;
            for (int k = 0; k < s; ++k) {
                ImplicitEulerStep(c, dt / s);
            }
            for (std::size_t i = 0; i < c.size(); ++i) {
                next[i] += weight * c[i];
            }
        }
        c_ = std::move(next);
    }

    // (1 - dt A) c' = c, with A the second difference over the volume width and mirrored
    // ends (no flux), solved by the Thomas algorithm.
    void ImplicitEulerStep(std::vector<double>& c, double dt)
    {
        const int M = static_cast<int>(c.size());
        const double h = 1.0 / kVolumesPerSlice;
        const double a = dt / (h * h);
        gamma_.resize(c.size());
        double* g = gamma_.data();
        double* x = c.data();
        // Rows: -a x[i-1] + (1 + 2a) x[i] - a x[i+1]; the end rows lose one neighbour.
        double diagonal = 1 + (M > 1 ? a : 0);
        g[0] = M > 1 ? -a / diagonal : 0;
        x[0] /= diagonal;
        for (int i = 1; i < M; ++i) {
            diagonal = (i == M - 1 ? 1 + a : 1 + 2 * a) + a * g[i - 1];
            g[i] = -a / diagonal;
            x[i] = (x[i] + a * x[i - 1]) / diagonal;
        }
        for (int i = M - 2; i >= 0; --i) {
            x[i] -= g[i] * x[i + 1];
        }
    }

    int slices_;
    double t_ = 0;
    std::vector<double> c_;
    std::vector<double> gamma_;
};

// What the volumes and the time steps leave: 1.4e-6 at a diffusion length of a tenth of a
// cell, a few 1e-7 from half a slice on.
constexpr double kFiniteVolumeError = 2e-6;

struct GridCase {
    int slices;
    bool descending;
};

std::string CaseName(const ::testing::TestParamInfo<GridCase>& info)
{
    std::string name = std::to_string(info.param.slices);
    name += info.param.descending ? "SlicesDescending" : "SlicesAscending";
    return name;
}

class ContinuousModelOnGrid : public ::testing::TestWithParam<GridCase> {};

INSTANTIATE_TEST_SUITE_P(Grids, ContinuousModelOnGrid,
                         ::testing::Values(GridCase{1, false}, GridCase{1, true},
                                           GridCase{2, false}, GridCase{2, true},
                                           GridCase{5, false}, GridCase{5, true},
                                           GridCase{49, false}, GridCase{49, true}),
                         CaseName);

// Diffusion lengths sqrt(D t) in slices, from a tenth of a cell to the specimen's length,
// where it has nearly evened out (the slowest mode is down to e^-π²).
std::vector<double> DiffusionLengths(int slices)
{
    std::vector<double> lengths = {0.05, 0.1, 0.25, 0.5, 1.0, 2.0, 4.0, 10.0, 25.0};
    std::erase_if(lengths, [slices](double l) { return l >= slices; });
    lengths.push_back(slices);
    return lengths;
}

TEST_P(ContinuousModelOnGrid, AtTimeZeroIsTheStep)
{
    const auto [slices, descending] = GetParam();
    const ContinuousModel model(2 * slices, kCellWidth);
    const std::vector<double> cells = Averages(model, 0.0, descending);
    for (int i = 0; i < 2 * slices; ++i) {
        const bool low = i < slices;
        EXPECT_EQ(cells[static_cast<std::size_t>(i)], low != descending ? 0.0 : 1.0)
            << "cell " << i + 1;
    }
    if (slices % 2 == 1) {
        // The step runs through the middle of the middle slice.
        const auto middle = static_cast<std::size_t>(slices); // its second cell
        EXPECT_EQ((cells[middle - 1] + cells[middle]) / 2, 0.5);
    }
}

TEST_P(ContinuousModelOnGrid, AgreesWithAFineFiniteVolumeSolution)
{
    const auto [slices, descending] = GetParam();
    const ContinuousModel model(2 * slices, kCellWidth);
    FiniteVolumeSolution reference(slices, descending);
    for (const double length : DiffusionLengths(slices)) {
        const double diffusion = length * length;
        const std::vector<double> expected = reference.CellAveragesAt(diffusion);
        const std::vector<double> cells = Averages(model, diffusion, descending);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_NEAR(cells[i], expected[i], kFiniteVolumeError)
                << "cell " << i + 1 << " at diffusion length " << length;
        }
    }
}

TEST_P(ContinuousModelOnGrid, SeriesAndShortTimeFormsAgree)
{
    const auto [slices, descending] = GetParam();
    const ContinuousModel model(2 * slices, kCellWidth);
    int compared = 0;
    for (const double length : DiffusionLengths(slices)) {
        const double diffusion = length * length;
        if (!model.SeriesConverges(diffusion)) {
            continue;
        }
        ++compared;
        const auto series =
            Averages(model, diffusion, descending, ContinuousModel::Form::CosineSeries);
        const auto shortTime =
            Averages(model, diffusion, descending, ContinuousModel::Form::ShortTime);
        for (std::size_t i = 0; i < series.size(); ++i) {
            EXPECT_NEAR(series[i], shortTime[i], 1e-12)
                << "cell " << i + 1 << " at diffusion length " << length;
        }
    }
    EXPECT_GE(compared, 2) << "both forms must meet over a range of times";
}

TEST_P(ContinuousModelOnGrid, ConservesTheSalt)
{
    const auto [slices, descending] = GetParam();
    const ContinuousModel model(2 * slices, kCellWidth);
    for (const double length : DiffusionLengths(slices)) {
        for (const auto form :
             {ContinuousModel::Form::Automatic, ContinuousModel::Form::ShortTime}) {
            const auto cells = Averages(model, length * length, descending, form);
            const double salt = std::accumulate(cells.begin(), cells.end(), 0.0) * kCellWidth;
            EXPECT_NEAR(salt, slices / 2.0, 1e-13) << "diffusion length " << length;
        }
    }
}

TEST(ContinuousModel, DescendingIsOneMinusAscending)
{
    const ContinuousModel model(10, kCellWidth);
    for (const double diffusion : {1e-4, 0.3, 5.0, 200.0}) {
        const auto ascending = Averages(model, diffusion, false);
        const auto descending = Averages(model, diffusion, true);
        for (std::size_t i = 0; i < ascending.size(); ++i) {
            EXPECT_NEAR(descending[i], 1 - ascending[i], 1e-15) << "cell " << i + 1;
        }
    }
}

TEST(ContinuousModel, EvensOutToOneHalf)
{
    const ContinuousModel model(98, kCellWidth);
    for (const double value : Averages(model, 1e6, false)) {
        EXPECT_NEAR(value, 0.5, 1e-15);
    }
}

TEST(ContinuousModel, RefusesAGridWithoutTheStepOnACellBoundary)
{
    EXPECT_THROW(ContinuousModel(0, kCellWidth), std::invalid_argument);
    EXPECT_THROW(ContinuousModel(3, kCellWidth), std::invalid_argument);
    const ContinuousModel model(4, kCellWidth);
    std::vector<double> tooFew(3);
    EXPECT_THROW(model.CellAverages(1.0, false, tooFew), std::invalid_argument);
}

} // namespace
} // namespace tavrel
