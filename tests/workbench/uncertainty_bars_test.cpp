// Bars of ±1 u stand on the measured dots the scene draws, reach u either side of the value
// on the concentration axis, and are left out where no usable uncertainty is given.
#include "uncertainty_bars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tavrel::workbench {
namespace {

// The vertical lines among the data, each a bar's stem.
std::vector<cli::PlotLine> Stems(const cli::PlotScene& scene)
{
    std::vector<cli::PlotLine> stems;
    for (const cli::PlotPrimitive& primitive : scene.primitives) {
        const auto* line = std::get_if<cli::PlotLine>(&primitive.shape);
        if (primitive.layer == cli::PlotLayer::Data && line != nullptr && line->x1 == line->x2) {
            stems.push_back(*line);
        }
    }
    return stems;
}

TEST(UncertaintyBars, StandOnEachValueAndReachOneUncertaintyEitherSide)
{
    cli::PlotInput input;
    input.title = "bars.csv";
    input.measured = {0.2, 0.5, 0.9, 0.7};
    input.measuredAt = {0.5, 1.5, 2.6, 3.5};
    input.fitted.assign(8, 0.5);
    cli::PlotScene scene = cli::SceneOf(input);
    const std::size_t before = scene.primitives.size();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The second has none to show, the third a broken one, the fourth none given.
    AddUncertaintyBars(scene, input, {0.05, 0.0, nan});

    const std::vector<cli::PlotLine> stems = Stems(scene);
    ASSERT_EQ(stems.size(), 1U);
    EXPECT_EQ(scene.primitives.size(), before + 3) << "a stem and its two caps";
    const cli::PlotFrame& frame = scene.frame;
    EXPECT_DOUBLE_EQ(stems[0].x1, frame.X(0.5));
    EXPECT_NEAR(stems[0].y1, frame.Y(0.25), 1e-9);
    EXPECT_NEAR(stems[0].y2, frame.Y(0.15), 1e-9);

    cli::PlotScene none = cli::SceneOf(input);
    AddUncertaintyBars(none, input, {});
    EXPECT_EQ(none.primitives.size(), before);
}

} // namespace
} // namespace tavrel::workbench
