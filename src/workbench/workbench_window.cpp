/*
 * Builds the main window and keeps its series, the background fit and the shown results in step.
 * An edit changes series_ and calls Refit, which hands the series to the runner and notes the
 * request's number; the runner's signals come back to ShowFitted, which drops a result with
 * another number and otherwise stores the reports and draws the chosen one. chosen_ indexes both
 * series_ and reports_, which match by place, so whatever reorders or removes specimens must also
 * see to the reports and the undo steps. Leaving a point out goes through the undo stack, whose
 * commands call back into SetExcluded.
 */
#include "workbench_window.h"

#include "combo_choice.h"
#include "conditions_form.h"
#include "excluded_points.h"
#include "exclusion_command.h"
#include "fit_plot_widget.h"
#include "measured_loading.h"
#include "results_panel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrel::workbench {

namespace {

constexpr int kRecentFiles = 8;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// A name no other specimen of the series has: the run and the reports tell them apart by it.
std::string UniqueName(const Series& series, const std::string& wanted)
{
    // The name is compared in full, case included.
    const auto taken = [&](const std::string& name) {
        return std::any_of(series.specimens.begin(), series.specimens.end(),
                           [&](const Specimen& specimen) { return specimen.inputs.file == name; });
    };
    std::string name = wanted;
    // Counts up until a name is free: with "clay.csv" and "clay.csv (2)" in the series, another
    // "clay.csv" becomes "clay.csv (3)". A name that is not taken is returned unchanged.
    for (int copy = 2; taken(name); ++copy) {
        name = wanted + " (" + std::to_string(copy) + ")";
    }
    return name;
}

} // namespace

// The order matters at the end: BuildMenus connects actions to results_, runner_ and undo_, so
// these must exist, and RestoreSettings needs the splitter with its three panes as well as the
// recent files menu that BuildMenus creates.
WorkbenchWindow::WorkbenchWindow(QWidget* parent)
    : QMainWindow(parent), runner_(new FitRunner(this)), undo_(new QUndoStack(this))
{
    setWindowTitle(tr("Tavrel Workbench"));
    setAcceptDrops(true);
    results_ = new ResultsPanel;
    plot_ = new FitPlotWidget;
    plot_->setToolTip(tr("Click a measured point to leave it out of the fit, a hollow one to "
                         "bring it back; Ctrl+Z undoes it"));
    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName(QStringLiteral("mainSplitter"));
    splitter_->addWidget(BuildSeriesPanel());
    splitter_->addWidget(plot_);
    splitter_->addWidget(results_);
    // Pane 1 is the plot: it takes the extra width when the window grows, as the panels on either
    // side have no stretch of their own.
    splitter_->setStretchFactor(1, 2);
    setCentralWidget(splitter_);

    progress_ = new QProgressBar;
    progress_->setMaximumWidth(200);
    progress_->setVisible(false);
    cancel_ = new QPushButton(tr("Cancel"));
    cancel_->setToolTip(tr("Stop the fit under way (Esc)"));
    cancel_->setVisible(false);
    statusBar()->addPermanentWidget(progress_);
    statusBar()->addPermanentWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, runner_, &FitRunner::Cancel);

    // The first report of progress replaces the busy display set by Refit with a bar that runs to
    // the number of specimens.
    connect(runner_, &FitRunner::Progress, this, [this](int specimen, int specimens) {
        progress_->setRange(0, specimens);
        progress_->setValue(specimen);
    });
    connect(runner_, &FitRunner::Finished, this, &WorkbenchWindow::ShowFitted);
    // Only the latest request may hide the progress bar and the button, because an older fit's
    // cancellation can arrive while its successor is running.
    connect(runner_, &FitRunner::Cancelled, this, [this](std::uint64_t request) {
        if (request != latestFit_) {
            return; // given way to a newer fit, which is running
        }
        progress_->setVisible(false);
        cancel_->setVisible(false);
        statusBar()->showMessage(tr("Fit cancelled"), 5000);
    });
    connect(runner_, &FitRunner::SearchShown, this, &WorkbenchWindow::ShowSearch);
    connect(results_, &ResultsPanel::SpecimenChosen, this, &WorkbenchWindow::Choose);
    connect(plot_, &FitPlotWidget::MeasuredPointClicked, this, &WorkbenchWindow::LeaveOutValue);
    connect(plot_, &FitPlotWidget::ExcludedPointClicked, this, &WorkbenchWindow::BringBackRow);

    BuildMenus();
    RestoreSettings();
}

