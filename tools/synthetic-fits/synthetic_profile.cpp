#include "synthetic_profile.h"

#include "disk_files.h"
#include "fit_run.h"
#include "number_text.h"
#include "objective.h"

namespace tavrel::synthetic {

std::vector<double> ExactProfile(const FitConditions& conditions, double factor)
{
    // The run sets up the coefficient and the grid exactly as a fit of these conditions does,
    // so the data and the fit agree on D0 to the bit.
    FitConditions exact = conditions;
    exact.model = ModelKind::Continuous;
    const FitSources sources = SourcesOf(InputsOf(exact, ""), tavrel::testing::DiskFiles());
    TFitRun run = StartRun(sources);
    run.N = 2 * conditions.slices;
    SetUpModel(run, sources);
    F(run, factor);
    std::vector<double> profile;
    for (int slice = 1; slice <= conditions.slices; ++slice) {
        profile.push_back((run.C[2 * slice - 1] + run.C[2 * slice]) * 0.5);
    }
    return profile;
}

std::vector<double> WithScatter(std::vector<double> profile, double sigma, std::mt19937_64& random)
{
    if (sigma > 0) {
        std::normal_distribution<double> scatter(0.0, sigma);
        for (double& value : profile) {
            value += scatter(random);
        }
    }
    return profile;
}

std::string ThreeDecimalText(const std::vector<double>& values)
{
    std::string text;
    for (const double value : values) {
        text += FormatNumber(value, Mask::ThreeDecimals, '.') + '\n';
    }
    return text;
}

std::vector<double> ThreeDecimalValues(const std::vector<double>& values)
{
    std::vector<double> read;
    for (const double value : values) {
        read.push_back(ReadNumber(FormatNumber(value, Mask::ThreeDecimals, '.'), '.').value);
    }
    return read;
}

} // namespace tavrel::synthetic
