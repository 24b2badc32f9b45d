// The one place where the window's handlers run: an error that escapes a handler ends that
// handler (its clean-up runs as the error leaves it) and is shown in the error dialog,
// where the user goes on with the window idle or ends the program at once.
#pragma once

#include "error_dialog.h"

#include <functional>
#include <string>

namespace tavrel::ui {

class HandlerGuard {
public:
    using Dialog = std::function<ErrorChoice(const QString& message)>;
    using EndProgram = std::function<void()>;

    // Defaults: the real dialog, and an immediate exit with code 0.
    HandlerGuard();
    HandlerGuard(Dialog dialog, EndProgram endProgram);

    // Runs `handler`; nothing escapes.
    void Run(const std::function<void()>& handler) noexcept;

    // Once the program is to end, errors are no longer shown.
    void RequestTermination() { terminationRequested_ = true; }

private:
    void Report(const std::string& message) noexcept;

    Dialog dialog_;
    EndProgram endProgram_;
    bool terminationRequested_ = false;
    bool dialogShowing_ = false;
};

// Ends the program now with exit code 0, inside a fit run or not, after flushing the
// standard streams: nothing else is saved, closed or asked.
[[noreturn]] void EndProgramNow();

} // namespace tavrel::ui
