#include "objective.h"

#include "cell_time_step.h"
#include "checked_math.h"
#include "continuous_model.h"
#include "slice_layout.h"

#include <span>

namespace tavrel {

void SimulateInPlaceReference(TFitRun& run)
{
    auto& C = run.C;
    const int N = run.N;
    do {
        C[0] = C[1];
        C[N + 1] = C[N];
        run.DT = StepLandingOn(run.TEnd, run.T, run.DT);
        for (int i = 1; i <= N; ++i) {
            C[i] = C[i] + (C[i + 1] - 2 * C[i] + C[i - 1]) * run.D / run.DX2 * run.DT;
        }
        run.T = run.DT + run.T;
    } while (run.T < run.TEnd);
}

void SimulateExactly(TFitRun& run)
{
    const bool descending = run.C[1] > run.C[run.N];
    const std::span<double> cells(run.C.data() + 1, static_cast<std::size_t>(run.N));
    run.Exact->CellAverages(checked::Finite(run.D * run.TEnd), descending, cells);
    run.C[0] = run.C[1];
    run.C[run.N + 1] = run.C[run.N];
    run.DT = run.TEnd;
    run.T = run.TEnd;
}

void SimulateUnevenly(TFitRun& run)
{
    const bool descending = run.C[1] > run.C[run.N];
    const std::span<double> cells(run.C.data() + 1, static_cast<std::size_t>(run.N));
    run.Uneven->cells.Averages(checked::Finite(run.D * run.TEnd), descending, cells);
    run.C[0] = run.C[1];
    run.C[run.N + 1] = run.C[run.N];
    run.DT = run.TEnd;
    run.T = run.TEnd;
}

Sweep SweepOf(const TFitRun& run)
{
    if (run.Uneven) {
        return SimulateUnevenly;
    }
    return run.Exact ? SimulateExactly : SimulateInPlace;
}

std::vector<double> FittedSliceAverages(const TFitRun& run)
{
    const auto n = static_cast<std::size_t>(run.N / 2);
    std::vector<double> fitted(n);
    if (run.Uneven) {
        // The cells keep the step's direction at every time, as the slices do.
        run.Uneven->measured.Averages(checked::Finite(run.D * run.TEnd), run.C[1] > run.C[run.N],
                                      fitted);
        return fitted;
    }
    for (std::size_t i = 1; i <= n; ++i) {
        fitted[i - 1] = (run.C[2 * i - 1] + run.C[2 * i]) * 0.5;
    }
    return fitted;
}

double F(TFitRun& run, double X)
{
    return F(run, X, SweepOf(run));
}

void SimulateProfile(TFitRun& run, double X, Sweep sweep)
{
    // Initial step: unchecked, the first half of the specimen starts at 0 and the second at
    // 1; checked (descending), the other way round.
    const double h = run.Descending && run.Descending() ? 1.0 : 0.0;
    const int half = run.N / 2;
    for (int i = 1; i <= half; ++i) {
        run.C[i] = h;
    }
    for (int i = half + 1; i <= run.N; ++i) {
        run.C[i] = 1 - h;
    }

    run.D = X * run.D0;
    run.DT = CellTimeStep(run.DX2, run.D);
    run.T = 0;
    sweep(run);

    if (run.OnDrawGraph) {
        run.OnDrawGraph(run);
    }
}

double F(TFitRun& run, double X, Sweep sweep)
{
    SimulateProfile(run, X, sweep);
    const int half = run.N / 2;
    const std::vector<double> fitted = FittedSliceAverages(run);
    double result = 0;
    for (int i = 1; i <= half; ++i) {
        const double misfit = fitted[static_cast<std::size_t>(i - 1)] - run.CM[i];
        result = checked::Finite(result - checked::Finite(misfit * misfit));
    }
    return result;
}

} // namespace tavrel
