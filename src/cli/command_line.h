// The options of tavrel-fit and their parsing, apart from main so that tests and the
// fuzzer can drive them without starting a process.
#pragma once

#include "csv_style.h"
#include "fit_inputs.h"
#include "fit_option_texts.h"

#include <string>
#include <vector>

namespace tavrel::cli {

// Many files at once: where the results go and how many threads fit them.
struct BatchOptions {
    std::vector<std::string> files; // every measured file, in the order given
    std::string filesFrom;          // a list naming more of them, when not empty
    std::string plan;               // a CSV of specimens with their own inputs, when not empty
    unsigned jobs = 0;              // fitting threads; 0: one per core
    std::string outputDir;          // the fitted files' folder; empty: the current directory
    std::string summaryFile;        // a CSV of one row per file, when not empty
    CsvStyle csvStyle = CsvStyle::Comma;
    std::string plotDir;       // an SVG per file, when not empty
    std::string reportFile;    // the run's report (HTML), when not empty
    bool json = false;         // JSON lines on stdout instead of the result lines
    bool sharedFactor = false; // one factor for all files, or for each group of a plan
    bool eachSheet = false;    // every sheet of each workbook a specimen of its own
};

// What the command line asks for: a fit with its options, or an answer and an exit code
// (help and version on stdout with 0, usage errors on stderr with 2).
struct ParsedCommandLine {
    bool runFit = false;
    FitInputs options;    // every file's inputs but its name
    FitOptionTexts texts; // the same as given, the defaults of a plan's rows
    int exitCode = 0;
    std::string out;
    std::string err;
    BatchOptions batch;
    std::vector<FitInputs> planned;  // a plan's specimens, each file's own inputs; else empty
    std::vector<std::string> groups; // a plan's group of each specimen; empty: one group
};

// `arguments` excludes the program name.
[[nodiscard]] ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace tavrel::cli
