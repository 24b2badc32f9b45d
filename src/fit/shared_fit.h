// One factor for a series of specimens of one material: each keeps its own time, temperature,
// salt, slices and levels, and the factor is found on the sum of their misfits. Beside it,
// each specimen fitted alone, and the extra-sum-of-squares test of whether separate factors
// fit the series significantly better than the shared one.
#pragma once

#include "fit_quality.h"
#include "fit_state.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrel {

// How one specimen did, alone and within the series.
struct SpecimenAlone {
    double factor = 0.0; // its own factor, fitted alone
    // Named as an outlier: its misfit at the factor the others share lies past the bound of
    // its own 95 % interval (see FitSharedFactor).
    bool disagrees = false;
};

// Whether separate factors fit significantly better than a shared one: the misfit's drop
// from the shared factor to separate ones over its degrees of freedom, against the scatter
// the separate fits leave (an F statistic), or for stated uncertainties the drop in
// chi-square itself. None where no scatter is left to judge by.
struct SeparateTest {
    int numeratorDf = 0;
    int denominatorDf = 0;
    std::optional<double> statistic;
    std::optional<double> probability; // of a drop this large by chance alone
    bool chiSquare = false;            // the statistic is the drop in chi-square
};

struct SharedFactor {
    double factor = 0.0;
    std::optional<FactorInterval> interval; // none when the series leaves no scatter
    std::vector<SpecimenAlone> specimens;   // in the order of the runs
    SeparateTest test;
};

// The level below which separate factors fit significantly better.
inline constexpr double kSignificance = 0.05;

// Refuses, with a FitError naming the file, runs that cannot share a factor: fewer than two,
// runs on different search ranges, some weighted and some not, and a profile that runs
// against the direction it is fitted in (a shared factor cannot make up for it, as a fit of
// its own at least shows by a poor misfit). `names` name the runs.
// It simulates in its own copies of the runs.
void CheckSharedFit(std::vector<TFitRun> runs, const std::vector<std::string>& names);

// Fits `runs` (loaded and set up, at least two, on one search range, all weighted or none)
// with one factor, then takes it into each run as though its own search had found it: the
// probes of the shared search, the cells at the shared factor and the fitted levels at it.
// Where separate factors fit significantly better, the specimens that disagree are named one
// at a time, the worst first, until the rest agree.
// `names` name the runs in messages. Checks the runs with CheckSharedFit first.
[[nodiscard]] SharedFactor FitSharedFactor(std::vector<TFitRun>& runs,
                                           const std::vector<std::string>& names);

// The note on a test that separate factors pass, naming the specimens that disagree; empty
// when the shared factor holds.
[[nodiscard]] std::string DisagreementNote(const SharedFactor& shared,
                                           const std::vector<std::string>& names);

} // namespace tavrel