WorkbenchWindow::~WorkbenchWindow() = default;

// Builds the left panel: the list of specimens, the settings that hold for the whole series, and
// the form for the chosen specimen's own conditions.
QWidget* WorkbenchWindow::BuildSeriesPanel()
{
    auto* panel = new QWidget;
    specimens_ = new QListWidget;
    specimens_->setToolTip(tr("The specimens of the series; choose one to see and edit it"));
    form_ = new ConditionsForm;
    share_ = new QCheckBox(tr("Sh&are one factor"));
    share_->setObjectName(QStringLiteral("shareFactor"));
    share_->setToolTip(tr("Fit one tortuosity factor to every specimen of the series, each "
                          "with its own time, temperature, salt and slices"));
    model_ = new QComboBox;
    AddChoice(*model_, tr("continuous (exact) model"), ModelKind::Continuous);
    AddChoice(*model_, tr("cell model, as older results"), ModelKind::Cell);
    model_->setToolTip(tr("The continuous model solves the diffusion equation exactly; the "
                          "cell model is the one older results were fitted with"));
    law_ = new QComboBox;
    AddChoice(*law_, tr("viscosity of water"), TemperatureLaw::Viscosity);
    AddChoice(*law_, tr("linear"), TemperatureLaw::Linear);
    law_->setToolTip(tr("How the free-solution coefficient is carried from 25 °C to the "
                        "experiment's temperature"));

    auto* seriesForm = new QFormLayout;
    seriesForm->addRow(tr("M&odel:"), model_);
    seriesForm->addRow(tr("Temperature la&w:"), law_);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* listLabel = new QLabel(tr("S&pecimens:"));
    listLabel->setBuddy(specimens_);
    layout->addWidget(listLabel);
    layout->addWidget(specimens_, 1);
    layout->addWidget(share_);
    layout->addLayout(seriesForm);
    layout->addWidget(form_);

    connect(specimens_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current item, which must not be cast to an unsigned
        // index.
        if (row >= 0) {
            Choose(static_cast<std::size_t>(row));
        }
    });
    // Connected only after the boxes have been filled: adding the first choice to an empty combo
    // box changes its current index, which would call ModelChanged and write half-built settings
    // into the series.
    connect(form_, &ConditionsForm::Edited, this, &WorkbenchWindow::FormEdited);
    connect(share_, &QCheckBox::toggled, this, &WorkbenchWindow::ModelChanged);
    connect(model_, &QComboBox::currentIndexChanged, this, &WorkbenchWindow::ModelChanged);
    connect(law_, &QComboBox::currentIndexChanged, this, &WorkbenchWindow::ModelChanged);
    return panel;
}

