#include "tavrel_fit.h"

#include "batch_runner.h"
#include "command_line.h"
#include "each_sheet.h"
#include "exit_codes.h"
#include "file_access.h"
#include "file_list.h"
#include "fit_file.h"
#include "group_commit.h"
#include "group_fit.h"
#include "html_report.h"
#include "path_collisions.h"
#include "plan_file.h"
#include "profile_files.h"
#include "program_name.h"
#include "progress_line.h"
#include "report_sinks.h"
#include "run_error.h"
#include "shown_name.h"
#include "source_date.h"
#include "stop_request.h"
#include "stop_signals.h"
#include "summary_records.h"
#include "summary_writer.h"
#include "svg_plot.h"
#include "utf8_path.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>

namespace tavrel::cli {

namespace {

// A batch commits its files in groups: at most this many, or after this long, so that result
// lines keep coming while a batch of slow fits runs.
constexpr std::size_t kGroupSize = 256;
constexpr std::chrono::milliseconds kLongestWait{250};

bool MakeFolder(const std::string& folder, std::ostream& err)
{
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(PathFromUtf8(folder), error)) {
        return true;
    }
    std::filesystem::create_directories(PathFromUtf8(folder), error);
    if (error) {
        err << kProgramName << ": cannot create the folder " << TerminalText(Quoted(folder)) << ": "
            << error.message() << '\n';
        return false;
    }
    return true;
}

unsigned DefaultJobs()
{
    return std::max(std::thread::hardware_concurrency(), 1U);
}

// Every path the run will read or write, the measured files first: a collision names the
// written path second. `sheets`: the sheet each file's outputs are named by, if any.
std::vector<PlannedPath> PlannedPaths(const BatchOptions& batch,
                                      const std::vector<std::string>& sheets)
{
    std::vector<PlannedPath> paths;
    for (const std::string& file : batch.files) {
        paths.push_back({PathRole::MeasuredFile, file});
    }
    // The plan is read like the files it names, and no output may overwrite it.
    if (!batch.plan.empty()) {
        paths.push_back({PathRole::MeasuredFile, batch.plan});
    }
    for (std::size_t i = 0; i < batch.files.size(); ++i) {
        const std::string& file = batch.files[i];
        const std::string sheet = i < sheets.size() ? sheets[i] : std::string();
        const std::filesystem::path fitted =
            PathFromUtf8(batch.outputDir) / PathFromUtf8(FittedProfileName(file, sheet));
        paths.push_back({PathRole::FittedFile, Utf8FromPath(fitted), file, sheet});
        if (!batch.plotDir.empty()) {
            const std::filesystem::path plot =
                PathFromUtf8(batch.plotDir) / PathFromUtf8(PlotName(file, sheet));
            paths.push_back({PathRole::Plot, Utf8FromPath(plot), file, sheet});
        }
    }
    if (!batch.summaryFile.empty()) {
        paths.push_back({PathRole::Summary, batch.summaryFile});
    }
    if (!batch.reportFile.empty()) {
        paths.push_back({PathRole::Report, batch.reportFile});
    }
    return paths;
}

// Stdout is checked rather than trusted: results that never reach it are lost. Flushes it;
// false, with a message, when a write to it has failed.
bool StdoutWritten(std::ostream& out, std::ostream& err)
{
    out.flush();
    if (!out) {
        err << kProgramName << ": " << kStreamWriteError << ": standard output\n";
    }
    return static_cast<bool>(out);
}

// The summary or report of a complete batch replaces the earlier one; false, with a message,
// when it could not be written whole.
bool PutInPlace(const std::function<void()>& finish, const std::string& file, std::ostream& err)
{
    try {
        finish();
        return true;
    } catch (const FitError& error) {
        err << kProgramName << ": " << TerminalText(error.what());
        if (std::string_view(error.what()) == kStreamWriteError) {
            err << ": " << TerminalText(file);
        }
        err << '\n';
        return false;
    }
}

// Tells how far a batch stopped by `signal` got; the exit code that tells the signal.
int StoppedExit(int signal, std::size_t done, std::size_t total, std::ostream& out,
                std::ostream& err)
{
    out.flush();
    err << kProgramName << ": stopped by " << SignalName(signal) << ": " << done << " of " << total
        << " files done\n";
    return kExitSignalBase + signal;
}

// Checks the request before anything is written: an output that is an input or another
// output refuses the whole run, and the output folders must exist or be made. The exit
// code that ends the run, if it ends here.
std::optional<int> RefusalOf(const ParsedCommandLine& request, std::ostream& err)
{
    const BatchOptions& batch = request.batch;
    std::vector<std::string> sheets;
    for (const FitInputs& specimen : request.planned) {
        sheets.push_back(specimen.namedSheet);
    }
    const std::vector<PlannedPath> paths = PlannedPaths(batch, sheets);
    if (const auto collision = FirstCollision(paths, ProbeOutputFolders(paths))) {
        err << kProgramName << ": " << TerminalText(CollisionText(*collision))
            << ": nothing was fitted\n";
        return kExitRefused;
    }
    if (!MakeFolder(batch.outputDir, err) || !MakeFolder(batch.plotDir, err)) {
        return kExitFailed;
    }
    return std::nullopt;
}

// Where each file's outputs go: fitted files staged for the group commit unless the run is
// one result, plots drawn as SVG, what a report shows kept.
FileOutputs OutputsOf(const BatchOptions& batch, bool single, const NumberFormat& format,
                      bool forReport)
{
    return {.fittedDir = PathFromUtf8(batch.outputDir),
            .plotDir = PathFromUtf8(batch.plotDir),
            .stage = !single,
            .decimalSeparator = format.decimalSeparator,
            .forReport = forReport,
            .reportSvg = ReportKindOf(batch.reportFile) == ReportKind::Html,
            .drawPlot = [](const PlotInput& plot) { return SvgPlot(plot); }};
}

// The documents of the whole run (the summary, the report), each put in place once the batch
// is complete, with the names their messages give them.
struct RunDocuments {
    std::vector<std::unique_ptr<RunReport>> reports;
    std::vector<std::string> names;
};

// Opens them before anything is fitted: a document that cannot be made ends the run with its
// FitError, and a stop while another program holds an earlier one with RunStopped.
RunDocuments OpenDocuments(const BatchOptions& batch, const std::optional<ReportFacts>& facts,
                           const RunReportMaker& makeReport, const SummaryFormat& summary,
                           const RecordExtras& extras)
{
    RunDocuments documents;
    if (!batch.summaryFile.empty()) {
        documents.reports.push_back(OpenSummary(batch.summaryFile, extras, summary));
        documents.names.push_back(batch.summaryFile);
    }
    if (facts) {
        documents.reports.push_back(makeReport(batch.reportFile, *facts, extras));
        documents.names.push_back(batch.reportFile);
    }
    return documents;
}

// Finishes each document and puts it in place; false, with a message, when one could not be
// written whole. RunStopped when a stop comes while one is flushed: the earlier one stays.
bool PutInPlace(RunDocuments& documents, std::size_t files, std::size_t failed, std::ostream& err)
{
    bool written = true;
    for (std::size_t i = 0; i < documents.reports.size(); ++i) {
        written = PutInPlace([&] { documents.reports[i]->Finish(files, failed); },
                             documents.names[i], err) &&
                  written;
    }
    return written;
}

// Fits every file of a checked request: results go to the sink and the summary in the
// order of the files, the files are committed in groups, and a stop signal or a failed
// stdout ends the batch through its clean-up.
int RunBatch(const ParsedCommandLine& request, const std::optional<ReportFacts>& facts,
             const RunReportMaker& makeReport, const SummaryFormat& summary,
             const NumberFormat& format, std::ostream& out, std::ostream& err, Terminal terminal)
{
    const BatchOptions& batch = request.batch;
    const std::vector<std::string>& files = batch.files;
    // Each file's inputs: a plan's row, or the command line's.
    const auto inputsOf = [&request](std::size_t i) {
        FitInputs inputs = request.planned.empty() ? request.options : request.planned[i];
        inputs.file = request.batch.files[i];
        return inputs;
    };
    RecordExtras extras{.shared = batch.sharedFactor};
    for (std::size_t i = 0; i < files.size() && !extras.details; ++i) {
        extras.details = ExtendedRecord(inputsOf(i));
    }
    // A single file writes its fitted file as the window's run does; a batch stages its
    // files and commits them in groups.
    const bool single = IsSingleResult(batch);
    const FileOutputs outputs = OutputsOf(batch, single, format, facts.has_value());
    // From here on files are staged: a stop signal ends the run through its clean-up, which
    // removes them, and not before.
    const StopSignals signals;
    // Files that share a factor are fitted group by group before anything is committed; a
    // group that cannot share one refuses the whole run.
    std::vector<FileReport> sharedReports;
    if (batch.sharedFactor) {
        std::vector<FitInputs> inputs;
        for (std::size_t i = 0; i < files.size(); ++i) {
            inputs.push_back(inputsOf(i));
        }
        try {
            sharedReports = FitGroups(inputs, request.groups, outputs);
        } catch (const FitError& error) {
            err << kProgramName << ": " << TerminalText(error.what()) << ": nothing was fitted\n";
            return kExitRefused;
        }
    }
    RunDocuments documents;
    try {
        documents = OpenDocuments(batch, facts, makeReport, summary, extras);
    } catch (const FitError& error) {
        err << kProgramName << ": " << TerminalText(error.what()) << '\n';
        return kExitFailed;
    } catch (const RunStopped&) {
        // Stopped while another program held an earlier summary or report.
        return StoppedExit(signals.Received(), 0, files.size(), out, err);
    }

    const std::unique_ptr<ReportSink> sink =
        MakeReportSink(batch, format.decimalSeparator, out, err, extras);
    ProgressLine progress(err, out, terminal.err && !single, files.size());
    std::size_t done = 0;
    std::size_t failed = 0;
    std::atomic<bool> stdoutFailed{false};
    // Reports come in the order of the files, so the count so far is the report's file.
    const auto emit = [&](FileReport&& fitted) {
        const FitInputs inputs = inputsOf(done);
        ++done;
        failed += fitted.Fitted() ? 0 : 1;
        for (const std::unique_ptr<RunReport>& document : documents.reports) {
            document->Add(fitted, inputs);
        }
        if (terminal.out) {
            progress.Clear();
        }
        sink->Report(fitted, inputs);
        stdoutFailed = stdoutFailed || !out;
        progress.Update(done, failed);
    };
    const auto stopped = [&] { return signals.Received() != 0 || stdoutFailed; };

    std::vector<std::string> folders = {batch.outputDir};
    if (!batch.plotDir.empty()) {
        folders.push_back(batch.plotDir);
    }
    FolderFlush flush(folders);
    {
        GroupCommit commit(flush, emit, kGroupSize, kLongestWait);
        // Set by the first report cut short by a stop; only `consume` reads it, one call at a
        // time.
        bool cutShort = false;
        RunInOrder(
            files.size(), batch.jobs == 0 ? DefaultJobs() : batch.jobs,
            [&](std::size_t i) {
                return batch.sharedFactor ? std::move(sharedReports[i])
                                          : FitOneFile(inputsOf(i), outputs);
            },
            [&](FileReport&& report) {
                // The files after one cut short are dropped too, with what they staged: the
                // batch reports its first files, in order, with no gap.
                cutShort = cutShort || report.stopped;
                if (!cutShort) {
                    commit.Add(std::move(report));
                }
            },
            stopped);
        // A stopped batch commits nothing more: what waits is removed with the group.
        if (!stopped()) {
            commit.Finish();
        }
    }
    progress.Clear();

    if (const int signal = signals.Received()) {
        return StoppedExit(signal, done, files.size(), out, err);
    }
    if (stdoutFailed && !StdoutWritten(out, err)) {
        return kExitFailed;
    }
    sink->Finish(files.size(), failed);
    out.flush(); // a summary sent to standard output comes after the lines printed
    bool documentsWritten = true;
    try {
        documentsWritten = PutInPlace(documents, files.size(), failed, err);
    } catch (const RunStopped&) {
        // Stopped while a document was flushed: the earlier one stays.
        return StoppedExit(signals.Received(), done, files.size(), out, err);
    }
    return StdoutWritten(out, err) && documentsWritten && failed == 0 ? kExitFitted : kExitFailed;
}

// Adds the files named in --files-from after those on the command line. The exit code that
// ends the run, if it ends here.
std::optional<int> ReadFilesFrom(BatchOptions& batch, std::istream* in, std::ostream& err)
{
    if (batch.filesFrom.empty()) {
        return std::nullopt;
    }
    std::istringstream none;
    const std::optional<std::string> list = ReadList(batch.filesFrom, in ? *in : none);
    if (!list) {
        err << kProgramName << ": " << TerminalText(UnableToOpen(batch.filesFrom).what()) << '\n';
        return kExitFailed;
    }
    std::vector<std::string> names = NamesInList(*list);
    batch.files.insert(batch.files.end(), std::make_move_iterator(names.begin()),
                       std::make_move_iterator(names.end()));
    if (batch.files.empty()) {
        err << kProgramName << ": the list " << TerminalText(Quoted(batch.filesFrom))
            << " names no file\n";
        return kExitRefused;
    }
    return std::nullopt;
}

// Takes the files and their inputs from --plan, checked whole before anything is fitted. The
// exit code that ends the run, if it ends here.
std::optional<int> ReadPlanned(ParsedCommandLine& parsed, std::ostream& err)
{
    BatchOptions& batch = parsed.batch;
    if (batch.plan.empty()) {
        return std::nullopt;
    }
    if (!batch.files.empty()) {
        err << kProgramName << ": --plan names the files: give no FILE and no --files-from\n";
        return kExitRefused;
    }
    try {
        parsed.planned = ReadPlan(batch.plan, parsed.texts, &parsed.groups);
    } catch (const FitError& error) {
        err << kProgramName << ": " << TerminalText(error.what()) << ": nothing was fitted\n";
        return kExitRefused;
    }
    NameSharedFileSheets(parsed.planned);
    for (const FitInputs& specimen : parsed.planned) {
        batch.files.push_back(specimen.file);
    }
    const bool grouped = std::any_of(parsed.groups.begin(), parsed.groups.end(),
                                     [](const std::string& group) { return !group.empty(); });
    if (grouped && !batch.sharedFactor) {
        err << kProgramName << ": the plan's \"group\" column groups specimens that share a "
            << "factor: give --shared-factor, or leave the column out: nothing was fitted\n";
        return kExitRefused;
    }
    return std::nullopt;
}

} // namespace

