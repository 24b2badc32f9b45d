// The main window: every input of a fit run, the result, the live plot of the search and
// the manual button. Its controls come from the form Unit1.ui.
#pragma once

#include "ui_Unit1.h"

#include "bevel.h"
#include "file_name_edit.h"
#include "fit_run.h"
#include "float_spin_edit.h"
#include "handler_guard.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavrel::ui {

class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    using EventPump = std::function<void()>;
    using Pause = std::function<void(std::chrono::milliseconds)>;

    // `format` is the number text of the user's locale, read once at program start.
    explicit TForm1(const tavrel::NumberFormat& format, QWidget* parent = nullptr);

    // Runs one fit with the controls as its inputs, the live plot as its hook, edX as the
    // place of the result text and lblNotes as that of the notes on the fit.
    void Button1Click();
    // Opens the manual.
    void Button2Click();

    // The plot hook: draws the run's profiles into the plot area, lets the window handle
    // its pending events (the only point where a run gives way) and pauses 100 ms.
    void DrawGraph(const tavrel::TFitRun& run);

    // Shows the window with its client area centred on the virtual desktop.
    void ShowCentred();

    // Tests replace the pump and the pause; the defaults are the real ones.
    void SetEventPump(EventPump pump) { pump_ = std::move(pump); }
    void SetPause(Pause pause) { pause_ = std::move(pause); }
    HandlerGuard& Guard() { return guard_; }

protected:
    // A close request during a run is remembered; the window closes once the run is over.
    void closeEvent(QCloseEvent* event) override;

private:
    // Every handler goes through the guard; afterwards a close that waited for the last run
    // to end is carried out.
    void Handle(void (TForm1::*handler)());
    [[nodiscard]] QColor WindowColour() const;
    // The fit's notes in the label below the result, one per line; empty when none.
    void ShowNotes(const std::vector<std::string>& notes);

    tavrel::NumberFormat format_;
    HandlerGuard guard_;
    EventPump pump_;
    Pause pause_;
    int runDepth_ = 0; // runs in progress: a click during a run nests one
    bool closeRequested_ = false;
};

// The main window. The entry creates it through a Form1Owner and works with it through this
// pointer; it is null whenever no owner lives.
extern TForm1* Form1;

// Owns the one main window for as long as it lives and publishes it as Form1 meanwhile.
class Form1Owner {
public:
    explicit Form1Owner(const tavrel::NumberFormat& format);
    ~Form1Owner();
    Form1Owner(const Form1Owner&) = delete;
    Form1Owner& operator=(const Form1Owner&) = delete;

private:
    std::unique_ptr<TForm1> form_;
};

} // namespace tavrel::ui
