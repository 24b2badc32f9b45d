// The solute box's entries carry their solutes: a fit gets the solute an entry names,
// whatever the entry's place in the list, and nothing where no entry naming one is selected.
#include "solute_box.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tavrel::testing {
namespace {

using tavrel::ui::AttachSolutes;
using tavrel::ui::SelectedSolute;

struct ListCase {
    const char* what;
    QStringList entries;
    std::vector<std::optional<Solute>> solutes; // of each entry when selected
};

TEST(SoluteBox, AnEntryHandsOutTheSoluteItNamesWhereverItStands)
{
    const std::vector<ListCase> cases{
        {"the form's order", {"NaCl", "CaCl2"}, {Solute::NaCl, Solute::CaCl2}},
        {"reversed", {"CaCl2", "NaCl"}, {Solute::CaCl2, Solute::NaCl}},
        {"an entry naming no solute first",
         {"KCl", "NaCl", "CaCl2"},
         {std::nullopt, Solute::NaCl, Solute::CaCl2}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        QComboBox box;
        box.addItems(c.entries);
        AttachSolutes(box);
        for (int i = 0; i < box.count(); ++i) {
            box.setCurrentIndex(i);
            EXPECT_EQ(SelectedSolute(box), c.solutes.at(static_cast<std::size_t>(i))) << i;
        }
        box.setCurrentIndex(-1);
        EXPECT_EQ(SelectedSolute(box), std::nullopt) << "no entry selected";
    }
}

} // namespace
} // namespace tavrel::testing
