// Runs whole fits in a scratch directory with fixed inputs, recording what the run hands
// to its sinks.
#pragma once

#include "disk_files.h"
#include "file_bytes.h"
#include "fit_inputs.h"
#include "fit_run.h"
#include "profile_files.h"
#include "scratch_dir.h"

#include <string>
#include <vector>

namespace tavrel::testing {

struct FitRecord {
    std::string result;
    int evaluations = 0;
    std::vector<double> firstProbes; // X1 and X2 as the first evaluation sees them
    TFitRun run;
    std::string csv;
};

// The inputs with the measured file named `file`.
inline FitSources FixedSources(const std::string& file, FitInputs inputs)
{
    inputs.file = file;
    return SourcesOf(inputs, DiskFiles());
}

// Runs a fit that writes its files as the window does, each replaced at once.
inline TFitRun RunFitReplacing(const FitSources& sources, const PlotHook& plotHook = {},
                               const std::function<void(const std::string&)>& showResult = {},
                               const NumberFormat& format = {})
{
    AtomicReplace replace;
    return RunFit(sources, format,
                  {.showResult = showResult ? showResult : [](const std::string&) {},
                   .plotHook = plotHook,
                   .files = replace})
        .run;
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
    record.run = RunFitReplacing(
        FixedSources(name, inputs), countEvaluations,
        [&record](const std::string& text) { record.result = text; }, format);
    record.csv = ReadBytes(dir.Path() / FittedProfileName(name));
    return record;
}

} // namespace tavrel::testing
