// A ruled table set down the pages: each row whole on one page, its cells' text wrapped to
// their columns, and the heading row, when there is one, at the top of every page the table
// covers.
#pragma once

#include "page_flow.h"
#include "text_block.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavrel::outputs_qt {

struct TableStyle {
    std::vector<double> widths = {};        // each column's share of the text width
    std::vector<std::string> headings = {}; // none: no heading row
    double points = 8.0;
    bool firstColumnMonospace = false;
    std::vector<bool> rightAligned = {}; // by column; none: all set left
};

struct TableRow {
    std::vector<std::string> cells = {};
    std::string underLine = {}; // a small monospace line across the row, under its cells
    std::optional<std::size_t> errorCell = {}; // drawn in red
};

class ReportTable {
public:
    ReportTable(PageFlow& flow, TableStyle style);

    // The height `row` takes, for keeping it with what comes before it.
    [[nodiscard]] double HeightOf(const TableRow& row) const;

    void Add(const TableRow& row);

private:
    struct SetRow {
        std::vector<TextBlock> cells;
        std::optional<TextBlock> under;
        double cellsHeight = 0.0;
        double height = 0.0;
    };
    [[nodiscard]] SetRow Set(const TableRow& row, bool heading) const;
    void Draw(const SetRow& row, double top, bool heading) const;

    PageFlow& flow_;
    TableStyle style_;
    double padding_;
    int headingPage_ = 0;
};

} // namespace tavrel::outputs_qt
