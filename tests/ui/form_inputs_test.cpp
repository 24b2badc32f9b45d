// The window's inputs against the engine's: the form keeps its own numbers and entries, as a
// Designer file does, and these checks tie them to the engine's limits, defaults and
// solutes, so that neither side can change without the other.
#include "fit_state.h"
#include "form_fixture.h"
#include "solute_box.h"

#include <QComboBox>
#include <QDoubleSpinBox>

#include <gtest/gtest.h>

namespace tavrel::testing {
namespace {

struct NumberBoxCase {
    const char* name; // the box's object name in the form
    double minimum;   // the run refuses anything below...
    double maximum;   // ...or above, so the box allows exactly this range
    double start;     // the run's default, which the window shows at start
};

TEST(FormInputs, NumberBoxesAllowTheRangeTheRunAcceptsAndStartAtItsDefault)
{
    const NumberBoxCase cases[] = {
        {"fse_t_end", kMinElapsedHours, kMaxElapsedHours, kDefaultElapsedHours},
        {"fseT", kMinTemperature, kMaxTemperature, kDefaultTemperature},
    };
    FormFixture fixture;
    for (const NumberBoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* box = fixture.Form().findChild<QDoubleSpinBox*>(c.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->minimum(), c.minimum);
        EXPECT_EQ(box->maximum(), c.maximum);
        EXPECT_EQ(box->value(), c.start);
    }
}

TEST(FormInputs, SoluteBoxListsTheRunsSolutesInItsOrderStartingOnTheDefault)
{
    FormFixture fixture;
    const QComboBox& box = *fixture.Form().cbSolute;
    ASSERT_EQ(box.count(), static_cast<int>(kSoluteNames.size()));
    for (std::size_t i = 0; i < kSoluteNames.size(); ++i) {
        EXPECT_EQ(box.itemText(static_cast<int>(i)).toStdString(), kSoluteNames[i]) << i;
    }
    EXPECT_EQ(box.currentText().toStdString(), SoluteName(kDefaultSolute));
    EXPECT_EQ(ui::SelectedSolute(box), kDefaultSolute);
}

} // namespace
} // namespace tavrel::testing
