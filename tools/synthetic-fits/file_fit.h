// Whole fits of measured files, run as the command line runs them: the file written to a
// scratch directory, read back from the disk, searched, weighed and noted by the engine.
#pragma once

#include "fit_conditions.h"
#include "fit_details.h"
#include "fit_quality.h"
#include "scratch_dir.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrel::synthetic {

struct FileFitResult {
    double factor = 0.0;
    std::vector<std::string> notes;
    FitQuality quality;
    // The interval as it would be if the values were exact, rounding not counted as scatter.
    std::optional<FactorInterval> exactDataInterval;
    // For a fit with levels or weights: the levels' intervals and the rest.
    std::optional<FitDetails> details;
};

class FileFits {
public:
    // Fits the measured file `text` under `conditions`, read as `measured` says.
    [[nodiscard]] FileFitResult Fit(const std::string& text, const FitConditions& conditions,
                                    const MeasuredForm& measured = {});

private:
    tavrel::testing::ScratchDir dir_{tavrel::testing::ScratchDir::Cwd::Stay};
};

} // namespace tavrel::synthetic
