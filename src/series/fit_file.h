// Fits one measured file of a batch on the calling thread, with a run of its own, and
// writes what belongs to that file: the fitted profile and, when asked, the plot.
#pragma once

#include "file_digest.h"
#include "file_report.h"
#include "file_writer.h"
#include "fit_inputs.h"
#include "fit_run.h"

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace tavrel::cli {

struct FileOutputs {
    std::filesystem::path fittedDir; // empty: the current directory
    std::filesystem::path plotDir;   // empty: no plot
    bool stage = false;              // leave the files staged in the report, else write them
    char decimalSeparator = '.';
    bool forReport = false; // each report carries its file's SHA-256 and its plot
    // The report is a page: its plot is drawn as SVG on the fitting thread, not later on the
    // one thread that writes the page.
    bool reportSvg = false;
    // How a plot is drawn for the plot folder and for a page: a front end's output (SVG);
    // none: no plot is drawn, whatever the folder and the page ask.
    std::function<std::string(const PlotInput&)> drawPlot = {};
    // After every evaluation of the misfit: a front end's live picture of the search, or its
    // way to cut the fit short (by throwing RunStopped). None: nothing is called.
    PlotHook onProbe = {};
    // Where the fitted files go instead, for a front end that keeps them itself; none: they
    // are staged or written as `stage` says.
    FileWriter* fittedFiles = nullptr;
};

// Reads a measured file through `files`, hashing its bytes when a report names them.
class MeasuredFileRead {
public:
    MeasuredFileRead(bool digest, FileReader& files) : digest_(digest), files_(files) {}
    [[nodiscard]] FileReader& Reader()
    {
        if (digest_) {
            return hashing_;
        }
        return files_;
    }
    [[nodiscard]] std::optional<std::string> Digest() const { return hashing_.Digest(); }

private:
    bool digest_;
    FileReader& files_;
    HashingRead hashing_{files_};
};

// Never throws for a failure of the file: every error ends up in the report's message.
// `inputs.file` names the measured file, read through `measured`: from the disk, or from where
// a front end holds the bytes it opened.
[[nodiscard]] FileReport FitOneFile(const FitInputs& inputs, const FileOutputs& outputs,
                                    FileReader& measured);

// The same for a file read from the disk.
[[nodiscard]] FileReport FitOneFile(const FitInputs& inputs, const FileOutputs& outputs);

// The pieces of FitOneFile, for files fitted together (a factor shared by a series).

// Stages every file into a report; nothing reaches its name before the group's flush.
class StagingWriter final : public FileWriter {
public:
    explicit StagingWriter(std::vector<StagedFile>& staged) : staged_(staged) {}
    void write(const std::filesystem::path& path, std::string_view bytes) override;

private:
    std::vector<StagedFile>& staged_;
};

// Sinks that put the result text and the run's progress into the report, and the fitted file
// through `files` into the fitted files' folder.
[[nodiscard]] FitSinks ReportSinks(FileReport& report, const FileOutputs& outputs,
                                   FileWriter& files);

// What follows a file's search and fitted file: the quality given, the notes, what a fit with
// levels or weights tells beyond the factor, and the plot.
void CompleteReport(FileReport& report, FitOutcome outcome, const FitQuality& quality,
                    const FitInputs& inputs, const FileOutputs& outputs, FileWriter& files);

// Runs `work` for the report's file, putting any error that ends it into the report.
void CatchInto(FileReport& report, const std::function<void()>& work);

} // namespace tavrel::cli