// Creates the actions with their shortcuts. The recent files menu stays empty here and is filled
// by ShowRecent.
void WorkbenchWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* open = file->addAction(tr("&Open..."), this, &WorkbenchWindow::OpenDialog);
    open->setShortcut(QKeySequence::Open);
    recent_ = file->addMenu(tr("Open &Recent"));
    recent_->setObjectName(QStringLiteral("recentFiles"));
    QAction* paste = file->addAction(tr("&Paste Table"), this, &WorkbenchWindow::PasteTable);
    paste->setShortcut(QKeySequence(tr("Ctrl+Shift+V")));
    file->addSeparator();
    QAction* save = file->addAction(tr("&Save Project"), this, [this] { SaveProject(false); });
    save->setShortcut(QKeySequence::Save);
    QAction* saveAs =
        file->addAction(tr("Save Project &As..."), this, [this] { SaveProject(true); });
    saveAs->setShortcut(QKeySequence::SaveAs);
    file->addSeparator();
    file->addAction(tr("&Export Report..."), this, &WorkbenchWindow::ExportReport);
    file->addAction(tr("Export S&ummary..."), this, &WorkbenchWindow::ExportSummary);
    file->addAction(tr("Export P&lot..."), this, &WorkbenchWindow::ExportPlot);
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    // Actions made by the undo stack enable and disable themselves as steps come and go, so no
    // other code has to keep them up to date.
    QAction* undo = undo_->createUndoAction(this, tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undo_->createRedoAction(this, tr("&Redo"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    QAction* copy = edit->addAction(tr("&Copy Results Table"), results_, &ResultsPanel::CopyTable);
    copy->setShortcut(QKeySequence(tr("Ctrl+Shift+C")));
    QAction* remove = edit->addAction(tr("Re&move Specimen"), this, &WorkbenchWindow::RemoveChosen);
    remove->setShortcut(QKeySequence::Delete);

    QMenu* fit = menuBar()->addMenu(tr("F&it"));
    QAction* again = fit->addAction(tr("&Fit Again"), this, &WorkbenchWindow::Refit);
    again->setShortcut(QKeySequence::Refresh);
    // Goes straight to the runner, like the Cancel button; the window's own display changes only
    // when the runner's Cancelled signal arrives.
    QAction* cancel = fit->addAction(tr("&Cancel Fit"), runner_, &FitRunner::Cancel);
    cancel->setShortcut(QKeySequence::Cancel);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* manual = help->addAction(tr("&Manual"), this, &WorkbenchWindow::OpenManual);
    manual->setShortcut(QKeySequence::HelpContents);
    help->addAction(tr("&About Tavrel Workbench"), this, [this] {
        QMessageBox::about(this, tr("About Tavrel Workbench"),
                           tr("Fits the tortuosity factor of a series of specimens to their "
                              "measured diffusion profiles."));
    });
}

// On a first start the settings hold nothing, and the restore functions refuse an empty byte
// array, so the window keeps its default layout. The keys must stay the same as in SaveSettings.
void WorkbenchWindow::RestoreSettings()
{
    const QSettings settings;
    restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray());
    restoreState(settings.value(QStringLiteral("window/state")).toByteArray());
    splitter_->restoreState(settings.value(QStringLiteral("window/splitter")).toByteArray());
    ShowRecent();
}

void WorkbenchWindow::SaveSettings() const
{
    QSettings settings;
    settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("window/state"), saveState());
    settings.setValue(QStringLiteral("window/splitter"), splitter_->saveState());
}

// Cancels a running fit before the window goes, then stores the layout while the widgets still
// have it.
void WorkbenchWindow::closeEvent(QCloseEvent* event)
{
    runner_->Cancel();
    SaveSettings();
    event->accept();
}

// Takes any drag that carries URLs; which of them are local files is sorted out in dropEvent.
void WorkbenchWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void WorkbenchWindow::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            files << url.toLocalFile();
        }
    }
    // The drop counts as accepted only when something was opened, so a drop of web links alone, or
    // of files that all fail, is not.
    if (!files.isEmpty() && OpenFiles(files)) {
        event->acceptProposedAction();
    }
}

void WorkbenchWindow::OpenAtStart(const QStringList& files)
{
    if (!files.isEmpty()) {
        OpenFiles(files);
    }
}

// The Cancel button stays up from Refit until the latest fit is shown or cancelled. Asking for it
// too covers the moment when the runner has ended but its result has not reached ShowFitted.
bool WorkbenchWindow::Fitting() const
{
    return runner_->Running() || cancel_->isVisible();
}

// Adds a specimen to the end of the series under a name of its own. It neither selects it nor
// fits: the callers do that once, after the last one.
void WorkbenchWindow::AddSpecimen(Specimen specimen)
{
    if (lastUsed_) {
        // The conditions of the last specimen edited: a series is mostly alike.
        const std::string name = specimen.inputs.file;
        // Saved before the whole of the inputs is overwritten below. The table, the specimen's
        // length and the step's place belong to this source and are put back; the rest of the
        // measured form, like the other conditions, comes from the last edit.
        const MeasuredForm measured = specimen.inputs.measured;
        specimen.inputs = *lastUsed_;
        specimen.inputs.file = name;
        specimen.inputs.measured.table = measured.table;
        specimen.inputs.measured.specimenLength = measured.specimenLength;
        specimen.inputs.measured.stepAt = measured.stepAt;
    }
    specimen.inputs.file = UniqueName(series_, specimen.inputs.file);
    series_.specimens.push_back(std::move(specimen));
}

