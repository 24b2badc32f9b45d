// A main window for tests: shown offscreen, with the 100 ms pause recorded instead of slept
// so that a whole fit takes no time, and the events of the run's pump still handled.
#pragma once

#include "Unit1.h"

#include <QApplication>

#include <chrono>
#include <memory>
#include <vector>

namespace tavrel::testing {

class FormFixture {
public:
    FormFixture() : form_(std::make_unique<TForm1>(NumberFormat{}))
    {
        Form1 = form_.get();
        form_->SetPause([this](std::chrono::milliseconds pause) { pauses.push_back(pause); });
        form_->ShowCentred();
        form_->activateWindow();
        QApplication::processEvents();
    }
    FormFixture(const FormFixture&) = delete;
    FormFixture& operator=(const FormFixture&) = delete;
    ~FormFixture() { Form1 = nullptr; }

    TForm1& form() { return *form_; }

    std::vector<std::chrono::milliseconds> pauses;

private:
    std::unique_ptr<TForm1> form_;
};

} // namespace tavrel::testing
