#include "tavrel_fit.h"

#include "batch_runner.h"
#include "command_line.h"
#include "file_access.h"
#include "fit_error.h"
#include "fit_file.h"
#include "group_commit.h"
#include "profile_files.h"
#include "progress_line.h"
#include "report_sinks.h"
#include "summary_records.h"
#include "utf8_path.h"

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
// first such pair, if any. Names are compared as the file system compares them.
std::optional<std::pair<std::size_t, std::size_t>>
FirstNameClash(const std::vector<std::string>& files)
{
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto [earlier, inserted] = seen.emplace(FileNameKey(FittedProfileName(files[i])), i);
        if (!inserted) {
            return std::pair{earlier->second, i};
        }
    }
    return std::nullopt;
}

bool MakeFolder(const std::string& folder, std::ostream& err)
{
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(PathFromUtf8(folder), error)) {
        return true;
    }
    std::filesystem::create_directories(PathFromUtf8(folder), error);
    if (error) {
        err << kProgram << "cannot create the folder " << Quoted(folder) << ": " << error.message()
            << '\n';
        return false;
    }
    return true;
}

unsigned DefaultJobs()
{
    return std::max(std::thread::hardware_concurrency(), 1U);
}

// Opens the summary file, when one is asked for, and writes its header; false when it
// cannot be created.
bool OpenSummary(const std::string& file, std::ofstream& summary, std::ostream& err)
{
    if (file.empty()) {
        return true;
    }
    summary.open(PathFromUtf8(file), std::ios::binary | std::ios::trunc);
    if (!summary) {
        err << kProgram << UnableToCreate(file).what() << '\n';
        return false;
    }
    summary << SummaryCsvHeader();
    return true;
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
    const FitInputs& options = parsed.options;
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
    if (!OpenSummary(batch.summaryFile, summary, err)) {
        return 1;
    }

    // A single file writes its fitted file as the window's run does; a batch stages its
    // files and commits them in groups.
    const bool single = IsSingleResult(batch);
    const FileOutputs outputs{.fittedDir = PathFromUtf8(batch.outputDir),
                              .plotDir = PathFromUtf8(batch.plotDir),
                              .quality = batch.WantsQuality(),
                              .stage = !single,
                              .decimalSeparator = format.decimalSeparator};
    const std::unique_ptr<ReportSink> sink = MakeReportSink(batch, options, out, err);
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
        sink->Report(report);
        progress.Update(done, failed);
    };

    std::vector<std::string> folders = {batch.outputDir};
    if (!batch.plotDir.empty()) {
        folders.push_back(batch.plotDir);
    }
    FolderFlush flush(folders);
    {
        GroupCommit commit(flush, emit, kGroupSize, kLongestWait);
        RunInOrder(
            files.size(), batch.jobs == 0 ? DefaultJobs() : batch.jobs,
            [&](std::size_t i) {
                FitInputs inputs = options;
                inputs.file = files[i];
                return FitOneFile(inputs, outputs);
            },
            [&](FileReport&& report) { commit.Add(std::move(report)); });
        commit.Finish();
    }
    progress.Clear();
    sink->Finish(files.size(), failed);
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
