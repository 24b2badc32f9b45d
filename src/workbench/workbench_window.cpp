#include "workbench_window.h"

namespace tavrel::workbench {

WorkbenchWindow::WorkbenchWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(tr("Tavrel Workbench"));
}

void WorkbenchWindow::OpenAtStart(const QStringList& files)
{
    static_cast<void>(files);
}

} // namespace tavrel::workbench
