// The plot's data cut at its frame by geometry: polylines kept inside, cut where they cross an
// edge, dropped outside and split where they leave and come back; polygons cut to what lies
// inside. The frame runs from (10, 20) to (110, 70), so every crossing is checkable by hand.
#include "frame_cut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace tavrel::testing {
namespace {

using cli::PlotPoint;
using Points = std::vector<PlotPoint>;

const cli::PlotFrame kFrame{.left = 10, .top = 20, .width = 100, .height = 50};

std::string Text(const Points& points)
{
    std::ostringstream text;
    for (const PlotPoint& point : points) {
        text << '(' << point.x << ", " << point.y << ") ";
    }
    return text.str();
}

void ExpectSame(const Points& got, const Points& expected)
{
    ASSERT_EQ(got.size(), expected.size()) << Text(got);
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << i << ": " << Text(got);
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << i << ": " << Text(got);
    }
}

struct PolylineCase {
    const char* name;
    Points points;
    std::vector<Points> pieces;
};

void PrintTo(const PolylineCase& c, std::ostream* out)
{
    *out << c.name;
}

class PolylineCut : public ::testing::TestWithParam<PolylineCase> {};

TEST_P(PolylineCut, KeepsWhatLiesInsideTheFrame)
{
    const std::vector<Points> pieces = cli::PolylineInFrame(GetParam().points, kFrame);
    ASSERT_EQ(pieces.size(), GetParam().pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSame(pieces[i], GetParam().pieces[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Polylines, PolylineCut,
    ::testing::Values(
        PolylineCase{
            "inside whole", {{20, 30}, {50, 60}, {100, 25}}, {{{20, 30}, {50, 60}, {100, 25}}}},
        PolylineCase{
            "on the edges", {{10, 20}, {110, 20}, {110, 70}}, {{{10, 20}, {110, 20}, {110, 70}}}},
        PolylineCase{"leaving through the top", {{20, 40}, {40, 0}}, {{{20, 40}, {30, 20}}}},
        PolylineCase{"coming in from the left",
                     {{0, 30}, {20, 50}, {30, 50}},
                     {{{10, 40}, {20, 50}, {30, 50}}}},
        PolylineCase{"out and back in: two pieces",
                     {{20, 40}, {40, 0}, {60, 40}, {70, 40}},
                     {{{20, 40}, {30, 20}}, {{50, 20}, {60, 40}, {70, 40}}}},
        PolylineCase{"across the frame from outside to outside",
                     {{0, 45}, {120, 45}},
                     {{{10, 45}, {110, 45}}}},
        PolylineCase{"outside whole", {{0, 0}, {200, 0}, {200, 100}}, {}},
        PolylineCase{"entering and leaving by a corner and an edge",
                     {{0, 10}, {20, 30}, {0, 50}},
                     {{{10, 20}, {20, 30}, {10, 40}}}},
        PolylineCase{"grazing a corner from outside", {{0, 30}, {20, 10}}, {}},
        PolylineCase{"a single point", {{20, 30}}, {}},
        PolylineCase{"a repeated point inside",
                     {{20, 30}, {20, 30}, {30, 30}},
                     {{{20, 30}, {20, 30}, {30, 30}}}}),
    [](const ::testing::TestParamInfo<PolylineCase>& test) {
        std::string name = test.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST(PolygonCut, KeepsThePartInsideTheFrame)
{
    struct Case {
        const char* name;
        Points polygon;
        Points inside;
    };
    for (const Case& c : {
             Case{"inside whole", {{20, 30}, {40, 30}, {30, 60}}, {{20, 30}, {40, 30}, {30, 60}}},
             // A triangle standing on the top edge with its tip above: a trapezium stays.
             Case{"tip beyond the top",
                  {{20, 40}, {40, 40}, {30, 0}},
                  {{20, 40}, {40, 40}, {35, 20}, {25, 20}}},
             // A square over the bottom right corner: the quarter inside.
             Case{"over a corner",
                  {{100, 60}, {120, 60}, {120, 80}, {100, 80}},
                  {{100, 60}, {110, 60}, {110, 70}, {100, 70}}},
             Case{"outside whole", {{0, 0}, {5, 0}, {5, 5}}, {}},
             // Only an edge's line inside: no area is left.
             Case{"touching an edge from outside", {{20, 20}, {40, 20}, {30, 0}}, {}},
         }) {
        SCOPED_TRACE(c.name);
        Points inside = cli::PolygonInFrame(c.polygon, kFrame);
        // The same polygon whichever vertex it starts at: compare from the expected first.
        const auto first = std::find_if(inside.begin(), inside.end(), [&c](PlotPoint p) {
            return !c.inside.empty() && std::abs(p.x - c.inside[0].x) < 1e-9 &&
                   std::abs(p.y - c.inside[0].y) < 1e-9;
        });
        if (first != inside.end()) {
            std::rotate(inside.begin(), first, inside.end());
        }
        ExpectSame(inside, c.inside);
    }
}

} // namespace
} // namespace tavrel::testing
