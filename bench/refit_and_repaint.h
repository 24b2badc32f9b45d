// From the click to a plot drawn again: the refit, the plot handed to the widget and the
// widget painted into a picture of its size, as the window's next frame would be.
#pragma once

#include "series.h"

#include <benchmark/benchmark.h>

namespace tavrel::bench {

void RefitAndRepaint(benchmark::State& state, const workbench::Series& series);

} // namespace tavrel::bench
