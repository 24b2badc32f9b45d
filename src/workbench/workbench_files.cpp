// The window's traffic with files: measured files and pasted tables in, projects kept and
// opened, the report, the summary and the plot handed on.
#include "workbench_window.h"

#include "file_reader.h"
#include "file_writer.h"
#include "fit_plot_widget.h"
#include "html_report.h"
#include "manual_opener.h"
#include "measured_loading.h"
#include "pasted_table.h"
#include "pdf_report.h"
#include "plot_export.h"
#include "project_file.h"
#include "report_facts.h"
#include "results_panel.h"
#include "run_error.h"
#include "run_report.h"
#include "source_date.h"
#include "summary_writer.h"
#include "svg_plot.h"
#include "utf8_path.h"
#include "version.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStatusBar>
#include <QUndoStack>

#include <exception>

namespace tavrel::workbench {

namespace {

// Names, paths and messages leave Qt as UTF-8 here; where a function wants a file system path,
// PathFromUtf8 makes it from this text.
std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// The facts a report of the workbench's fit gives about how it was made.
cli::ReportFacts WorkbenchFacts(const QString& project)
{
    // Starts from the facts of the running program, then sets the program's name and the command
    // line itself. In place of a command line the report names the project, or just the series
    // while projectFile_ is empty, that is, until a project has been saved or opened.
    cli::ReportFacts facts = cli::FactsOfThisRun({});
    facts.program = std::string("tavrel-workbench ") + kVersion;
    // The window's context, which the translations file these texts under.
    constexpr const char* kContext = "tavrel::workbench::WorkbenchWindow";
    facts.commandLine =
        project.isEmpty()
            ? Utf8(QCoreApplication::translate(kContext, "the workbench's series"))
            : Utf8(
                  QCoreApplication::translate(kContext, "the workbench's project %1").arg(project));
    return facts;
}

} // namespace

// Adds measured files to the series, or opens a project when it is the one file given: a project
// replaces the series, measured files join it. A file that cannot be read, or whose reading the
// user cancels, is skipped and the rest go on. Of three files with one unreadable and one
// cancelled, the third is still added and the answer is true.
bool WorkbenchWindow::OpenFiles(const QStringList& files)
{
    if (files.size() == 1 &&
        files.front().endsWith(QLatin1String(".tavrel"), Qt::CaseInsensitive)) {
        return OpenProject(files.front());
    }
    bool opened = false;
    for (const QString& file : files) {
        Specimen specimen;
        specimen.source.origin = Utf8(file);
        try {
            LockedRead disk;
            specimen.source.bytes = ReadWholeTable(disk, specimen.source.origin, "measured file");
        } catch (const std::exception& error) {
            Complain(QString::fromStdString(error.what()));
            continue;
        }
        // The specimen is shown under the bare file name, while source.origin keeps the path as it
        // was given.
        specimen.inputs.file = Utf8(QFileInfo(file).fileName());
        if (!ChooseReading(specimen)) {
            continue;
        }
        AddSpecimen(std::move(specimen));
        RememberRecent(file);
        opened = true;
    }
    // Done once for the whole lot, so ten files start one fit and not ten. The last specimen added
    // becomes the chosen one; when none was added, the selection and the shown fit stay as they
    // are.
    if (opened) {
        chosen_ = series_.specimens.size() - 1;
        ShowSeries();
        Refit();
    }
    return opened;
}

// Adds one specimen from text, with the format the paste itself declares handed to ChooseReading.
// It follows the same steps as OpenFiles but leaves the recent files alone, since a paste has no
// file to open again.
bool WorkbenchWindow::AddPastedTable(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        Complain(tr("The clipboard holds no table to paste."));
        return false;
    }
    // Text that is not blank may still hold no table, so an empty answer here ends in the same
    // complaint as blank text.
    const std::optional<PastedTable> pasted = TableFromClipboard(Utf8(text));
    if (!pasted) {
        Complain(tr("The clipboard holds no table to paste."));
        return false;
    }
    Specimen specimen;
    specimen.source = pasted->source;
    specimen.inputs.file = Utf8(tr("pasted table"));
    if (!ChooseReading(specimen, pasted->text)) {
        return false;
    }
    AddSpecimen(std::move(specimen));
    chosen_ = series_.specimens.size() - 1;
    ShowSeries();
    Refit();
    return true;
}

