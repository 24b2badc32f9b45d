// Runs whole fits in a scratch directory with fixed inputs, recording what the run hands
// to its sinks.
#pragma once

#include "file_bytes.h"
#include "fit_run.h"
#include "profile_files.h"
#include "scratch_dir.h"

#include <string>
#include <vector>

namespace tavrel::testing {

struct FitInputs {
    double hours = 100.0;
    double celsius = 25.0;
    int solute = 0;
    bool descending = false;
};

struct FitRecord {
    std::string result;
    int evaluations = 0;
    std::vector<double> firstProbes; // X1 and X2 as the first evaluation sees them
    TFitRun run;
    std::string csv;
};

inline FitSources FixedSources(const std::string& file, const FitInputs& inputs)
{
    return {.fileName = [file] { return file; },
            .elapsedHours = [inputs] { return inputs.hours; },
            .temperature = [inputs] { return inputs.celsius; },
            .soluteIndex = [inputs] { return inputs.solute; },
            .descending = [inputs] { return inputs.descending; }};
}

inline FitRecord FitFile(const ScratchDir& dir, const std::string& name, const FitInputs& inputs,
                         const NumberFormat& format = {})
{
    FitRecord record;
    const PlotHook countEvaluations = [&record](const TFitRun& run) {
        if (record.evaluations++ == 0) {
            record.firstProbes = {run.X1, run.X2};
        }
    };
    record.run = RunFit(FixedSources(name, inputs), format, countEvaluations,
                        [&record](const std::string& text) { record.result = text; });
    record.csv = ReadBytes(dir.Path() / FittedProfileName(name));
    return record;
}

} // namespace tavrel::testing
