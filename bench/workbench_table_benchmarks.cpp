// Opening a long table in the workbench: what the mapping dialog does before it can be shown
// (the table read, its columns guessed, the preview filled, the guess checked by the engine),
// on the longest table the engine reads: 10,000 rows, a header and 9,999 slices.
#include "column_guess.h"
#include "column_mapping_dialog.h"
#include "table_layout.h"
#include "text_table.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

namespace tavrel::bench {

namespace {

using namespace tavrel::workbench;

void AppendNumber(std::string& text, double value)
{
    std::array<char, 32> buffer{};
    text.append(buffer.data(), std::to_chars(buffer.data(), buffer.end(), value).ptr);
}

// depth,from,to,value: 0.1 mm slices, values falling along an error function.
std::string LongTable()
{
    std::string text = "depth,from,to,value\n";
    for (std::size_t row = 1; row < kMaxTableRows; ++row) {
        const double from = 0.1 * static_cast<double>(row - 1);
        const double to = from + 0.1;
        for (const double cell : {(from + to) / 2, from, to}) {
            AppendNumber(text, cell);
            text += ',';
        }
        AppendNumber(text, std::erfc((from + to) / 2 / 200));
        text += '\n';
    }
    return text;
}

// The dialog's first guess without the dialog: the layout read and its columns guessed.
void LayoutAndGuess(benchmark::State& state)
{
    const std::string bytes = LongTable();
    for (auto _ : state) {
        const TableLayout layout = ReadTableLayout(bytes, "long.csv");
        const TableReading guessed = GuessedReading(layout);
        if (layout.columns != 4 || !guessed.request.columns.value) {
            state.SkipWithError("the table was not read as four columns with values");
            return;
        }
        benchmark::DoNotOptimize(guessed);
    }
}

// The dialog built with the bytes, offscreen, until it could be shown.
void MappingDialog(benchmark::State& state)
{
    const std::string bytes = LongTable();
    for (auto _ : state) {
        const ColumnMappingDialog dialog(bytes, "long.csv");
        if (dialog.OpenedLayoutKey().empty()) {
            state.SkipWithError("the table could not be read");
            return;
        }
        benchmark::DoNotOptimize(dialog.Refusal());
    }
}

} // namespace

BENCHMARK(LayoutAndGuess)
    ->Name("Workbench/OpenTable/layout-and-guess/10000-rows")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(MappingDialog)
    ->Name("Workbench/OpenTable/mapping-dialog/10000-rows")
    ->Unit(benchmark::kMillisecond);

} // namespace tavrel::bench