void WorkbenchWindow::PasteTable()
{
    AddPastedTable(QApplication::clipboard()->text());
}

void WorkbenchWindow::OpenDialog()
{
    const QStringList files =
        QFileDialog::getOpenFileNames(this, tr("Open"), QString(),
                                      tr("Measured profiles and projects (*.txt *.csv *.tsv *.xlsx "
                                         "*.ods *.tavrel);;All files (*)"));
    if (!files.isEmpty()) {
        OpenFiles(files);
    }
}

void WorkbenchWindow::ExportReport()
{
    if (reports_.empty()) {
        Complain(tr("Fit a series before exporting its report."));
        return;
    }
    const QString file = QFileDialog::getSaveFileName(
        this, tr("Export Report"), QString(), tr("Web page (*.html);;PDF document (*.pdf)"));
    if (!file.isEmpty()) {
        ExportReportTo(file);
    }
}

// The file name alone picks the format, whatever filter the dialog showed, so a name that fits
// neither kind is refused before a report is made.
bool WorkbenchWindow::ExportReportTo(const QString& file)
{
    const std::string name = Utf8(file);
    const std::optional<cli::ReportKind> kind = cli::ReportKindOf(name);
    if (!kind) {
        Complain(tr("A report is a web page (.html) or a PDF document (.pdf): \"%1\" is neither.")
                     .arg(file));
        return false;
    }
    try {
        // Making the report and writing it share one try block: a failure in either ends in one
        // complaint and a false return, and the success message is shown only after Finish has
        // returned.
        const cli::ReportFacts facts = WorkbenchFacts(projectFile_);
        std::unique_ptr<cli::RunReport> report =
            *kind == cli::ReportKind::Html
                ? std::make_unique<cli::HtmlReport>(name, facts, Extras())
                : outputs_qt::PdfReportMaker()(name, facts, Extras());
        WriteDocument(*report);
    } catch (const std::exception& error) {
        Complain(QString::fromStdString(error.what()));
        return false;
    }
    statusBar()->showMessage(tr("Report written to %1").arg(file), 8000);
    return true;
}

void WorkbenchWindow::ExportSummary()
{
    if (reports_.empty()) {
        Complain(tr("Fit a series before exporting its summary."));
        return;
    }
    // The semicolon style for spreadsheets set to a decimal-comma region, which read a CSV
    // opened by double-click with ';' between fields; the name alone decides a workbook.
    const QString comma = tr("CSV (*.csv)");
    const QString semicolon = tr("CSV for semicolon spreadsheets (*.csv)");
    const QString workbook = tr("Excel workbook (*.xlsx)");
    QString chosen;
    const QString file = QFileDialog::getSaveFileName(
        this, tr("Export Summary"), QString(),
        QStringList{comma, semicolon, workbook}.join(QLatin1String(";;")), &chosen);
    // Both CSV filters have the pattern *.csv, so the name cannot tell the two styles apart; the
    // filter text the dialog returns in `chosen` does. Any other filter, the workbook's included,
    // passes the comma style.
    if (!file.isEmpty()) {
        ExportSummaryTo(file,
                        chosen == semicolon ? cli::CsvStyle::Semicolon : cli::CsvStyle::Comma);
    }
}

