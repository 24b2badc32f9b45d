// The points that answer a click stand where the plot draws them: the measured dots of
// cli::SceneOf, off-scale values at their triangles, values left out through the plot's
// levels; and a click picks the nearest point within reach, or none.
#include "plot_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tavrel::workbench {
namespace {

// The measured dots the scene draws, in order.
std::vector<cli::PlotCircle> MeasuredDots(const cli::PlotScene& scene)
{
    // Kept in scene order, because the tests pair the i-th dot with the i-th mark by index alone.
    std::vector<cli::PlotCircle> dots;
    for (const cli::PlotPrimitive& primitive : scene.primitives) {
        // The shape is a variant, so get_if gives null for any other shape. The layer is checked
        // as well, so a circle drawn on another layer is not taken for a measured point.
        const auto* circle = std::get_if<cli::PlotCircle>(&primitive.shape);
        if (primitive.layer == cli::PlotLayer::Data && circle != nullptr) {
            dots.push_back(*circle);
        }
    }
    return dots;
}

// Gathers the polygons of the data layer in drawing order. The test relies on that order: the
// first triangle must belong to the first value beyond the axis, the second to the next one.
std::vector<cli::PlotPolygon> OffScaleTriangles(const cli::PlotScene& scene)
{
    std::vector<cli::PlotPolygon> triangles;
    for (const cli::PlotPrimitive& primitive : scene.primitives) {
        const auto* polygon = std::get_if<cli::PlotPolygon>(&primitive.shape);
        if (primitive.layer == cli::PlotLayer::Data && polygon != nullptr) {
            triangles.push_back(*polygon);
        }
    }
    return triangles;
}

cli::PlotInput PlotWith(std::vector<double> measured, std::vector<double> measuredAt,
                        std::optional<ConcentrationLevels> levels, bool residuals)
{
    cli::PlotInput input;
    input.title = "marks.csv";
    input.captions = {"Tortuosity = 0.500"};
    // Two fitted values per measured one, so 4 slices get a curve of 8. This must come before the
    // move below, while the parameter still holds its values.
    input.fitted.assign(2 * measured.size(), 0.5);
    input.measured = std::move(measured);
    input.measuredAt = std::move(measuredAt);
    input.levels = levels;
    if (residuals) {
        // The size is taken from input.measured, since the parameter was moved from above.
        input.residuals.assign(input.measured.size(), 0.01);
    }
    return input;
}

TEST(PlotMarks, StandOnTheDotsTheSceneDraws)
{
    struct Case {
        const char* what;
        cli::PlotInput input;
    };
    const Case cases[] = {
        {"equal slices", PlotWith({0.1, 0.4, 0.8, 0.95}, {}, {}, false)},
        {"slices of their own widths", PlotWith({0.1, 0.4, 0.8}, {0.4, 1.7, 2.6}, {}, false)},
        // Wide level labels and a residual panel move the frame's left edge.
        {"levels and residuals",
         PlotWith({0.2, 0.5, 0.7}, {}, ConcentrationLevels{.high = 3200, .low = 50}, true)},
    };
    for (const Case& entry : cases) {
        const cli::PlotScene scene = cli::SceneOf(entry.input);
        // The empty list says that no values were left out, so the marks must match the measured
        // dots one for one.
        const std::vector<PlotMark> marks = MarksOf(entry.input, scene, {});
        const std::vector<cli::PlotCircle> dots = MeasuredDots(scene);
        // The loop indexes dots by the marks' index, so a difference in count has to end the test
        // here.
        ASSERT_EQ(marks.size(), dots.size()) << entry.what;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks[i].kind, MarkKind::Measured) << entry.what;
            EXPECT_EQ(marks[i].index, i) << entry.what;
            EXPECT_NEAR(marks[i].x, dots[i].x, 1e-9) << entry.what << " #" << i;
            EXPECT_NEAR(marks[i].y, dots[i].y, 1e-9) << entry.what << " #" << i;
        }
    }
}

