// The refit after a click on one of 49 measured values, the most a profile holds, with the
// continuous model: through the series' fit and the plot widget alone, and through the whole
// window, from LeaveOutValue to the fit shown and its plot drawn again.
#include "exact_profile.h"
#include "excluded_points.h"
#include "fit_plot_widget.h"
#include "refit_and_repaint.h"
#include "scratch_dir.h"
#include "series_fit.h"
#include "workbench_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QSettings>
#include <QTimer>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace tavrel::bench {

namespace {

using namespace tavrel::workbench;

constexpr int kSlices = kMaxMeasuredValues;
constexpr double kTrueFactor = 0.5;
// The value the click leaves out: one in the middle of the front, where the profile bends.
constexpr std::size_t kClickedValue = 24;

FitInputs ThickSpecimenInputs()
{
    FitInputs inputs;
    inputs.file = "exact-49.txt";
    inputs.hours = 1000;
    inputs.temperature = 25;
    inputs.model.kind = ModelKind::Continuous;
    inputs.model.temperatureLaw = TemperatureLaw::Viscosity;
    return inputs;
}

// 49 slice averages of the exact model at a known factor, one per line, as a plain file.
std::string ExactProfileText()
{
    return testing::FullPrecisionLines(
        testing::ExactSlices(kSlices, ThickSpecimenInputs(), kTrueFactor));
}

// The specimen as the window holds it after the click: the plain file read as a one-column
// table with the clicked value's row left out (rows count from 1).
Series ThickSpecimenWithoutOneValue()
{
    Specimen specimen;
    specimen.source.bytes = ExactProfileText();
    specimen.inputs = ThickSpecimenInputs();
    TableReading table = PlainFileAsTable();
    table.request.excludeRows = {kClickedValue + 1};
    specimen.inputs.measured.table = table;
    Series series;
    series.specimens = {specimen};
    series.model.kind = ModelKind::Continuous;
    return series;
}

void RefitAndRepaint49(benchmark::State& state)
{
    RefitAndRepaint(state, ThickSpecimenWithoutOneValue());
}

// Runs the event loop until the window shows the fit that `start` sets off; false when none
// comes within ten seconds.
template <typename Start> bool FitShownAfter(WorkbenchWindow& window, Start start)
{
    QEventLoop loop;
    bool shown = false;
    const QMetaObject::Connection connection =
        QObject::connect(&window, &WorkbenchWindow::FitShown, &loop, [&] {
            shown = true;
            loop.quit();
        });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    start();
    if (!shown) {
        loop.exec();
    }
    QObject::disconnect(connection);
    return shown;
}

// The click through the window: the exclusion pushed on the undo stack, the fit on the
// runner's thread, the results shown and the plot drawn. Undone, untimed, between clicks.
// Wall-clock time, since the fit runs on another thread.
void WindowLeaveOutAndRepaint49(benchmark::State& state)
{
    const testing::ScratchDir scratch(testing::ScratchDir::Cwd::Stay);
    // Settings of the benchmark's own, never the user's.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString((scratch.Path() / "settings").string()));
    QCoreApplication::setOrganizationName(QStringLiteral("TavrelBench"));
    const std::string file = scratch.Write("exact-49.txt", ExactProfileText());

    WorkbenchWindow window;
    window.SetReadingChooser([](const SourceData&, const std::string&, const DelimitedTextFormat&) {
        return SourceReading{};
    });
    window.resize(1200, 800);
    window.show();
    if (!FitShownAfter(window, [&] { window.OpenFiles({QString::fromStdString(file)}); }) ||
        window.Reports().size() != 1 || !window.Reports().front().Fitted()) {
        state.SkipWithError("the profile did not fit");
        return;
    }
    QImage frame(window.Plot()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (!FitShownAfter(window, [&] { window.LeaveOutValue(kClickedValue); })) {
            state.SkipWithError("no fit after the click");
            return;
        }
        window.Plot()->render(&frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        const bool back = FitShownAfter(window, [&] { window.UndoStack()->undo(); });
        state.ResumeTiming();
        if (!back) {
            state.SkipWithError("no fit after the undo");
            return;
        }
    }
}

} // namespace

BENCHMARK(RefitAndRepaint49)
    ->Name("Workbench/RefitAndRepaint/exact-49")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WindowLeaveOutAndRepaint49)
    ->Name("Workbench/WindowLeaveOut/exact-49")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace tavrel::bench