// Brings every widget of the left panel in line with series_ and chosen_, without starting a fit
// or redrawing the results. Call it after specimens have been added, removed or replaced.
void WorkbenchWindow::ShowSeries()
{
    const QSignalBlocker quiet(specimens_);
    specimens_->clear();
    for (const Specimen& specimen : series_.specimens) {
        specimens_->addItem(Text(specimen.inputs.file));
    }
    // Keeps the selection within the series: with chosen_ at 2 and two specimens left it becomes
    // 1, and 0 for an empty series.
    if (chosen_ >= series_.specimens.size()) {
        chosen_ = series_.specimens.empty() ? 0 : series_.specimens.size() - 1;
    }
    specimens_->setCurrentRow(series_.specimens.empty() ? -1 : static_cast<int>(chosen_));
    // ModelChanged reads all three widgets at once. Without the blockers, setting the check box
    // would call it while the combo boxes still show the old model, and that old model would be
    // written back into series_ before it was shown.
    const QSignalBlocker quietShare(share_);
    const QSignalBlocker quietModel(model_);
    const QSignalBlocker quietLaw(law_);
    share_->setChecked(series_.shareFactor);
    ChooseValue(*model_, series_.model.kind);
    ChooseValue(*law_, series_.model.law);
    if (!series_.specimens.empty()) {
        form_->Show(series_.specimens[chosen_].inputs);
    }
    form_->setEnabled(!series_.specimens.empty());
}

// Makes a specimen the chosen one, whether picked in the list, in the results or by SetExcluded,
// and shows its conditions and its fit. An index beyond the series is ignored.
void WorkbenchWindow::Choose(std::size_t specimen)
{
    if (specimen >= series_.specimens.size()) {
        return;
    }
    chosen_ = specimen;
    {
        // Setting the row would otherwise send currentRowChanged and call Choose a second time.
        const QSignalBlocker quiet(specimens_);
        specimens_->setCurrentRow(static_cast<int>(specimen));
    }
    form_->Show(series_.specimens[specimen].inputs);
    ShowChosen();
}

// Takes over an edit of the chosen specimen's conditions. With a fault in the form the message is
// shown and the series keeps its last good inputs, with no new fit; otherwise the inputs are
// stored and the series is fitted again.
void WorkbenchWindow::FormEdited()
{
    if (chosen_ >= series_.specimens.size()) {
        return;
    }
    const ConditionsForm::Read read = form_->ReadInto(series_.specimens[chosen_].inputs);
    if (!read.fault.isEmpty()) {
        results_->ShowMessage(tr("Specimen \"%1\": %2")
                                  .arg(Text(series_.specimens[chosen_].inputs.file), read.fault));
        statusBar()->showMessage(read.fault, 8000);
        return;
    }
    FitInputs inputs = read.inputs;
    if (inputs.file != series_.specimens[chosen_].inputs.file) {
        // The specimen's own old name must not count as taken. With "clay" as another specimen,
        // renaming "clay (2)" to "clay" gives "clay (2)" again; checked against the whole series
        // it would become "clay (3)".
        Series others = series_;
        others.specimens.erase(others.specimens.begin() + static_cast<std::ptrdiff_t>(chosen_));
        inputs.file = UniqueName(others, inputs.file);
        specimens_->item(static_cast<int>(chosen_))->setText(Text(inputs.file));
    }
    series_.specimens[chosen_].inputs = inputs;
    // The next specimen added starts from these conditions; see AddSpecimen.
    lastUsed_ = inputs;
    Refit();
}

// One slot for all three controls, so it reads each of them whichever was changed. The fallbacks
// apply when a box has no current choice.
void WorkbenchWindow::ModelChanged()
{
    series_.shareFactor = share_->isChecked();
    series_.model.kind = ChosenValue<ModelKind>(*model_).value_or(ModelKind::Continuous);
    series_.model.law = ChosenValue<TemperatureLaw>(*law_).value_or(TemperatureLaw::Viscosity);
    Refit();
}

