// tavrel-workbench-bench: what the workbench's user waits for after a click on a measured
// point: the specimen refitted without it and its plot drawn again; and, in the files beside
// this one, the same on 49 values and the opening of a long table. Offscreen, so that it runs
// without a display.
#include "fit_plot_widget.h"
#include "lab_mortar.h"
#include "refit_and_repaint.h"
#include "series_fit.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace tavrel::bench {

namespace {

using namespace tavrel::workbench;

// Specimen A of the lab series with one more slice left out, as a click leaves it: the
// third slice (line 5 of its table).
Series MortarAWithoutOneSlice()
{
    Series series;
    series.specimens = {testing::MortarA(TAVREL_LAB_EXAMPLES)};
    series.specimens[0].inputs.measured.table->request.excludeRows = {5};
    series.model.kind = ModelKind::Continuous;
    return series;
}

} // namespace

void RefitAndRepaint(benchmark::State& state, const Series& series)
{
    FitPlotWidget widget;
    widget.resize(900, 700);
    QImage frame(widget.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const std::vector<cli::FileReport> reports = FitSeries(series);
        if (!reports.at(0).plot) {
            state.SkipWithError("the fit failed");
            return;
        }
        widget.SetFit(*reports[0].plot);
        widget.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}

namespace {

void RefitAndRepaintMortarA(benchmark::State& state)
{
    RefitAndRepaint(state, MortarAWithoutOneSlice());
}

// The repaint alone: how much of the wait is the plot's. (The range-for over the State
// starts and stops its timer, which cppcheck does not see.)
// cppcheck-suppress constParameterCallback
void Repaint(benchmark::State& state)
{
    const std::vector<cli::FileReport> reports = FitSeries(MortarAWithoutOneSlice());
    FitPlotWidget widget;
    widget.resize(900, 700);
    QImage frame(widget.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        widget.SetFit(reports.at(0).plot.value());
        widget.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}

} // namespace

BENCHMARK(RefitAndRepaintMortarA)
    ->Name("Workbench/RefitAndRepaint/mortar-A")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Repaint)->Name("Workbench/Repaint/mortar-A")->Unit(benchmark::kMillisecond);

} // namespace tavrel::bench

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