bool WorkbenchWindow::ExportSummaryTo(const QString& file, cli::CsvStyle style)
{
    try {
        cli::SummaryFormat format{.csvStyle = style, .workbookDate = {}};
        if (cli::IsWorkbookName(Utf8(file))) {
            // Its properties' date, as a report's, from SOURCE_DATE_EPOCH when set.
            format.workbookDate = cli::SourceDateOfThisRun();
        }
        std::unique_ptr<cli::RunReport> summary = cli::OpenSummary(Utf8(file), Extras(), format);
        WriteDocument(*summary);
    } catch (const std::exception& error) {
        Complain(QString::fromStdString(error.what()));
        return false;
    }
    statusBar()->showMessage(tr("Summary written to %1").arg(file), 8000);
    return true;
}

// Gathers what a document must know before its first record is added. `details` belongs to the
// whole document: one specimen with a fitted quantity, a given uncertainty or an uncertainty
// column turns it on for all. It looks at fittedInputs_, the inputs behind the shown reports, and
// not at edits made since.
cli::RecordExtras WorkbenchWindow::Extras() const
{
    cli::RecordExtras extras;
    extras.shared = series_.shareFactor;
    for (const FitInputs& inputs : fittedInputs_) {
        const MeasuredForm& form = inputs.measured;
        // Once true it stays true for the remaining specimens. A plain profile has no table, so
        // form.table is tested before its request is looked into.
        extras.details = extras.details || form.fitted.Count() > 0 || form.uncertainty ||
                         (form.table && form.table->request.columns.uncertainty);
    }
    return extras;
}

// Adds each report with the inputs it was fitted with, paired by place, then finishes with the
// total and the number that failed. Opening a project or removing a specimen empties reports_ but
// not fittedInputs_, so the loop is bounded by both. Three reports of which the second failed end
// in Finish(3, 1).
void WorkbenchWindow::WriteDocument(cli::RunReport& document) const
{
    std::size_t failed = 0;
    for (std::size_t i = 0; i < reports_.size() && i < fittedInputs_.size(); ++i) {
        document.Add(reports_[i], fittedInputs_[i]);
        failed += reports_[i].Fitted() ? 0 : 1;
    }
    document.Finish(reports_.size(), failed);
}

void WorkbenchWindow::ExportPlot()
{
    if (chosen_ >= reports_.size() || !reports_[chosen_].plot) {
        Complain(tr("Fit a specimen before exporting its plot."));
        return;
    }
    const QString file = QFileDialog::getSaveFileName(
        this, tr("Export Plot"), QString(), tr("SVG picture (*.svg);;PNG picture (*.png)"));
    if (!file.isEmpty()) {
        ExportPlotTo(file);
    }
}

bool WorkbenchWindow::ExportPlotTo(const QString& file)
{
    // The same check as in ExportPlot, made again because the window may handle events while the
    // file dialog is open: a fit that ends meanwhile replaces reports_, and the plot is
    // dereferenced below.
    if (chosen_ >= reports_.size() || !reports_[chosen_].plot) {
        Complain(tr("Fit a specimen before exporting its plot."));
        return false;
    }
    try {
        // The PNG as large as the plot on the screen, at the screen's own pixel ratio.
        SavePlot(*reports_[chosen_].plot, PathFromUtf8(Utf8(file)), plot_->size(),
                 plot_->devicePixelRatioF());
    } catch (const std::exception& error) {
        Complain(QString::fromStdString(error.what()));
        return false;
    }
    statusBar()->showMessage(tr("Plot written to %1").arg(file), 8000);
    return true;
}

void WorkbenchWindow::OpenManual()
{
    try {
        ui::OpenManual(PathFromUtf8(Utf8(QApplication::applicationDirPath())));
    } catch (const std::exception& error) {
        Complain(QString::fromStdString(error.what()));
    }
}

