#include "table_benchmarks.h"

#include "bench_cases.h"
#include "fit_inputs.h"
#include "fit_run.h"
#include "measured_loading.h"
#include "memory_files.h"
#include "number_text.h"
#include "workbook_sheet.h"
#include "zip_parts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <vector>

namespace tavrel::bench {

namespace {

// The worst case's 49 values, each on a slice of the default length, given by its faces.
struct Slice {
    std::string from; // mm
    std::string to;   // mm
    std::string value;
};

std::vector<Slice> WorstCaseSlices()
{
    std::vector<Slice> slices;
    std::istringstream values(WorstCaseProfileText());
    const double lengthMm = kDefaultSliceLengthCm * 10.0;
    for (std::string value; std::getline(values, value);) {
        const auto at = static_cast<double>(slices.size());
        slices.push_back({ShortestText(at * lengthMm), ShortestText((at + 1) * lengthMm), value});
    }
    return slices;
}

std::string CsvOf(const std::vector<Slice>& slices)
{
    std::string text = "From (mm),To (mm),Cl (mass %)\r\n";
    for (const Slice& slice : slices) {
        text += slice.from + ',' + slice.to + ',' + slice.value + "\r\n";
    }
    return text;
}

// The same table as a spreadsheet saves it: a text header row, then numbers.
std::string WorkbookOf(const std::vector<Slice>& slices)
{
    const auto text = [](const char* column, const std::string& value) {
        return std::string("<c r=\"") + column + "1\" t=\"inlineStr\"><is><t>" + value +
               "</t></is></c>";
    };
    std::string rows = "<row r=\"1\">" + text("A", "From (mm)") + text("B", "To (mm)") +
                       text("C", "Cl (mass %)") + "</row>";
    for (std::size_t i = 0; i < slices.size(); ++i) {
        const std::string row = std::to_string(i + 2);
        rows += "<row r=\"" + row + "\">";
        for (const auto& [column, value] :
             {std::pair{"A", slices[i].from}, {"B", slices[i].to}, {"C", slices[i].value}}) {
            rows += "<c r=\"";
            rows += column;
            rows += row;
            rows += "\"><v>";
            rows += value;
            rows += "</v></c>";
        }
        rows += "</row>";
    }
    return tavrel::testing::ZipOf(
        tavrel::testing::WorkbookParts({{"Profile", tavrel::testing::SheetXml(rows)}}));
}

MeasuredForm TableForm()
{
    TableReading reading;
    reading.request.columns.value = "Cl (mass %)";
    reading.request.columns.from = "From (mm)";
    reading.request.columns.to = "To (mm)";
    reading.request.depthUnit = DepthUnit::Millimetre;
    MeasuredForm form;
    form.table = reading;
    return form;
}

struct Form {
    const char* name;
    std::string file;
    MeasuredForm measured;
};

FitSources SourcesFor(const Form& form, FileReader& files)
{
    FitSources sources = SourcesOf({.file = form.file, .measured = form.measured}, files);
    sources.workbooks = ReadWorkbookSheet;
    return sources;
}

// The range-for over the State starts and stops its timer, which cppcheck does not see.
// cppcheck-suppress constParameter
void TimeReading(benchmark::State& state, const Form& form, FileReader& files)
{
    const FitSources sources = SourcesFor(form, files);
    for (auto _ : state) {
        TFitRun run = StartRun(sources);
        LoadMeasured(run, sources, form.file, '.');
        benchmark::DoNotOptimize(run.CM);
    }
}

// cppcheck-suppress constParameter
void TimeFit(benchmark::State& state, const Form& form, FileReader& files)
{
    const FitSources sources = SourcesFor(form, files);
    for (auto _ : state) {
        TFitRun run = StartRun(sources);
        LoadMeasured(run, sources, form.file, '.');
        SetUpModel(run, sources);
        GoldenSectionSearch(run);
        benchmark::DoNotOptimize(run.X1);
    }
}

TFitRun Loaded(const Form& form, FileReader& files)
{
    const FitSources sources = SourcesFor(form, files);
    TFitRun run = StartRun(sources);
    LoadMeasured(run, sources, form.file, '.');
    return run;
}

// Timings of forms that read to different values would compare different fits.
bool SameValues(const std::vector<Form>& forms, FileReader& files)
{
    const TFitRun plain = Loaded(forms.front(), files);
    for (const Form& form : forms) {
        const TFitRun run = Loaded(form, files);
        if (run.N != plain.N ||
            !std::equal(run.CM.begin() + 1, run.CM.begin() + 1 + run.N / 2, plain.CM.begin() + 1)) {
            std::cerr << "tavrel-bench: the " << form.name
                      << " table does not read to the plain file's values\n";
            return false;
        }
    }
    return true;
}

} // namespace

bool RegisterTableBenchmarks()
{
    const std::vector<Slice> slices = WorstCaseSlices();
    // Built once; the benchmarks read them from memory for as long as the program runs.
    static MemoryFiles files({{"profile.txt", WorstCaseProfileText()},
                              {"profile.csv", CsvOf(slices)},
                              {"profile.xlsx", WorkbookOf(slices)}});
    const std::vector<Form> forms = {{"plain", "profile.txt", {}},
                                     {"csv", "profile.csv", TableForm()},
                                     {"xlsx", "profile.xlsx", TableForm()}};
    if (!SameValues(forms, files)) {
        return false;
    }
    for (const Form& form : forms) {
        benchmark::RegisterBenchmark(
            (std::string("Tables/read/") + form.name).c_str(),
            [form](benchmark::State& state) { TimeReading(state, form, files); })
            ->Unit(benchmark::kMicrosecond);
    }
    for (const Form& form : forms) {
        benchmark::RegisterBenchmark(
            (std::string("Tables/fit/") + form.name).c_str(),
            [form](benchmark::State& state) { TimeFit(state, form, files); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}

} // namespace tavrel::bench