TEST(PlotMarks, ValuesBeyondTheAxisStandOnTheirTriangles)
{
    // 1.3 and -0.2 lie beyond the axis and 0.5 lies within it. That gives three marks but two
    // triangles, so marks[2] pairs with triangles[1].
    const cli::PlotInput input = PlotWith({1.3, 0.5, -0.2}, {}, {}, false);
    const cli::PlotScene scene = cli::SceneOf(input);
    const std::vector<PlotMark> marks = MarksOf(input, scene, {});
    const std::vector<cli::PlotPolygon> triangles = OffScaleTriangles(scene);
    ASSERT_EQ(marks.size(), 3U);
    ASSERT_EQ(triangles.size(), 2U);
    for (const auto& [mark, triangle] :
         {std::pair{marks[0], triangles[0]}, std::pair{marks[2], triangles[1]}}) {
        // The corners' smallest and largest y enclose the triangle. Plot y grows downwards, so the
        // smaller one is the top.
        double top = triangle.points[0].y;
        double bottom = top;
        for (const cli::PlotPoint& corner : triangle.points) {
            top = std::min(top, corner.y);
            bottom = std::max(bottom, corner.y);
        }
        // The first corner shares the mark's x. The height is asked less strictly: anywhere
        // strictly between top and bottom will do.
        EXPECT_NEAR(mark.x, triangle.points[0].x, 1e-9);
        EXPECT_GT(mark.y, top);
        EXPECT_LT(mark.y, bottom);
    }
    // Their values are told as measured, not as the edge they are drawn at.
    EXPECT_DOUBLE_EQ(marks[0].value, 1.3);
    EXPECT_DOUBLE_EQ(marks[2].value, -0.2);
}

TEST(PlotMarks, AValueLeftOutStandsWhereItsLevelsPutIt)
{
    const ConcentrationLevels levels{.high = 3.2, .low = 0.05};
    const cli::PlotInput input = PlotWith({0.1, 0.4, 0.8}, {}, levels, true);
    const cli::PlotScene scene = cli::SceneOf(input);
    // The value goes in as the data's unit has it, while its expected height is model value 0.6.
    // The mark can match only if MarksOf takes it back through the same levels.
    const double value = levels.FromModel(0.6);
    const std::vector<PlotMark> marks =
        MarksOf(input, scene, {{.position = 1.5, .value = value, .row = 7}});
    // Three measured marks and one left out, which comes last and is therefore read with back().
    ASSERT_EQ(marks.size(), 4U);
    const PlotMark& left = marks.back();
    EXPECT_EQ(left.kind, MarkKind::Excluded);
    // For a value left out, the index is its table row, 7, and not its place in the list, which
    // would be 0.
    EXPECT_EQ(left.index, 7U);
    EXPECT_NEAR(left.x, scene.frame.X(1.5), 1e-9);
    EXPECT_NEAR(left.y, scene.frame.Y(0.6), 1e-9);
    EXPECT_DOUBLE_EQ(left.value, value);
    // The measured ones are told in the data's unit too.
    EXPECT_NEAR(marks[1].value, levels.FromModel(0.4), 1e-12);
}

TEST(PlotMarks, AClickTakesTheNearestPointWithinReach)
{
    const std::vector<PlotMark> marks = {{.x = 100, .y = 100}, {.x = 108, .y = 100}};
    struct Case {
        double x;
        double y;
        std::optional<std::size_t> mark;
    };
    // With a reach of 6, (103, 101) is about 3.2 from the first mark and 5.1 from the second: both
    // are in reach and the nearer wins. (108, 106) is exactly 6 away and still counts, while (100,
    // 107) and (115, 100) are 7 away and find nothing.
    for (const Case& entry :
         {Case{100, 100, 0}, Case{103, 101, 0}, Case{105, 100, 1}, Case{108, 106, 1},
          Case{100, 107, std::nullopt}, Case{115, 100, std::nullopt}}) {
        EXPECT_EQ(NearestMark(marks, entry.x, entry.y, 6), entry.mark)
            << "at " << entry.x << ", " << entry.y;
    }
    // With no marks there is nothing to pick, and the answer is again nullopt rather than index 0.
    EXPECT_EQ(NearestMark({}, 0, 0, 6), std::nullopt);
}

} // namespace
} // namespace tavrel::workbench
