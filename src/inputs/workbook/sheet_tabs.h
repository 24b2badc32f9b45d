// A workbook's sheets as its tabs show them, left to right, and which one a reading takes: the
// one named, hidden or not, or else the leftmost tab the user can see.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavrel {

struct SheetTab {
    std::string name;
    bool hidden = false; // hidden from the tabs (Excel's "hidden" and "very hidden" alike)
};

// The position in `tabs` of the sheet named `sheet` (exactly), or of the first visible one.
// Throws FitError, beginning with `fileName` quoted, when no sheet has that name or, none
// named, every sheet is hidden.
[[nodiscard]] std::size_t ChosenSheet(const std::vector<SheetTab>& tabs,
                                      const std::optional<std::string>& sheet,
                                      const std::string& fileName);

} // namespace tavrel
