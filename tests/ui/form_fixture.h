// A main window for tests, owned as the program owns it: shown offscreen, with the 100 ms
// pause recorded instead of slept so that a whole fit takes no time, and the events of the
// run's pump still handled.
#pragma once

#include "Unit1.h"

#include <QApplication>

#include <chrono>
#include <vector>

namespace tavrel::testing {

class FormFixture {
public:
    FormFixture() : owner_(NumberFormat{}), form_(*ui::Form1)
    {
        Form().SetPause([this](std::chrono::milliseconds pause) { pauses.push_back(pause); });
        Form().ShowCentred();
        Form().activateWindow();
        QApplication::processEvents();
    }

    ui::TForm1& Form() { return form_; }

    std::vector<std::chrono::milliseconds> pauses;

private:
    ui::Form1Owner owner_; // publishes the window as Form1
    ui::TForm1& form_;
};

} // namespace tavrel::testing
