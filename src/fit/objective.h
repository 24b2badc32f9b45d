// The diffusion model and the objective of the search. For a trial tortuosity factor the
// model simulates one-dimensional diffusion in the closed specimen, from the initial step
// to the elapsed time, with an explicit finite-difference scheme swept in place.
#pragma once

#include "fit_state.h"

#include <vector>

namespace tavrel {

// Minus the sum of squared differences between the simulated slice averages and the
// measured values at the factor X (larger is better). Leaves the simulated profile in C
// and this evaluation's D, DT and T in the run, and calls the plot hook once.
double F(TFitRun& run, double X);

// The time loop the run's model calls for: SimulateExactly when the run has the exact model,
// else SimulateInPlace.
[[nodiscard]] Sweep SweepOf(const TFitRun& run);

// The model's average over each measured slice for the profile F last left in the run: pairs
// of cells for equal slices, the exact average over each slice's own interval otherwise.
[[nodiscard]] std::vector<double> FittedSliceAverages(const TFitRun& run);

// The first half of F: lays the initial step into C, simulates to TEnd at the factor X with
// the given time loop and calls the plot hook. C then holds the profile on the model's 0-to-1
// scale, which FittedSliceAverages turns into the measured slices' averages.
void SimulateProfile(TFitRun& run, double X, Sweep sweep);

// F with the given time loop in place of the run's own, so that whole searches can be run
// on the reference loop and compared with (or timed against) the fast one.
double F(TFitRun& run, double X, Sweep sweep);

// The time loop of F: from T = 0 to TEnd in steps of DT (the last one shortened to land on
// TEnd), each step mirroring the ends into the ghost cells and sweeping cells 1..N in place,
// so that cell i already sees the new value of cell i-1. Reads N, D, DX2, DT, TEnd and C;
// leaves C, DT and T as the loop ends.
void SimulateInPlace(TFitRun& run);

// The same loop written as plainly as possible: the oracle the fast loop must match bit for bit.
void SimulateInPlaceReference(TFitRun& run);

// The diffusion equation in place of the cell scheme: C[1..N] become the exact cell averages
// at TEnd for the coefficient D, from the step that F laid into C (which also gives the
// direction). One step of length TEnd: DT = T = TEnd.
void SimulateExactly(TFitRun& run);

} // namespace tavrel
