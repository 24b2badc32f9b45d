#include "tavrel_fit.h"

#include "batch_runner.h"
#include "command_line.h"
#include "fit_error.h"
#include "fit_file.h"
#include "group_commit.h"
#include "profile_files.h"
#include "progress_line.h"
#include "report_text.h"
#include "summary_records.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <unordered_map>

namespace tavrel::cli {

namespace {

constexpr const char* kProgram = "tavrel-fit: ";

// A batch commits its files in groups: at most this many, or after this long, so that result
// lines keep coming while a batch of slow fits runs.
constexpr std::size_t kGroupSize = 256;
constexpr std::chrono::milliseconds kLongestWait{250};

// Two inputs with the same base name would write the same fitted file (and plot): the
// first such pair, if any.
std::optional<std::pair<std::size_t, std::size_t>>
FirstNameClash(const std::vector<std::string>& files)
{
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto [earlier, inserted] = seen.emplace(FittedProfileName(files[i]), i);
        if (!inserted) {
            return std::pair{earlier->second, i};
        }
    }
    return std::nullopt;
}

bool MakeFolder(const std::string& folder, std::ostream& err)
{
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error)) {
        return true;
    }
    std::filesystem::create_directories(folder, error);
    if (error) {
        err << kProgram << "cannot create the folder " << Quoted(folder) << ": " << error.message()
            << '\n';
        return false;
    }
    return true;
}

// "FILE: Tortuosity = 0.500", with the range-end note where a plain number would hide that
// the true factor may lie beyond the search range; or "FILE: error: MESSAGE".
std::string ResultLine(const FileReport& report)
{
    if (report.error) {
        return report.file + ": error: " + *report.error;
    }
    const std::string note = RangeEndNote(report.rangeEnd);
    return report.file + ": " + report.resultText + (note.empty() ? "" : " (" + note + ")");
}

unsigned DefaultJobs()
{
    return std::max(std::thread::hardware_concurrency(), 1U);
}

} // namespace

int RunTavrelFit(const std::vector<std::string>& arguments, const NumberFormat& format,
                 std::ostream& out, std::ostream& err, Terminal terminal)
{
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    out << parsed.out;
    err << parsed.err;
    if (!parsed.runFit) {
        return parsed.exitCode;
    }
    const BatchOptions& batch = parsed.batch;
    const FitOptions& options = parsed.options;
    const std::vector<std::string>& files = batch.files;

    if (const auto clash = FirstNameClash(files)) {
        err << kProgram << Quoted(files[clash->first]) << " and " << Quoted(files[clash->second])
            << " would both write " << FittedProfileName(files[clash->first])
            << ": nothing was fitted\n";
        return 2;
    }
    if (!MakeFolder(batch.outputDir, err) || !MakeFolder(batch.plotDir, err)) {
        return 1;
    }
    std::ofstream summary;
    if (!batch.summaryFile.empty()) {
        summary.open(batch.summaryFile, std::ios::binary | std::ios::trunc);
        if (!summary) {
            err << kProgram << UnableToCreate(batch.summaryFile).what() << '\n';
            return 1;
        }
        summary << SummaryCsvHeader();
    }

    // One file without --json prints exactly what the window's fit run shows, and writes its
    // file as the run does; a batch stages its files and commits them in groups.
    const bool single = files.size() == 1 && !batch.json;
    const FileOutputs outputs{.fittedDir = batch.outputDir,
                              .plotDir = batch.plotDir,
                              .quality = batch.WantsQuality(),
                              .stage = !single,
                              .decimalSeparator = format.decimalSeparator};
    ProgressLine progress(err, out, terminal.err && !single, files.size());
    std::size_t done = 0;
    std::size_t failed = 0;

    const auto emit = [&](FileReport&& report) {
        ++done;
        failed += report.Fitted() ? 0 : 1;
        if (summary.is_open()) {
            summary << SummaryCsvRow(report, options);
        }
        if (terminal.out) {
            progress.Clear();
        }
        if (batch.json) {
            out << SummaryJsonLine(report, options) << '\n';
        } else if (single) {
            if (!report.resultText.empty()) {
                out << report.resultText << std::endl;
            }
            if (report.error) {
                err << *report.error << '\n';
            }
        } else {
            out << ResultLine(report) << '\n';
        }
        progress.Update(done, failed);
    };
    std::vector<std::string> folders = {batch.outputDir};
    if (!batch.plotDir.empty()) {
        folders.push_back(batch.plotDir);
    }
    FolderFlush flush(folders);
    GroupCommit commit(flush, emit, kGroupSize, kLongestWait);
    RunInOrder(
        files.size(), batch.jobs == 0 ? DefaultJobs() : batch.jobs,
        [&](std::size_t i) { return FitOneFile(files[i], options, outputs); },
        [&](FileReport&& report) { commit.Add(std::move(report)); });
    commit.Finish();
    progress.Clear();

    if (!single && !batch.json) {
        out << (files.size() - failed) << " fitted, " << failed << " failed\n";
    }
    out.flush();
    if (summary.is_open()) {
        summary.close();
        if (!summary) {
            err << kProgram << kStreamWriteError << ": " << batch.summaryFile << '\n';
            return 1;
        }
    }
    return failed > 0 ? 1 : 0;
}

} // namespace tavrel::cli
