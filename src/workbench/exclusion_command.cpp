#include "exclusion_command.h"

#include <QCoreApplication>

#include <utility>

namespace tavrel::workbench {

ExclusionCommand::ExclusionCommand(Toggle toggle, std::size_t specimen, std::size_t row,
                                   bool leaveOut)
    : toggle_(std::move(toggle)), specimen_(specimen), row_(row), leaveOut_(leaveOut)
{
    setText(leaveOut ? QCoreApplication::translate("tavrel::workbench::ExclusionCommand",
                                                   "leave out row %1")
                           .arg(row)
                     : QCoreApplication::translate("tavrel::workbench::ExclusionCommand",
                                                   "bring back row %1")
                           .arg(row));
}

void ExclusionCommand::redo()
{
    toggle_(specimen_, row_, leaveOut_);
}

void ExclusionCommand::undo()
{
    toggle_(specimen_, row_, !leaveOut_);
}

} // namespace tavrel::workbench
