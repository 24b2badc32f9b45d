// What the PDF keeps of each file until the batch ends, one line of JSON per file in a
// scratch file, so that a batch of any length takes the same memory: its row of the
// specimens' table, and its section (texts and plot).
#pragma once

#include "plot_scene.h"
#include "report_content.h"
#include "scratch_file.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel::outputs_qt {

struct SpecimenSection {
    std::size_t number = 0;
    std::string file;
    cli::SpecimenTexts texts = {};
    std::optional<cli::PlotInput> plot = {};
};

// One line each, ending in a line break.
[[nodiscard]] std::string RowLine(const cli::SummaryRow& row);
[[nodiscard]] std::string SectionLine(const SpecimenSection& section);

[[nodiscard]] cli::SummaryRow RowOf(std::string_view line);
[[nodiscard]] SpecimenSection SectionOf(std::string_view line);

// Hands each line `scratch` holds to `take`, in order, without its line break.
void ForEachLine(ScratchFile& scratch, const std::function<void(std::string_view)>& take);

} // namespace tavrel::outputs_qt
