// The workbench's main window: the series of specimens beside the plot of the one chosen and
// its results, with menus to open, fit, save and export.
#pragma once

#include "file_report.h"
#include "series.h"

#include <QMainWindow>
#include <QStringList>

#include <vector>

namespace tavrel::workbench {

class WorkbenchWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit WorkbenchWindow(QWidget* parent = nullptr);

    // Opens what the command line names: one project, or measured files as one series.
    void OpenAtStart(const QStringList& files);

    [[nodiscard]] const Series& CurrentSeries() const { return series_; }
    [[nodiscard]] const std::vector<cli::FileReport>& Reports() const { return reports_; }

private:
    Series series_;
    std::vector<cli::FileReport> reports_;
};

} // namespace tavrel::workbench
