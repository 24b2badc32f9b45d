#include "handler_guard.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

namespace tavrel::ui {

HandlerGuard::HandlerGuard() : HandlerGuard(ShowErrorDialog, EndProgramNow) {}

HandlerGuard::HandlerGuard(Dialog dialog, EndProgram endProgram)
    : dialog_(std::move(dialog)), endProgram_(std::move(endProgram))
{
}

void HandlerGuard::Run(const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (const std::exception& error) {
        Report(error.what());
    } catch (...) {
        Report("Unknown error");
    }
}

void HandlerGuard::Report(const std::string& message) noexcept
{
    if (terminationRequested_) {
        return;
    }
    // An error while the dialog is up (from a handler its event loop ran) breaks the circle.
    if (dialogShowing_) {
        endProgram_();
        return;
    }
    dialogShowing_ = true;
    ErrorChoice choice = ErrorChoice::EndProgram;
    try {
        choice = dialog_(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    } catch (...) {
        choice = ErrorChoice::EndProgram;
    }
    dialogShowing_ = false;
    if (choice == ErrorChoice::EndProgram) {
        endProgram_();
    }
}

void EndProgramNow()
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace tavrel::ui
