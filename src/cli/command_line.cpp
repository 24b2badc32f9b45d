#include "command_line.h"

#include "run_report.h"

#include "exit_codes.h"
#include "fit_options.h"
#include "fit_state.h"
#include "number_text.h"
#include "program_name.h"
#include "run_error.h"
#include "salt_coefficients.h"
#include "shown_name.h"
#include "summary_writer.h"
#include "version.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace tavrel::cli {

namespace {

// A count in decimal digits only: the number parser would also take "0x10" or "0b11".
CLI::Validator DecimalDigits()
{
    // cppcheck-suppress constParameter ; CLI11 hands a validator its text as non-const
    return {[](std::string& text) -> std::string {
                const bool digits =
                    !text.empty() && std::all_of(text.begin(), text.end(),
                                                 [](char c) { return c >= '0' && c <= '9'; });
                return digits ? std::string() : "expected a decimal count, not \"" + text + "\"";
            },
            ""};
}

// A report's kind comes from its name, so that the name says what the file holds.
CLI::Validator ReportName()
{
    return CLI::Validator(
        [](const std::string& name) {
            return ReportKindOf(name) ? std::string()
                                      : std::string("give a name ending in .html or .pdf");
        },
        "");
}

// The options of a batch but its files, which come first.
void AddBatchOptions(CLI::App& app, BatchOptions& batch)
{
    app.add_option("--jobs", batch.jobs, "Files fitted at once (default: one per core)")
        ->check(DecimalDigits())
        ->check(CLI::Range(1U, 1024U).description(""))
        ->type_name("N");
    app.add_option("--plan", batch.plan,
                   "Fit the specimens a CSV plan lists: a file column and a column per option "
                   "(hours, temperature, levels, ...), each row's own values; the options given "
                   "here are the defaults")
        ->type_name("PLAN.csv");
    app.add_option("--files-from", batch.filesFrom,
                   "Fit the files named in LIST too, one per line or NUL-separated "
                   "(- for standard input)")
        ->type_name("LIST");
    app.add_option("--output-dir", batch.outputDir,
                   "Write the fitted files into DIR (created if missing)")
        ->type_name("DIR");
    app.add_option("--summary", batch.summaryFile,
                   "Write one CSV row per file: inputs, factor, misfit, interval, note, error "
                   "(an Excel workbook for a name ending in .xlsx)")
        ->type_name("FILE.csv");
    app.add_option_function<std::string>(
           "--csv-style",
           [&batch](const std::string& style) {
               batch.csvStyle = style == "semicolon" ? CsvStyle::Semicolon : CsvStyle::Comma;
           },
           "The summary CSV's fields: comma (the default: separated by commas, numbers with a "
           "decimal point) or semicolon (separated by semicolons, numbers with a decimal comma, "
           "for spreadsheets set to a decimal-comma region)")
        ->check(CLI::IsMember({"comma", "semicolon"}).description(""))
        ->type_name("STYLE");
    app.add_flag("--json", batch.json, "Print the summary records as JSON lines instead");
    app.add_option("--plot", batch.plotDir,
                   "Draw each fit as DIR/<base name>.svg (DIR created if missing)")
        ->type_name("DIR");
    app.add_option("--report", batch.reportFile,
                   "Write the run's report, an HTML page or a PDF: how it was made, every file "
                   "with its SHA-256, plot, numbers and notes, the assumptions")
        ->check(ReportName())
        ->type_name("FILE.html|FILE.pdf");
    app.add_flag("--shared-factor", batch.sharedFactor,
                 "Fit one factor to all the files (or to each group of a plan's \"group\" "
                 "column), each keeping its own inputs and levels, and test whether separate "
                 "factors fit significantly better");
    app.add_flag("--each-sheet", batch.eachSheet,
                 "Fit every visible sheet of each workbook, in tab order, as a specimen of its "
                 "own, its outputs named by file and sheet; with --shared-factor a workbook's "
                 "sheets share one factor (not with --sheet or --plan)");
}

// A style is a CSV's: refused where no CSV summary is written, rather than left unused unseen.
void CheckCsvStyle(const CLI::App& app, const BatchOptions& batch)
{
    if (app.count("--csv-style") == 0) {
        return;
    }
    if (batch.summaryFile.empty()) {
        throw CLI::ValidationError("--csv-style",
                                   "it sets the style of the summary CSV: give --summary FILE.csv");
    }
    if (IsWorkbookName(batch.summaryFile)) {
        throw CLI::ValidationError("--csv-style", Quoted(batch.summaryFile) +
                                                      " is a workbook, whose numbers are numbers "
                                                      "in any region: give a name ending in .csv, "
                                                      "or leave --csv-style out");
    }
}

} // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CLI::App app{"Fits the tortuosity factor of a specimen to its measured diffusion profile.\n"
                 "With one file, prints the result text; with several, one line per file and "
                 "a count. Writes fitted_distribution_for_<name>.csv for each file into the "
                 "current directory (or --output-dir).",
                 kProgramName};
    // Paths start with '/' on POSIX and may on Windows too: never read them as options.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", std::string(kProgramName) + " " + kVersion);
    app.footer(ExitCodesHelp());

    ParsedCommandLine parsed;
    // Required unless --files-from names them.
    app.add_option("FILE", parsed.batch.files,
                   "Measured profiles: one value per line, or tables and workbooks (--table), "
                   "at most " +
                       std::to_string(kMaxMeasuredValues) +
                       " values per file (a name starting with '-' after --)");
    FitOptionTexts texts = DefaultTexts();
    AddFitOptions(app, texts);
    AddBatchOptions(app, parsed.batch);

    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
        if (parsed.batch.files.empty() && parsed.batch.filesFrom.empty() &&
            parsed.batch.plan.empty()) {
            throw CLI::RequiredError("FILE");
        }
        CheckCombination(texts);
        CheckCsvStyle(app, parsed.batch);
        if (parsed.batch.eachSheet && !texts.sheet.empty()) {
            throw CLI::ValidationError("--each-sheet", "not with --sheet: give one or the other");
        }
        if (parsed.batch.eachSheet && !parsed.batch.plan.empty()) {
            throw CLI::ValidationError("--each-sheet", "not with --plan: name each row's sheet in "
                                                       "the plan's \"sheet\" column");
        }
    } catch (const CLI::CallForHelp&) {
        parsed.out = app.help();
        return parsed;
    } catch (const CLI::CallForVersion&) {
        parsed.out = app.version() + "\n";
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.exitCode = kExitRefused;
        // The message may quote an argument, such as a file name a wildcard brought in.
        parsed.err = std::string(kProgramName) + ": " + TerminalText(error.what()) + "\n" +
                     CLI::Formatter().make_usage(&app, kProgramName) +
                     "Run with --help for more information.\n";
        return parsed;
    }
    parsed.options = InputsOf(texts);
    parsed.texts = texts;
    parsed.runFit = true;
    return parsed;
}

} // namespace tavrel::cli
