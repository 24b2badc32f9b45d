#include "file_fit.h"

#include "disk_files.h"
#include "fit_run.h"
#include "projected_fit.h"

namespace tavrel::synthetic {

namespace {

// The fitted profile file is not looked at, and thousands of flushed replacements would
// cost more than the fits.
class DiscardedFiles final : public FileWriter {
public:
    void write(const std::filesystem::path&, std::string_view) override {}
};

} // namespace

FileFitResult FileFits::Fit(const std::string& text, const FitConditions& conditions,
                            const MeasuredForm& measured)
{
    const std::string file = dir_.Write("profile.txt", text);
    DiscardedFiles discarded;
    FitInputs inputs = InputsOf(conditions, file);
    inputs.measured = measured;
    FitOutcome outcome = RunFit(SourcesOf(inputs, tavrel::testing::DiskFiles()), {},
                                {.showResult = [](const std::string&) {}, .files = discarded});
    const FitQuality quality = AssessFit(outcome.run);
    if (FitsBeyondTheFactor(outcome.run)) {
        return {.factor = ReportedFactor(outcome.run),
                .notes = std::move(outcome.notes),
                .quality = quality,
                .exactDataInterval = std::nullopt,
                .details = AssessDetails(outcome.run, quality)};
    }
    outcome.run.MeasuredUnit = 0.0;
    return {.factor = ReportedFactor(outcome.run),
            .notes = std::move(outcome.notes),
            .quality = quality,
            .exactDataInterval = AssessFit(outcome.run).interval,
            .details = std::nullopt};
}

} // namespace tavrel::synthetic
