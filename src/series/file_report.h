// What fitting one file of a batch produced: as much as the run got through before it
// ended, and the message of the error that ended it, if any.
#pragma once

#include "file_access.h"
#include "fit_details.h"
#include "fit_quality.h"
#include "plot_input.h"
#include "shared_fit.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrel::cli {

// A file fitted with a factor shared by its group: its own fit beside the series', and the
// series' test of separate factors (its `specimens` left out).
struct SharedRecord {
    std::string group; // the plan's name for the series; empty: all the files
    SpecimenAlone alone;
    SharedFactor series;
};

struct FileReport {
    std::string file;
    std::string sheet; // named beside the file (FitInputs::namedSheet); empty: the file alone
    std::optional<int> valueCount;    // n, once the file is read
    std::vector<std::size_t> rows;    // a table's row of each value, once read; empty: plain file
    std::optional<TableOrigin> table; // where a table's values were read, once read
    std::optional<double> freeSolutionCoefficient; // D0 at the temperature, slices²/h
    std::optional<double> sliceLengthCm;           // the slices D0 is counted in
    std::optional<double> factor;                  // the reported factor, once the search ends
    std::string resultText;                        // "Tortuosity = 0.500", once the search ends
    std::optional<FitQuality> quality;             // when an output asks for it
    // For a fit that determines levels or weighs its values: what it tells beyond the factor.
    std::optional<FitDetails> details;
    // The levels the run fitted with, in the data's unit, when it fitted any.
    std::optional<ConcentrationLevels> fittedLevels;
    std::optional<SharedRecord> shared; // for a file fitted with its group's factor
    std::vector<std::string> notes;     // what to doubt in the fit, once it is assessed
    std::optional<std::string> sha256;  // of the file's bytes, when a report names them
    std::optional<PlotInput> plot;      // the fit's picture, when a report shows it
    // Beside the picture: each value's standard uncertainty on its 0-to-1 scale; empty: none
    // stated.
    std::vector<double> uncertainties;
    std::string plotSvg;              // the same drawn, when the report is a page
    std::optional<std::string> error; // the message that ended the run
    std::string hint;     // beside the error: how the file could be read instead, if anything
    bool stopped = false; // cut short by a stop request: neither fitted nor failed
    std::vector<StagedFile> staged; // written, waiting to be flushed and put in place

    [[nodiscard]] bool Fitted() const { return !error.has_value(); }
    // The effective coefficient at the reported factor: factor × D0.
    [[nodiscard]] std::optional<double> EffectiveCoefficient() const
    {
        if (!factor || !freeSolutionCoefficient) {
            return std::nullopt;
        }
        return *factor * *freeSolutionCoefficient;
    }
};

} // namespace tavrel::cli