// Starts a fit of the whole series in the background and returns at once. An empty series starts
// nothing.
void WorkbenchWindow::Refit()
{
    if (series_.specimens.empty()) {
        return;
    }
    // A range from 0 to 0 makes the bar show a busy state, since no specimen has been reported
    // yet.
    progress_->setRange(0, 0);
    progress_->setVisible(true);
    cancel_->setVisible(true);
    statusBar()->showMessage(tr("Fitting..."));
    // The number ties the answers to this request: ShowFitted and the Cancelled handler compare
    // with it, and so ignore a fit that a later edit has overtaken.
    latestFit_ = runner_->Start(series_);
}

void WorkbenchWindow::ShowFitted(const std::shared_ptr<FittedSeries>& fitted)
{
    // A fit that ended just as the series changed again: the newer one is on its way.
    if (fitted->request != latestFit_) {
        return;
    }
    progress_->setVisible(false);
    cancel_->setVisible(false);
    // Reports and inputs are replaced together and match by place. The inputs come from the series
    // the fit was given, not from series_, so that the exports state what was really fitted.
    reports_ = std::move(fitted->reports);
    fittedInputs_.clear();
    for (const Specimen& specimen : fitted->series.specimens) {
        fittedInputs_.push_back(FittedInputs(specimen, fitted->series.model));
    }
    std::size_t failed = 0;
    for (const cli::FileReport& report : reports_) {
        failed += report.Fitted() ? 0 : 1;
    }
    // Five reports with one failure read "4 fitted, 1 failed"; without failures the plural form of
    // the first text is chosen by the count.
    statusBar()->showMessage(
        failed == 0 ? tr("%n specimen(s) fitted", "", static_cast<int>(reports_.size()))
                    : tr("%1 fitted, %2 failed").arg(reports_.size() - failed).arg(failed));
    ShowChosen();
    emit FitShown();
}

// Shows the stored reports and draws the chosen specimen's plot; called both after a fit and after
// a change of selection. A specimen without a plot clears the old one, so that no other specimen's
// curve stays on display.
void WorkbenchWindow::ShowChosen()
{
    if (reports_.size() != series_.specimens.size()) {
        return; // a fit of the series as it now stands is on its way
    }
    results_->Show(reports_, fittedInputs_, chosen_);
    const cli::FileReport& report = reports_.at(chosen_);
    if (!report.plot) {
        plot_->Clear();
        return;
    }
    plot_->SetFit(*report.plot);
    plot_->SetExcluded(LeftOutValues(series_.specimens.at(chosen_), report));
    plot_->SetUncertainties(report.uncertainties);
}

void WorkbenchWindow::ShowSearch(std::size_t specimen, const SearchPicture& picture)
{
    // Each specimen's search is shown while the chosen one's, or a shared one, runs.
    if (specimen != chosen_ && !series_.shareFactor) {
        return;
    }
    plot_->ShowSearch(picture);
}

// The one place where a row is left out or brought back, called through the undo commands with the
// row's number in the table. Repeating a call changes nothing further: the row is removed first,
// then added at most once, and the list is sorted. From {3, 7}, leaving out 5 gives {3, 5, 7}, and
// bringing it back gives {3, 7}.
void WorkbenchWindow::SetExcluded(std::size_t specimen, std::size_t row, bool leaveOut)
{
    if (specimen >= series_.specimens.size()) {
        return;
    }
    MeasuredForm& measured = series_.specimens[specimen].inputs.measured;
    // Rows can only be excluded in a table's request, so a plain profile becomes a table at its
    // first exclusion. It stays one when the exclusion is undone.
    if (!measured.table) {
        measured.table = PlainFileAsTable();
    }
    auto& rows = measured.table->request.excludeRows;
    rows.erase(std::remove(rows.begin(), rows.end(), row), rows.end());
    if (leaveOut) {
        rows.push_back(row);
        std::sort(rows.begin(), rows.end());
    }
    // Undo may concern a specimen other than the chosen one; choosing it lets the user see what
    // changed.
    Choose(specimen);
    Refit();
}