// Saves under the known project name without asking, unless `askName` is set or the series has no
// file yet. Cancelling the dialog leaves everything as it was.
void WorkbenchWindow::SaveProject(bool askName)
{
    QString file = projectFile_;
    if (askName || file.isEmpty()) {
        file = QFileDialog::getSaveFileName(this, tr("Save Project"), file,
                                            tr("Tavrel project (*.tavrel)"));
        if (file.isEmpty()) {
            return;
        }
        // The name "clay" becomes "clay.tavrel", while "clay.TAVREL" stays as typed. OpenFiles
        // knows a project by this ending only.
        if (!file.endsWith(QLatin1String(".tavrel"), Qt::CaseInsensitive)) {
            file += QLatin1String(".tavrel");
        }
    }
    SaveProjectTo(file);
}

// Writes the series as it stands and which specimen is chosen; an empty series has no selection,
// as chosen_ then names nothing. The project name, the title and the recent files change only once
// the write has succeeded, so after a failed save the window still belongs to its earlier file.
bool WorkbenchWindow::SaveProjectTo(const QString& file)
{
    Project project;
    project.series = series_;
    project.view.selected = series_.specimens.empty() ? std::nullopt : std::optional(chosen_);
    try {
        ReplaceFileContents(Utf8(file), ProjectText(project));
    } catch (const std::exception& error) {
        Complain(QString::fromStdString(error.what()));
        return false;
    }
    projectFile_ = file;
    setWindowTitle(tr("%1 - Tavrel Workbench").arg(QFileInfo(file).fileName()));
    RememberRecent(file);
    statusBar()->showMessage(tr("Project saved to %1").arg(file), 8000);
    return true;
}

// Replaces the series by a project's. The file is read and parsed into a local first, so one that
// cannot be read leaves the present series, its reports and its undo steps untouched.
bool WorkbenchWindow::OpenProject(const QString& file)
{
    ProjectOpened opened;
    try {
        std::string text;
        ReadInPieces(Utf8(file), [&text](std::string_view piece) {
            text.append(piece);
            return NeedOfBytes::All;
        });
        opened = ReadProject(text, OriginBytesOnDisk);
    } catch (const std::exception& error) {
        Complain(tr("\"%1\": %2").arg(file, QString::fromStdString(error.what())));
        return false;
    }
    // From here on nothing is kept of the old series. Reports and undo steps refer to specimens by
    // place, so both would point at the wrong ones in the new series. A selection beyond the last
    // specimen is brought back into range by ShowSeries.
    runner_->Cancel();
    series_ = std::move(opened.project.series);
    chosen_ = opened.project.view.selected.value_or(0);
    reports_.clear();
    undo_->clear();
    projectFile_ = file;
    setWindowTitle(tr("%1 - Tavrel Workbench").arg(QFileInfo(file).fileName()));
    RememberRecent(file);
    ShowSeries();
    Refit();
    // Complain may open a modal box that waits for the user, so it comes last, when the project is
    // shown and its fit has been started.
    if (!opened.statements.empty()) {
        QStringList statements;
        for (const std::string& statement : opened.statements) {
            statements << QString::fromStdString(statement);
        }
        Complain(statements.join(QLatin1Char('\n')));
    }
    return true;
}

// Settles how the specimen's bytes are read, before it joins the series; false means cancelled,
// and the callers then drop the specimen. When chooseReading_ is set it answers in place of the
// dialog, and the stored layouts are not consulted here.
bool WorkbenchWindow::ChooseReading(Specimen& specimen, const DelimitedTextFormat& declared)
{
    SourceReading reading;
    if (chooseReading_) {
        reading = chooseReading_(specimen.source, specimen.inputs.file, declared);
    } else {
        QSettings settings;
        LayoutMemory memory(settings);
        reading = AskSourceReading(specimen.source, specimen.inputs.file, declared, memory, this);
    }
    switch (reading.answer) {
    case ReadingAnswer::Plain:
        // A specimen without a table is what the rest of the window takes for a plain profile; see
        // SetExcluded and LeaveOutValue.
        specimen.inputs.measured.table.reset();
        return true;
    case ReadingAnswer::Table:
        specimen.inputs.measured.table = reading.table;
        return true;
    case ReadingAnswer::Cancelled:
        break;
    }
    return false;
}

} // namespace tavrel::workbench
