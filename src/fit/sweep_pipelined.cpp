// The in-place time loop with many time steps in flight at once.
//
// In the in-place sweep, cell i of step k reads cell i-1 of step k (already new) and cells
// i and i+1 of step k-1. So step k may update cell i as soon as step k-1 has moved past
// cell i+1: if every step runs two cells behind the one before it, all cells of one parity
// are ready together, each in its own time step. Each wave below updates every odd (or
// every even) cell at once; the updates of a wave are independent of one another, so the
// long chain of one cell waiting for its neighbour becomes work the processor overlaps and
// vectorises. Each cell still sees the same operands in the same operation order as in the
// plain sweep, which keeps the results identical bit for bit.
#include "cell_time_step.h"
#include "objective.h"

#include <algorithm>
#include <array>

namespace tavrel {

namespace {

// Steps whose lengths are worked out ahead of one pass through the pipeline. The lengths
// depend on the time alone, never on the cells; the pipeline fills and drains once a pass.
constexpr int kStepsPerPass = 2048;

// On the run's grid DX2 is 0.25 exactly, and x / 0.25 and x * 4 are the same number for
// every x (a power of two scales without rounding), so the division becomes a product.
constexpr double kGridDX2 = 0.25;
constexpr double kInverseGridDX2 = 4.0;

constexpr int kMaxHalf = kCellArraySize / 2;

// The cells split by parity, so that one wave reads and writes contiguous memory:
// odd[j] = C[2j+1] (odd[half] is the far ghost C[N+1]); even[j] = C[2j] (even[0] is the
// near ghost C[0]).
struct CellsByParity {
    std::array<double, kMaxHalf + 1> odd{};
    std::array<double, kMaxHalf + 1> even{};
};

// Runs K steps through the pipeline. backward[K-1-k] is the length of step k: stored
// backwards, the lengths the cells of one wave need are contiguous and ascending.
// Wave w updates cell i in step k where w = i - 1 + 2k: odd cells on even waves, even
// cells on odd waves.
void RunPass(CellsByParity& cells, int half, double D, const double* backward, int K)
{
    double* const odd = cells.odd.data();
    double* const even = cells.even.data();
    const int waves = 2 * half + 2 * K - 2;
    for (int w = 0; w < waves; ++w) {
        if (w % 2 == 0) {
            const int h = w / 2; // cell 2j+1 is in step h - j
            const int lo = std::max(0, h - K + 1);
            const int hi = std::min(half - 1, h);
            if (lo == 0) {
                // Cell 1 starts step h: mirror it into the near ghost.
                even[0] = odd[0];
            }
            const int base = K - 1 - h;
            for (int j = lo; j <= hi; ++j) {
                const double old = odd[j];
                odd[j] = old + (((even[j + 1] - 2 * old) + even[j]) * D * kInverseGridDX2) *
                                   backward[base + j];
            }
        } else {
            const int h = (w + 1) / 2; // cell 2j is in step h - j
            const int lo = std::max(1, h - K + 1);
            const int hi = std::min(half, h);
            if (hi == half && lo <= hi) {
                // Cell N starts step h - half: mirror it into the far ghost.
                odd[half] = even[half];
            }
            const int base = K - 1 - h;
            for (int j = lo; j <= hi; ++j) {
                const double old = even[j];
                even[j] = old + (((odd[j] - 2 * old) + odd[j - 1]) * D * kInverseGridDX2) *
                                    backward[base + j];
            }
        }
    }
}

} // namespace

void SimulateInPlace(TFitRun& run)
{
    const int N = run.N;
    // The pipeline needs the run's grid: an even number of cells, DX2 = 0.25.
    if (!(run.DX2 == kGridDX2) || N < 2 || N % 2 != 0 || N + 1 >= kCellArraySize) {
        SimulateInPlaceReference(run);
        return;
    }
    const int half = N / 2;

    CellsByParity cells;
    for (int j = 0; j <= half; ++j) {
        cells.even[j] = run.C[2 * j];
        cells.odd[j] = run.C[2 * j + 1];
    }

    std::array<double, kStepsPerPass> backward; // only the first K are ever read
    bool more = true;
    do {
        // The step lengths of this pass, by the same rule and arithmetic as the plain loop:
        // the last step is shortened to land on TEnd, and the loop runs at least once.
        int K = 0;
        do {
            run.DT = StepLandingOn(run.TEnd, run.T, run.DT);
            backward[K++] = run.DT;
            run.T = run.DT + run.T;
            more = run.T < run.TEnd;
        } while (more && K < kStepsPerPass);
        std::reverse(backward.begin(), backward.begin() + K);
        RunPass(cells, half, run.D, backward.data(), K);
    } while (more);

    for (int j = 0; j <= half; ++j) {
        run.C[2 * j] = cells.even[j];
        run.C[2 * j + 1] = cells.odd[j];
    }
}

} // namespace tavrel
