#include "fit_file.h"

#include "file_and_sheet_name.h"
#include "fit_details.h"
#include "fit_quality.h"
#include "fit_run.h"
#include "profile_files.h"
#include "projected_fit.h"
#include "report_text.h"
#include "slice_layout.h"
#include "stop_request.h"
#include "table_cells.h"
#include "table_hint.h"
#include "utf8_path.h"
#include "workbook_sheet.h"

#include <array>
#include <charconv>
#include <exception>
#include <functional>

namespace tavrel::cli {

namespace {

// "D0 = 1.50e-09 m²/s at 25 °C (viscosity law)": the coefficient the factor multiplies, in
// units that do not depend on the slice length.
std::string CoefficientCaption(const TFitRun& run, const FitInputs& inputs)
{
    const double squareMetresPerSecond = SquareMetresPerSecond(run.D0, run.SliceLengthCm);
    std::array<char, 32> mantissa{};
    const auto written = std::to_chars(mantissa.data(), mantissa.data() + mantissa.size(),
                                       squareMetresPerSecond, std::chars_format::scientific, 2);
    return "D0 = " + std::string(mantissa.data(), written.ptr) + " m²/s at " +
           ShortestText(inputs.temperature) + " °C (" +
           std::string(TemperatureLawName(inputs.model.temperatureLaw)) + " law)";
}

// "continuous model, 48 h, 25 °C": what the fit assumed, for the plot's title.
std::string ConditionsText(const FitInputs& inputs)
{
    return std::string(ModelName(inputs.model.kind)) + " model, " + ShortestText(inputs.hours) +
           " h, " + ShortestText(inputs.temperature) + " °C";
}

// The unit of the plot's positions: a table's depth unit when it gives depths or
// thicknesses, cm for slices of a given length; none where only the default length of a
// slice is known.
std::optional<PositionUnit> PositionUnitOf(const TFitRun& run, const FitInputs& inputs)
{
    const std::optional<TableReading>& table = inputs.measured.table;
    if (table && (table->request.columns.from || table->request.columns.depth ||
                  table->request.columns.thickness)) {
        const DepthUnit unit = table->request.depthUnit;
        return PositionUnit{
            .name = unit == DepthUnit::Micrometre ? "µm" : std::string(DepthUnitName(unit)),
            .perSlice = run.SliceLengthCm * UnitsPerCentimetre(unit)};
    }
    if (run.SliceLengthCm != kDefaultSliceLengthCm) {
        return PositionUnit{.name = "cm", .perSlice = run.SliceLengthCm};
    }
    return std::nullopt;
}

PlotInput PlotOf(const FileReport& report, const TFitRun& run, const FitInputs& inputs)
{
    PlotInput plot;
    plot.title = SpecimenName(report.file, report.sheet);
    plot.conditions = ConditionsText(inputs);
    plot.positionUnit = PositionUnitOf(run, inputs);
    // A document's numbers read the same under every language setting, as its tables do:
    // the caption's factor with a decimal point, like its interval and misfit.
    std::string caption =
        report.factor ? ResultText(*report.factor, run.Range, '.') : report.resultText;
    if (report.quality) {
        caption += report.quality->interval
                       ? ", 95 % interval " + IntervalText(*report.quality->interval, run.Range)
                       : ", no interval (fewer than " + FewestForInterval(report) + " values)";
        caption += ", RMS misfit " + SignificantText(report.quality->rmsMisfit, 3);
    }
    plot.captions.push_back(caption);
    plot.captions.push_back(CoefficientCaption(run, inputs));
    plot.plainCaptions = plot.captions.size();
    plot.captions.insert(plot.captions.end(), report.notes.begin(), report.notes.end());
    const int n = run.N / 2;
    plot.measured.assign(run.CM.begin() + 1, run.CM.begin() + 1 + n);
    // The cells of the fitted file: the profile of the search's last probe.
    plot.fitted.assign(run.C.begin() + 1, run.C.begin() + 1 + run.N);
    plot.cellWidth = run.DX;
    plot.levels = inputs.measured.levels;
    if (report.fittedLevels) {
        plot.levels = report.fittedLevels;
    }
    if (report.details) {
        plot.residuals = report.details->residuals;
    }
    if (run.Uneven) {
        for (const SliceSpan& span : run.Uneven->measured.Spans()) {
            plot.measuredAt.push_back((span.from + span.to) / 2);
        }
    }
    return plot;
}

// What the report shows of a run as it grows, so a failed file still tells how far it got.
void Record(FileReport& report, FitStep step, const TFitRun& run)
{
    switch (step) {
    case FitStep::Loaded:
        report.valueCount = run.N / 2;
        report.rows = run.MeasuredRows;
        report.table = run.MeasuredTable;
        break;
    case FitStep::ModelReady:
        report.freeSolutionCoefficient = run.D0;
        report.sliceLengthCm = run.SliceLengthCm;
        break;
    case FitStep::Searched:
        report.factor = ReportedFactor(run);
        break;
    }
}

void Fit(FileReport& report, const FitInputs& inputs, const FileOutputs& outputs,
         FileReader& measured, FileWriter& files)
{
    MeasuredFileRead read(outputs.forReport, measured);
    FitSources sources = SourcesOf(inputs, read.Reader());
    sources.workbooks = ReadWorkbookSheet;
    FitOutcome outcome;
    try {
        outcome = RunFit(sources, {.decimalSeparator = outputs.decimalSeparator},
                         ReportSinks(report, outputs, files));
    } catch (...) {
        // A file that fails is named by its bytes too, where they were read.
        report.sha256 = read.Digest();
        throw;
    }
    report.sha256 = read.Digest();
    const FitQuality quality = AssessFit(outcome.run);
    CompleteReport(report, std::move(outcome), quality, inputs, outputs, files);
}

// The engine names the cell; the cure is this program's option for the decimal comma.
std::string WithCure(const DecimalMarkError& error)
{
    switch (error.WhichCure()) {
    case DecimalMarkError::Cure::GiveDecimalComma:
        return std::string(error.what()) + ": for a decimal comma, give --decimal-comma";
    case DecimalMarkError::Cure::DropDecimalComma:
        break;
    }
    return std::string(error.what()) +
           ", or leave out --decimal-comma if the file writes a decimal point";
}

} // namespace

void StagingWriter::write(const std::filesystem::path& path, std::string_view bytes)
{
    staged_.push_back(StageFileContents(Utf8FromPath(path), bytes));
}

FitSinks ReportSinks(FileReport& report, const FileOutputs& outputs, FileWriter& files)
{
    return {
        .showResult = [&report](const std::string& text) { report.resultText = text; },
        .plotHook = outputs.onProbe,
        .files = files,
        .folder = outputs.fittedDir,
        .onStep = [&report](FitStep step, const TFitRun& state) { Record(report, step, state); },
        .fittedName =
            report.sheet.empty() ? std::string() : FittedProfileName(report.file, report.sheet)};
}

void CompleteReport(FileReport& report, FitOutcome outcome, const FitQuality& quality,
                    const FitInputs& inputs, const FileOutputs& outputs, FileWriter& files)
{
    const TFitRun& run = outcome.run;
    report.quality = quality;
    report.notes = std::move(outcome.notes);
    if (FitsBeyondTheFactor(run)) {
        report.details = AssessDetails(run, quality);
        report.notes.insert(report.notes.end(), report.details->notes.begin(),
                            report.details->notes.end());
        if (run.FreeLevels.Count() > 0) {
            report.fittedLevels = run.Levels;
        }
    }
    if (outputs.plotDir.empty() && !outputs.forReport) {
        return;
    }
    PlotInput plot = PlotOf(report, run, inputs);
    if (!outputs.plotDir.empty() && outputs.drawPlot) {
        files.write(outputs.plotDir / PathFromUtf8(PlotName(report.file, report.sheet)),
                    outputs.drawPlot(plot));
    }
    if (outputs.forReport) {
        // The report shows every fit's residuals, a plain one's too.
        if (plot.residuals.empty() && report.factor) {
            plot.residuals = ResidualsAt(run, ReportedFactor(run));
        }
        if (outputs.reportSvg && outputs.drawPlot) {
            report.plotSvg = outputs.drawPlot(plot);
        }
        report.plot = std::move(plot);
        report.uncertainties = run.Uncertainty;
    }
}

void CatchInto(FileReport& report, const std::function<void()>& work)
{
    try {
        work();
    } catch (const RunStopped&) {
        // Not a fault of the file: the batch drops the report with what it staged.
        report.stopped = true;
        report.staged.clear();
    } catch (const DecimalMarkError& error) {
        report.error = WithCure(error);
        report.staged.clear();
    } catch (const TableLikeFile& error) {
        report.error = error.what();
        report.hint = error.Hint();
        report.staged.clear();
    } catch (const std::exception& error) {
        // A fit error, or the system running out of something: either way this file
        // failed and the others go on. What it staged goes with it.
        report.error = error.what();
        report.staged.clear();
    }
}

FileReport FitOneFile(const FitInputs& inputs, const FileOutputs& outputs, FileReader& measured)
{
    FileReport report;
    report.file = inputs.file;
    report.sheet = inputs.namedSheet;
    // cppcheck-suppress unassignedVariable ; a writer without state, used through its base
    AtomicReplace replace;
    StagingWriter stage(report.staged);
    CatchInto(report, [&] {
        FileWriter& files = outputs.fittedFiles != nullptr ? *outputs.fittedFiles
                            : outputs.stage                ? static_cast<FileWriter&>(stage)
                                                           : replace;
        Fit(report, inputs, outputs, measured, files);
    });
    return report;
}

FileReport FitOneFile(const FitInputs& inputs, const FileOutputs& outputs)
{
    LockedRead disk;
    return FitOneFile(inputs, outputs, disk);
}

} // namespace tavrel::cli
