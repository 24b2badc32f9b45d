// The results beside the plot: the chosen specimen's numbers and notes in plain words, and a
// table of every specimen that copies straight into a spreadsheet. The texts are those of the
// reports (report_content.h), so the window and a report never word a result differently.
#pragma once

#include "file_report.h"
#include "fit_inputs.h"

#include <QString>
#include <QWidget>

#include <cstddef>
#include <vector>

class QTableWidget;
class QTextBrowser;

namespace tavrel::workbench {

class ResultsPanel : public QWidget {
    Q_OBJECT

public:
    explicit ResultsPanel(QWidget* parent = nullptr);

    // Every specimen's report with the inputs it was fitted with, and the one chosen.
    void Show(const std::vector<cli::FileReport>& reports, const std::vector<FitInputs>& inputs,
              std::size_t chosen);
    // Nothing fitted yet, or a fault of the inputs to show instead of results.
    void ShowMessage(const QString& message);

    // The table as tab-separated lines, a header first: what a spreadsheet pastes into cells.
    [[nodiscard]] QString TableText() const;
    void CopyTable() const;

    [[nodiscard]] QTableWidget* Table() const { return table_; }
    [[nodiscard]] QString ChosenText() const;

signals:
    // A row of the table was chosen by the user.
    void SpecimenChosen(std::size_t specimen);

private:
    QTextBrowser* chosen_;
    QTableWidget* table_;
};

// The chosen specimen's results as an HTML fragment, every text escaped.
[[nodiscard]] QString ResultHtml(const cli::FileReport& report, const FitInputs& inputs);

} // namespace tavrel::workbench
