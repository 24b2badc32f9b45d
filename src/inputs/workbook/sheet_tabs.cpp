/*
 * Picks the sheet to read from a workbook's tabs and words the error when none fits. A given name
 * is matched exactly against hidden and visible tabs alike; without a name the first visible tab
 * is taken. The result is a position in the list passed in, so a caller can use it on a list of
 * its own in the same order.
 */
#include "sheet_tabs.h"

#include "run_error.h"

#include <algorithm>

namespace tavrel {
namespace {

// The quoted names of the tabs that are (or are not) hidden, comma-separated.
std::string NamesOf(const std::vector<SheetTab>& tabs, bool hidden)
{
    std::string names;
    for (const SheetTab& tab : tabs) {
        if (tab.hidden == hidden) {
            names += (names.empty() ? "" : ", ") + Quoted(tab.name);
        }
    }
    return names;
}

} // namespace

std::size_t ChosenSheet(const std::vector<SheetTab>& tabs, const std::optional<std::string>& sheet,
                        const std::string& fileName)
{
    const std::string visible = NamesOf(tabs, false);
    const std::string hidden = NamesOf(tabs, true);
    if (!sheet) {
        const auto first =
            std::find_if(tabs.begin(), tabs.end(), [](const SheetTab& tab) { return !tab.hidden; });
        if (first != tabs.end()) {
            return static_cast<std::size_t>(first - tabs.begin());
        }
        throw FitError(Quoted(fileName) + " has hidden sheets only (" + hidden +
                       "): name the one to read with --sheet");
    }
    const auto found = std::find_if(tabs.begin(), tabs.end(),
                                    [&](const SheetTab& tab) { return tab.name == *sheet; });
    if (found != tabs.end()) {
        return static_cast<std::size_t>(found - tabs.begin());
    }
    // The error lists what the user can choose from: with A visible and B hidden it ends "its
    // sheets are A, and hidden B", each name quoted. When the sheets are all hidden, the first
    // wording already names them, so nothing is appended.
    std::string listed =
        visible.empty() ? "its sheets are all hidden: " + hidden : "its sheets are " + visible;
    if (!visible.empty() && !hidden.empty()) {
        listed += ", and hidden " + hidden;
    }
    throw FitError(Quoted(fileName) + " has no sheet " + Quoted(*sheet) + ": " + listed);
}

} // namespace tavrel