// Turns a click on a plotted value into an undoable exclusion. `index` counts the values in the
// fit, while an exclusion needs the row in the table, and the report's rows translate: with rows
// {2, 3, 5}, index 2 means row 5.
void WorkbenchWindow::LeaveOutValue(std::size_t index)
{
    if (chosen_ >= series_.specimens.size() || chosen_ >= reports_.size()) {
        return;
    }
    std::vector<std::size_t> rows = reports_[chosen_].rows;
    if (rows.empty()) {
        // A plain file: its values are named by their rows once it is read as a table.
        Specimen asTable = series_.specimens[chosen_];
        asTable.inputs.measured.table = PlainFileAsTable();
        rows = TableRows(asTable).value_or(std::vector<std::size_t>{});
    }
    if (index >= rows.size()) {
        Complain(tr("This specimen's values cannot be left out one by one."));
        return;
    }
    auto toggle = [this](std::size_t specimen, std::size_t row, bool leaveOut) {
        SetExcluded(specimen, row, leaveOut);
    };
    // QUndoStack takes ownership of the command and runs its redo step on push, so nothing is
    // excluded directly here.
    undo_->push(new ExclusionCommand(toggle, chosen_, rows[index], true));
}

// The counterpart of LeaveOutValue. A left-out point has no index among the fitted values, so the
// plot gives its table row and no translation is needed.
void WorkbenchWindow::BringBackRow(std::size_t row)
{
    if (chosen_ >= series_.specimens.size()) {
        return;
    }
    auto toggle = [this](std::size_t specimen, std::size_t excluded, bool leaveOut) {
        SetExcluded(specimen, excluded, leaveOut);
    };
    undo_->push(new ExclusionCommand(toggle, chosen_, row, false));
}

// Removes the chosen specimen and fits the rest again. ShowSeries selects the one that moved into
// its place, or the new last one.
void WorkbenchWindow::RemoveChosen()
{
    if (chosen_ >= series_.specimens.size()) {
        return;
    }
    series_.specimens.erase(series_.specimens.begin() + static_cast<std::ptrdiff_t>(chosen_));
    // Undo steps name specimens by their place, which has now changed.
    undo_->clear();
    // The old reports no longer match the series by place: until the new fit ends, an export would
    // give the next specimen the removed one's plot.
    reports_.clear();
    ShowSeries();
    // Refit does nothing for an empty series, so the results panel is given a hint in place of the
    // old table.
    if (series_.specimens.empty()) {
        results_->ShowMessage(tr("Open measured profiles (File > Open, or drop them here), then "
                                 "fit."));
        return;
    }
    Refit();
}

// Tells the user of a failure in the status bar, by signal and in a message box. The signal goes
// out before the box, which blocks until it is closed; on the offscreen platform nobody could
// close it, so it is left out there.
void WorkbenchWindow::Complain(const QString& message)
{
    statusBar()->showMessage(message, 10000);
    emit Complained(message);
    if (QApplication::platformName() != QLatin1String("offscreen")) {
        QMessageBox::warning(this, windowTitle(), message);
    }
}

void WorkbenchWindow::RememberRecent(const QString& file)
{
    QSettings settings;
    QStringList recent = settings.value(QStringLiteral("recentFiles")).toStringList();
    // Removing the file before putting it in front moves a known one up instead of listing it
    // twice. With eight others stored, a new file makes nine and the oldest drops off.
    recent.removeAll(file);
    recent.prepend(file);
    while (recent.size() > kRecentFiles) {
        recent.removeLast();
    }
    settings.setValue(QStringLiteral("recentFiles"), recent);
    ShowRecent();
}

// Rebuilds the menu from the stored list, so it needs calling after each change of that list. An
// empty list disables the menu.
void WorkbenchWindow::ShowRecent()
{
    recent_->clear();
    const QStringList recent = QSettings().value(QStringLiteral("recentFiles")).toStringList();
    for (const QString& file : recent) {
        // The path is captured by value, as the action is used long after the loop variable is
        // gone.
        recent_->addAction(QFileInfo(file).fileName(), this, [this, file] { OpenFiles({file}); })
            ->setToolTip(file);
    }
    recent_->setEnabled(!recent.isEmpty());
}

} // namespace tavrel::workbench
