// The options that shape one fit, as the command line and a plan's columns give them: added
// to a parser, checked together, and read into the fit's inputs.
#pragma once

#include "fit_inputs.h"
#include "fit_option_texts.h"

#include <CLI/CLI.hpp>

namespace tavrel::cli {

[[nodiscard]] FitOptionTexts DefaultTexts();

// Adds every fit option to `app`, each writing into `texts`.
void AddFitOptions(CLI::App& app, FitOptionTexts& texts);

// The checks that need several options at once; throws CLI::ValidationError.
void CheckCombination(const FitOptionTexts& texts);

// The inputs the texts of a successful parse stand for.
[[nodiscard]] FitInputs InputsOf(const FitOptionTexts& texts);

} // namespace tavrel::cli