int RunTavrelFit(const std::vector<std::string>& arguments, const NumberFormat& format,
                 std::ostream& out, std::ostream& err, Terminal terminal, std::istream* in,
                 const RunReportMaker& pdfReport)
{
    ParsedCommandLine parsed = ParseCommandLine(arguments);
    out << parsed.out;
    err << parsed.err;
    if (!parsed.runFit) {
        return StdoutWritten(out, err) ? parsed.exitCode : kExitFailed;
    }
    if (const std::optional<int> failure = ReadFilesFrom(parsed.batch, in, err)) {
        return *failure;
    }
    if (const std::optional<int> failure = ReadPlanned(parsed, err)) {
        return *failure;
    }
    if (parsed.batch.eachSheet) {
        SheetSpecimens specimens = EachSheet(parsed.batch.files, parsed.options);
        parsed.batch.files.clear();
        for (const FitInputs& specimen : specimens.inputs) {
            parsed.batch.files.push_back(specimen.file);
        }
        parsed.planned = std::move(specimens.inputs);
        parsed.groups = std::move(specimens.groups);
    }
    std::optional<ReportFacts> facts;
    RunReportMaker makeReport = [](const std::string& fileName, const ReportFacts& given,
                                   RecordExtras extras) -> std::unique_ptr<RunReport> {
        return std::make_unique<HtmlReport>(fileName, given, extras);
    };
    if (ReportKindOf(parsed.batch.reportFile) == ReportKind::Pdf) {
        if (!pdfReport) {
            err << kProgramName << ": --report: this build of " << kProgramName
                << " writes no PDF: give a name ending in .html: nothing was fitted\n";
            return kExitRefused;
        }
        makeReport = pdfReport;
    }
    SummaryFormat summary{.csvStyle = parsed.batch.csvStyle, .workbookDate = {}};
    try {
        if (!parsed.batch.reportFile.empty()) {
            facts = FactsOfThisRun(arguments);
        }
        // A workbook's properties carry a date, as a report does.
        if (IsWorkbookName(parsed.batch.summaryFile)) {
            summary.workbookDate = SourceDateOfThisRun();
        }
    } catch (const FitError& error) {
        err << kProgramName << ": " << TerminalText(error.what()) << ": nothing was fitted\n";
        return kExitRefused;
    }
    if (const std::optional<int> refusal = RefusalOf(parsed, err)) {
        return *refusal;
    }
    return RunBatch(parsed, facts, makeReport, summary, format, out, err, terminal);
}

} // namespace tavrel::cli
