#include "excluded_points.h"

#include "measured_loading.h"
#include "table_profile.h"
#include "workbook_sheet.h"

#include <algorithm>
#include <exception>

namespace tavrel::workbench {

namespace {

// The specimen's table read as a run reads it, and its profile with nothing left out.
std::optional<TableProfile> WholeProfile(const Specimen& specimen)
{
    if (!specimen.inputs.measured.table) {
        return std::nullopt;
    }
    TableReading reading = *specimen.inputs.measured.table;
    reading.request.excludeRows.clear();
    const std::string& bytes = specimen.source.bytes;
    const std::string& name = specimen.inputs.file;
    try {
        const TableBytesRead read = ReadTableBytes(bytes, reading, ReadWorkbookSheet, name);
        reading.request.decimalComma = read.decimalComma;
        return ProfileFromTable(read.table, reading.request, name);
    } catch (const std::exception&) {
        // The fit itself says what is wrong with the table.
        return std::nullopt;
    }
}

// Where each of the table's values would be drawn before the plot's own placing: a slice's
// midpoint in centimetres, or its place among equal slices.
double NaturalPosition(const TableProfile& profile, std::size_t value)
{
    if (!profile.slices.empty()) {
        const SliceSpan& span = profile.slices.at(value);
        return (span.from + span.to) / 2;
    }
    return static_cast<double>(profile.place.at(value)) + 0.5;
}

} // namespace

TableReading PlainFileAsTable()
{
    TableReading reading;
    reading.request.header = false;
    reading.request.columns.value = "1";
    return reading;
}

std::optional<std::vector<std::size_t>> TableRows(const Specimen& specimen)
{
    const std::optional<TableProfile> profile = WholeProfile(specimen);
    if (!profile) {
        return std::nullopt;
    }
    std::vector<std::size_t> rows;
    const auto& excluded = specimen.inputs.measured.table->request.excludeRows;
    for (const std::size_t row : profile->rows) {
        if (std::find(excluded.begin(), excluded.end(), row) == excluded.end()) {
            rows.push_back(row);
        }
    }
    return rows;
}

std::vector<ExcludedPoint> LeftOutValues(const Specimen& specimen, const cli::FileReport& report)
{
    const std::optional<TableProfile> profile = WholeProfile(specimen);
    if (!profile || !report.plot || report.rows.empty()) {
        return {};
    }
    const cli::PlotInput& plot = *report.plot;
    // The plot's position of each fitted value, by its row; a straight line through them
    // carries the table's own positions onto the plot's axis.
    double sumX = 0;
    double sumY = 0;
    double sumXX = 0;
    double sumXY = 0;
    double count = 0;
    for (std::size_t k = 0; k < report.rows.size(); ++k) {
        const auto at = std::find(profile->rows.begin(), profile->rows.end(), report.rows[k]);
        if (at == profile->rows.end()) {
            continue;
        }
        const double natural =
            NaturalPosition(*profile, static_cast<std::size_t>(at - profile->rows.begin()));
        const double drawn =
            k < plot.measuredAt.size() ? plot.measuredAt[k] : static_cast<double>(k) + 0.5;
        sumX += natural;
        sumY += drawn;
        sumXX += natural * natural;
        sumXY += natural * drawn;
        count += 1;
    }
    const double spread = count * sumXX - sumX * sumX;
    const double slope = (count >= 2 && spread > 0) ? (count * sumXY - sumX * sumY) / spread : 1.0;
    const double offset = count > 0 ? (sumY - slope * sumX) / count : 0.0;

    std::vector<ExcludedPoint> leftOut;
    for (const std::size_t row : specimen.inputs.measured.table->request.excludeRows) {
        const auto at = std::find(profile->rows.begin(), profile->rows.end(), row);
        if (at == profile->rows.end()) {
            continue; // a row the table itself leaves out (a remark), or no value at all
        }
        const auto value = static_cast<std::size_t>(at - profile->rows.begin());
        leftOut.push_back({.position = offset + slope * NaturalPosition(*profile, value),
                           .value = profile->values.at(value),
                           .row = row});
    }
    return leftOut;
}

} // namespace tavrel::workbench
