// Specimen A of the lab series (examples/lab), as its README fits it: the chloride profile
// read from its table, 48 h at 20 °C, the cracked slice left out by its remark.
#pragma once

#include "file_bytes.h"
#include "series.h"

#include <filesystem>

namespace tavrel::testing {

// The table's line of the cracked slice, the one its remark leaves out.
inline constexpr std::size_t kMortarACrackedRow = 10;

[[nodiscard]] inline workbench::Specimen MortarA(const std::filesystem::path& lab)
{
    workbench::Specimen specimen;
    specimen.source.origin = (lab / "mortar-A.csv").string();
    specimen.source.bytes = ReadBytes(lab / "mortar-A.csv");
    specimen.inputs.file = "mortar-A.csv";
    specimen.inputs.hours = 48;
    specimen.inputs.temperature = 20;
    TableReading table;
    table.request.columns.value = "Cl (mass %)";
    table.request.columns.from = "From (mm)";
    table.request.columns.to = "To (mm)";
    table.request.columns.exclude = "Remark";
    specimen.inputs.measured.table = table;
    specimen.inputs.measured.levels = ConcentrationLevels{.high = 3.2, .low = 0.05};
    return specimen;
}

} // namespace tavrel::testing
