// The workbench's main window: the series of specimens beside the plot of the one chosen and
// its results, with menus to open, fit, save and export. Every fit goes through the runner
// (a thread of its own) and the batch's own entry; the window only edits the series.
#pragma once

#include "csv_style.h"
#include "file_report.h"
#include "fit_runner.h"
#include "run_report.h"
#include "series.h"
#include "source_reading.h"

#include <QMainWindow>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;
class QUndoStack;

namespace tavrel::workbench {

class FitPlotWidget;
class ResultsPanel;
class ConditionsForm;

class WorkbenchWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit WorkbenchWindow(QWidget* parent = nullptr);
    ~WorkbenchWindow() override;

    // Opens what the command line names: one project, or measured files as one series.
    void OpenAtStart(const QStringList& files);
    // Adds measured files to the series, or opens a project; false when nothing opened.
    bool OpenFiles(const QStringList& files);
    // Adds a table copied from a spreadsheet as a specimen.
    bool AddPastedTable(const QString& text);

    [[nodiscard]] const Series& CurrentSeries() const { return series_; }
    [[nodiscard]] const std::vector<cli::FileReport>& Reports() const { return reports_; }
    [[nodiscard]] std::size_t Chosen() const { return chosen_; }
    [[nodiscard]] bool Fitting() const;

    // Leaves the value at `index` among the chosen specimen's fitted values out, undoably.
    void LeaveOutValue(std::size_t index);
    // Brings the chosen specimen's left-out `row` back, undoably.
    void BringBackRow(std::size_t row);

    // The exports without their dialogs: false, with the message shown, when one fails.
    bool ExportReportTo(const QString& file);
    bool ExportSummaryTo(const QString& file, cli::CsvStyle style = cli::CsvStyle::Comma);
    bool ExportPlotTo(const QString& file);
    // Saves the project under `file`: false, with the message shown, when it cannot.
    bool SaveProjectTo(const QString& file);
    // Opens a project in place of the series: false, with the message shown, when it cannot.
    bool OpenProject(const QString& file);

    // How a source opened or pasted is to be read: by default the mapping dialog, over the
    // layouts remembered in the user's settings; tests and scripts put their own answer here.
    using ReadingChooser = std::function<SourceReading(
        const SourceData& source, const std::string& name, const DelimitedTextFormat& declared)>;
    void SetReadingChooser(ReadingChooser chooser) { chooseReading_ = std::move(chooser); }

    [[nodiscard]] QUndoStack* UndoStack() const { return undo_; }
    [[nodiscard]] ConditionsForm* Form() const { return form_; }
    [[nodiscard]] ResultsPanel* Results() const { return results_; }
    [[nodiscard]] FitPlotWidget* Plot() const { return plot_; }

signals:
    // A fit of the series ended and its results are shown.
    void FitShown();
    // A message the user must read was shown (also to tests, which cannot click it away).
    void Complained(const QString& message);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    QWidget* BuildSeriesPanel();
    void RestoreSettings();
    void SaveSettings() const;

    void AddSpecimen(Specimen specimen);
    void ShowSeries();
    void Choose(std::size_t specimen);
    void FormEdited();
    void ModelChanged();
    void Refit();
    void ShowFitted(const std::shared_ptr<FittedSeries>& fitted);
    void ShowChosen();
    void ShowSearch(std::size_t specimen, const SearchPicture& picture);
    void SetExcluded(std::size_t specimen, std::size_t row, bool leaveOut);
    void RemoveChosen();

    void OpenDialog();
    void PasteTable();
    void SaveProject(bool askName);
    void ExportReport();
    void ExportSummary();
    void ExportPlot();
    void OpenManual();
    // Asks how a measured file is to be read (a table's columns); false when the user gives up.
    bool ChooseReading(Specimen& specimen, const DelimitedTextFormat& declared = {});
    [[nodiscard]] cli::RecordExtras Extras() const;
    void WriteDocument(cli::RunReport& document) const;
    void RememberRecent(const QString& file);
    void ShowRecent();
    void Complain(const QString& message);

    Series series_;
    std::vector<cli::FileReport> reports_;
    std::vector<FitInputs> fittedInputs_; // what each report was fitted with
    std::size_t chosen_ = 0;
    std::uint64_t latestFit_ = 0; // the runner's number of the fit of the series as it stands
    QString projectFile_;
    std::optional<FitInputs> lastUsed_; // defaults for the next specimen

    ReadingChooser chooseReading_;
    FitRunner* runner_;
    QUndoStack* undo_;
    QListWidget* specimens_ = nullptr;
    ConditionsForm* form_ = nullptr;
    QCheckBox* share_ = nullptr;
    QComboBox* model_ = nullptr;
    QComboBox* law_ = nullptr;
    FitPlotWidget* plot_ = nullptr;
    ResultsPanel* results_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QMenu* recent_ = nullptr;
};

} // namespace tavrel::workbench
