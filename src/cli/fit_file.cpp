#include "fit_file.h"

#include "file_access.h"
#include "fit_error.h"
#include "fit_run.h"
#include "profile_files.h"
#include "report_text.h"
#include "svg_plot.h"

#include <exception>
#include <span>

namespace tavrel::cli {

namespace {

PlotInput PlotOf(const FileReport& report, const TFitRun& run)
{
    PlotInput plot;
    plot.title = report.file;
    std::string caption = report.resultText;
    if (report.quality) {
        caption += report.quality->interval
                       ? ", 95 % interval " + IntervalText(*report.quality->interval)
                       : ", no interval (fewer than three values)";
        caption += ", RMS misfit " + SignificantText(report.quality->rmsMisfit, 3);
    }
    plot.captions.push_back(caption);
    if (const std::string note = RangeEndNote(report.rangeEnd); !note.empty()) {
        plot.captions.push_back(note);
    }
    const int n = run.N / 2;
    plot.measured.assign(run.CM.begin() + 1, run.CM.begin() + 1 + n);
    // The cells of the fitted file: the profile of the search's last probe.
    plot.fitted.assign(run.C.begin() + 1, run.C.begin() + 1 + run.N);
    plot.cellWidth = run.DX;
    return plot;
}

void Fit(FileReport& report, const FitOptions& options, const FileOutputs& outputs)
{
    TFitRun run;
    run.Descending = [&options] { return options.descending; };
    LoadMeasuredProfile(run, report.file, outputs.decimalSeparator);
    report.valueCount = run.N / 2;

    const FitSources sources{
        .fileName = [&report] { return report.file; },
        .elapsedHours = [&options] { return options.hours; },
        .temperature = [&options] { return options.temperature; },
        .soluteIndex = [&options] { return options.soluteIndex; },
        .descending = [&options] { return options.descending; },
    };
    SetUpModel(run, sources);
    report.freeSolutionCoefficient = run.D0;

    GoldenSectionSearch(run);
    const double factor = ReportedFactor(run);
    report.factor = factor;
    report.resultText = ResultText(factor, outputs.decimalSeparator);
    report.rangeEnd = FactorAtRangeEnd(factor, run.Accuracy);

    const auto write = [&report, &outputs](const std::string& path, const std::string& bytes) {
        if (outputs.stage) {
            report.staged.push_back(StageFileContents(path, bytes));
        } else {
            ReplaceFileContents(path, bytes);
        }
    };
    if (outputs.stage) {
        const std::span<const double> cells(run.C.data() + 1, static_cast<std::size_t>(run.N));
        write(InFolder(outputs.fittedDir, FittedProfileName(report.file)),
              FittedProfileText(cells, run.DX, outputs.decimalSeparator));
    } else {
        WriteFittedProfile(report.file, run, outputs.decimalSeparator, outputs.fittedDir);
    }
    if (outputs.quality) {
        report.quality = AssessFit(run);
    }
    if (!outputs.plotDir.empty()) {
        write(PlotPath(outputs.plotDir, report.file), SvgPlot(PlotOf(report, run)));
    }
}

} // namespace

std::string InFolder(const std::string& folder, const std::string& name)
{
    const bool bare = folder.empty() || folder.back() == '/';
    return bare ? folder + name : folder + '/' + name;
}

std::string PlotPath(const std::string& plotDir, const std::string& file)
{
    return InFolder(plotDir, BaseName(file) + ".svg");
}

FileReport FitOneFile(const std::string& file, const FitOptions& options,
                      const FileOutputs& outputs)
{
    FileReport report;
    report.file = file;
    try {
        Fit(report, options, outputs);
    } catch (const std::exception& error) {
        // A fit error, or the system running out of something: either way this file
        // failed and the others go on.
        report.error = error.what();
        for (const StagedFile& staged : report.staged) {
            Discard(staged);
        }
        report.staged.clear();
    }
    return report;
}

} // namespace tavrel::cli
