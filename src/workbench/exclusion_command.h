// Leaving a measured value out of a specimen's fit, or bringing it back, as a step the user
// can undo (Ctrl+Z) and redo.
#pragma once

#include <QUndoCommand>

#include <cstddef>
#include <functional>

namespace tavrel::workbench {

class ExclusionCommand : public QUndoCommand {
public:
    // `toggle(specimen, row, leaveOut)` changes the series and refits.
    using Toggle = std::function<void(std::size_t specimen, std::size_t row, bool leaveOut)>;

    ExclusionCommand(Toggle toggle, std::size_t specimen, std::size_t row, bool leaveOut);

    void redo() override;
    void undo() override;

private:
    Toggle toggle_;
    std::size_t specimen_;
    std::size_t row_;
    bool leaveOut_;
};

} // namespace tavrel::workbench
