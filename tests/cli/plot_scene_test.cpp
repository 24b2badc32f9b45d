// The plot's layout, checked on its scene: captions of any number and length clear of the
// legend and the frame, everything inside the picture, values beyond the axis marked at its
// edge, positions in a length unit, and the title; then through tavrel-fit for the unit and
// the title a real fit gives.
#include "file_bytes.h"
#include "in_process_fit.h"
#include "plot_scene.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavrel::testing {
namespace {

using cli::PlotLayer;
using cli::PlotScene;
using cli::PlotText;

// A text's box from its size and length: sans-serif letters average at most 0.6 em (bold
// 0.68 em), ascend 0.8 em and descend 0.25 em.
struct Box {
    // Picture coordinates: y grows downwards, so top holds the smaller number and bottom the
    // larger.
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    // The comparisons are strict, so boxes that merely touch do not overlap: one ending at x = 10
    // and another starting at x = 10 give false.
    [[nodiscard]] bool Overlaps(const Box& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    // Grows this box to the smallest one holding both. It can only widen what is already there, so
    // the starting value matters: see LegendBox and the polygon case of BoxOf.
    void Include(const Box& other)
    {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
};

// Counts characters, not bytes, of UTF-8: a continuation byte has the bits 10xxxxxx and is
// skipped. "25 °C" is six bytes but five characters, so its box is not made too wide by the degree
// sign.
std::size_t Characters(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

// Takes x as the anchor point and y as the baseline. Five regular characters of size 10 come to 5
// * 10 * 0.6 = 30 wide, reaching 8 above the baseline and 2.5 below it.
Box BoxOf(const PlotText& text)
{
    const double length =
        static_cast<double>(Characters(text.text)) * text.size * (text.bold ? 0.68 : 0.6);
    // Where the text begins relative to its anchor, measured along the reading direction. With a
    // length of 30 that is 0 for Start, -15 for Middle and -30 for an anchor at the end.
    const double start = text.anchor == cli::TextAnchor::Start    ? 0
                         : text.anchor == cli::TextAnchor::Middle ? -length / 2
                                                                  : -length;
    const double ascent = 0.8 * text.size;
    const double descent = 0.25 * text.size;
    // The exact comparison is enough for a rotation given as the literal -90; any other value is
    // boxed as upright text. A middle-anchored text of length 30 at y = 100 has start -15 and so
    // spans 100 + 15 - 30 = 85 to 100 + 15 = 115.
    if (text.rotation == -90) { // reads upwards: along -y, letters reaching to -x
        return {text.x - ascent, text.y - start - length, text.x + descent, text.y - start};
    }
    return {text.x + start, text.y - ascent, text.x + start + length, text.y + descent};
}

// Finds which kind of shape is held by trying each in turn: std::get_if gives null for the kinds
// not held. A new kind of shape needs its own branch here before these tests can place it.
Box BoxOf(const cli::PlotShape& shape)
{
    if (const auto* text = std::get_if<PlotText>(&shape)) {
        return BoxOf(*text);
    }
    // A line may run in either direction, so its ends are sorted to keep left <= right and top <=
    // bottom. The stroke's width is not counted.
    if (const auto* line = std::get_if<cli::PlotLine>(&shape)) {
        return {std::min(line->x1, line->x2), std::min(line->y1, line->y2),
                std::max(line->x1, line->x2), std::max(line->y1, line->y2)};
    }
    if (const auto* circle = std::get_if<cli::PlotCircle>(&shape)) {
        return {circle->x - circle->radius, circle->y - circle->radius, circle->x + circle->radius,
                circle->y + circle->radius};
    }
    if (const auto* polygon = std::get_if<cli::PlotPolygon>(&shape)) {
        // Starts on the first point, because a default box lies at (0, 0) and Include would then
        // stretch the result to the picture's corner. The polygon must have at least one point.
        Box box{polygon->points[0].x, polygon->points[0].y, polygon->points[0].x,
                polygon->points[0].y};
        for (const cli::PlotPoint& point : polygon->points) {
            box.Include({point.x, point.y, point.x, point.y});
        }
        return box;
    }
    // Reached by a kind of shape with no branch above: the running test fails, but goes on with a
    // box of zeros since a value has to be returned.
    ADD_FAILURE() << "no box for this shape";
    return {};
}

// Returns copies in the scene's drawing order. The copies let a caller pass a temporary scene, and
// the order is what lets XAxisTexts' caller find the axis title last.
std::vector<PlotText> TextsOf(const PlotScene& scene, PlotLayer layer)
{
    std::vector<PlotText> texts;
    for (const cli::PlotPrimitive& primitive : scene.primitives) {
        if (primitive.layer == layer) {
            if (const auto* text = std::get_if<PlotText>(&primitive.shape)) {
                texts.push_back(*text);
            }
        }
    }
    return texts;
}

Box LegendBox(const PlotScene& scene)
{
    // Starts inside out, so that the first shape included sets all four sides. Starting from zeros
    // would keep the picture's corner in the box and make captions at the left seem to overlap the
    // legend.
    Box box{1e9, 1e9, -1e9, -1e9};
    for (const cli::PlotPrimitive& primitive : scene.primitives) {
        if (primitive.layer == PlotLayer::Legend) {
            box.Include(BoxOf(primitive.shape));
        }
    }
    return box;
}

// The common input of the scene tests: two plain captions, then the notes given, over five
// measured values that lie on the scale and a flat fitted curve. Tests overwrite the fields they
// are about.
cli::PlotInput ProfileWith(std::vector<std::string> notes)
{
    cli::PlotInput input;
    input.title = "B.txt";
    input.conditions = "continuous model, 48 h, 25 °C";
    input.captions = {"Tortuosity = 0.808, 95 % interval 0.100 (open) to 1.100 (open), RMS "
                      "misfit 0.332",
                      "D0 = 1.50e-09 m²/s at 25 °C (linear law)"};
    // Taken before the notes are appended, so it stays 2 however many notes follow.
    input.plainCaptions = input.captions.size();
    input.captions.insert(input.captions.end(), notes.begin(), notes.end());
    input.measured = {0.05, 0.2, 0.5, 0.8, 0.95};
    input.fitted = std::vector<double>(10, 0.5);
    return input;
}

const std::string kStepNote =
    "the measured profile runs against the initial step: try the other direction";
// Long enough to need several lines in a picture of ordinary width, with commas, colons and
// brackets among the places where a break might fall.
const std::string kLongNote =
    "factor at the upper end of the search range (1.1): likely causes, in order: a time given "
    "too short, the other direction; else the true factor is higher (--range)";

// One set of notes to lay out. The name also becomes part of the test's name, and the title has a
// default so that a case gives one only when the title is what it tries.
struct CaptionCase {
    const char* name;
    std::vector<std::string> notes;
    std::string title = "B.txt";
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of a dump of the object's bytes.
void PrintTo(const CaptionCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlotCaptions : public ::testing::TestWithParam<CaptionCase> {};

// Lays out one case and checks it three ways: title and captions against the legend and the frame,
// the captions' wording against the input, and the box of each text against the picture's edges.
TEST_P(PlotCaptions, StayClearOfTheLegendAndTheFrameAndInsideThePicture)
{
    cli::PlotInput input = ProfileWith(GetParam().notes);
    input.title = GetParam().title;
    const PlotScene scene = cli::SceneOf(input);
    const Box legend = LegendBox(scene);
    const Box picture{0, 0, scene.width, scene.height};
    // The caption lines joined in drawing order, to be compared with the input's captions below.
    std::string shown;
    for (const PlotLayer layer : {PlotLayer::Title, PlotLayer::Captions}) {
        for (const PlotText& text : TextsOf(scene, layer)) {
            const Box box = BoxOf(text);
            // A caption may run beneath the legend or stop short beside it; what fails is sharing
            // any area with it.
            EXPECT_FALSE(box.Overlaps(legend)) << text.text;
            EXPECT_LT(box.bottom, scene.frame.top) << text.text;
            EXPECT_LE(box.right, picture.right) << text.text;
            // The title goes through the same position checks but is left out of the joined text,
            // since input.captions does not hold it.
            if (layer == PlotLayer::Captions) {
                shown += text.text;
            }
        }
    }
    EXPECT_LT(legend.bottom, scene.frame.top);
    EXPECT_LE(legend.right, picture.right);
    // Every caption is shown whole, however it is broken into lines.
    std::string captions;
    // Joined with no separator, as the lines were. The two strings agree only if a line break
    // drops nothing: the space at which a caption is broken has to stay on one of the two lines,
    // and the captions have to appear in the order given.
    for (const std::string& caption : input.captions) {
        captions += caption;
    }
    EXPECT_EQ(shown, captions);
    // Nothing reaches beyond the picture: axis labels and titles included.
    for (const cli::PlotPrimitive& primitive : scene.primitives) {
        // Only texts are measured here; lines, discs and polygons are passed over.
        if (const auto* text = std::get_if<PlotText>(&primitive.shape)) {
            const Box box = BoxOf(*text);
            EXPECT_GE(box.left, picture.left) << text->text;
            EXPECT_GE(box.top, picture.top) << text->text;
            EXPECT_LE(box.right, picture.right) << text->text;
            EXPECT_LE(box.bottom, picture.bottom) << text->text;
        }
    }
}

// The cases go from no notes to six. The word of 150 letters has no space to break at and is taken
// as 150 * 0.6 = 90 times the letter size long, so it must be broken inside the word; the long
// title tries the same for the bold text at the top.
INSTANTIATE_TEST_SUITE_P(
    NotesOfAnyNumberAndLength, PlotCaptions,
    ::testing::Values(
        CaptionCase{"no note", {}}, CaptionCase{"one short note", {"few values"}},
        CaptionCase{
            "a second note reaching under the legend",
            {"few values", "the measured profile runs against the initial step: try the other"}},
        CaptionCase{"three notes",
                    {"measured values lie outside the 0-to-1 scale: give the concentrations the "
                     "two halves started at with --levels HIGH,LOW",
                     "RMS misfit above 0.1: the model does not describe these data", kLongNote}},
        CaptionCase{"six notes, one a single long word",
                    {"a", kLongNote, std::string(150, 'x'), "short", kStepNote,
                     kLongNote + " " + kLongNote}},
        CaptionCase{"a title longer than the picture",
                    {"a note"},
                    "a folder with a long name/another folder/" + std::string(60, 'n') + ".txt"}),
    [](const ::testing::TestParamInfo<CaptionCase>& test) {
        // GoogleTest accepts letters, digits and underscores in a parameter's name, so everything
        // else is replaced: "no note" becomes "no_note". Two cases whose names differ just in
        // punctuation would collide, and names must be unique.
        std::string name = test.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// The title joins input.title and input.conditions with a colon and a space. At this length it has
// to stay in one piece, hence exactly one text in the layer.
TEST(PlotTitle, NamesTheFileTheModelTheTimeAndTheTemperature)
{
    cli::PlotInput input = ProfileWith({});
    input.title = "B.txt";
    const std::vector<PlotText> title = TextsOf(cli::SceneOf(input), PlotLayer::Title);
    ASSERT_EQ(title.size(), 1U);
    EXPECT_EQ(title[0].text, "B.txt: continuous model, 48 h, 25 °C");
    EXPECT_TRUE(title[0].bold);
}

// The off-scale markers of a scene: their tip (the point nearest the edge) and direction.
struct Marker {
    double x = 0.0;
    double tipY = 0.0;
    bool up = false;
};

// Collects the markers in drawing order, which the off-scale test relies on to match them to the
// values. It reads the first point of a polygon as its tip, so the scene has to list the tip
// first.
std::vector<Marker> MarkersOf(const PlotScene& scene)
{
    std::vector<Marker> markers;
    for (const cli::PlotPrimitive& primitive : scene.primitives) {
        const auto* polygon = std::get_if<cli::PlotPolygon>(&primitive.shape);
        // The layer is checked as well as the shape, so a polygon drawn as a sample in the legend
        // would not be taken for a marker.
        if (primitive.layer != PlotLayer::Data || polygon == nullptr) {
            continue;
        }
        const Box box = BoxOf(primitive.shape);
        const cli::PlotPoint tip = polygon->points[0];
        // The exact comparison holds because box.top is the smallest y of these same points,
        // copied and not recomputed. A tip at the top means the marker points up; otherwise it
        // points down.
        markers.push_back({tip.x, tip.y, tip.y == box.top});
    }
    return markers;
}

TEST(PlotOffScale, ValuesBeyondTheAxisAreMarkedAtTheEdgeAtTheirPosition)
{
    struct Case {
        const char* name;
        std::vector<double> measured;
        std::vector<double> at; // empty: slice middles
    };
    // The same four values twice, with one above the axis (1.3) and one below it (-0.2), so that
    // the position alone differs between the cases.
    for (const Case& c : {Case{"even slices", {0.5, 1.3, -0.2, 0.5}, {}},
                          Case{"uneven slices", {0.5, 1.3, -0.2, 0.5}, {0.2, 1.1, 2.9, 3.6}}}) {
        SCOPED_TRACE(c.name);
        cli::PlotInput input = ProfileWith({});
        input.measured = c.measured;
        input.measuredAt = c.at;
        const PlotScene scene = cli::SceneOf(input);
        const cli::PlotFrame& frame = scene.frame;
        // Where value i belongs on the x axis, in slices: the middle of its slice, or the position
        // given. Value 1 is at 1.5 in the first case and at 1.1 in the second.
        const auto position = [&c](std::size_t i) {
            return c.at.empty() ? static_cast<double>(i) + 0.5 : c.at[i];
        };
        const std::vector<Marker> markers = MarkersOf(scene);
        // Stops the test on any other count, as the lines below index both markers.
        ASSERT_EQ(markers.size(), 2U);
        EXPECT_NEAR(markers[0].x, frame.X(position(1)), 1e-9);
        EXPECT_TRUE(markers[0].up);
        // Together with the next check this puts the tip from 0 to 2 units below the frame's top
        // edge: at the edge, but not across it. The lower marker is held to the mirror image of
        // this.
        EXPECT_NEAR(markers[0].tipY, frame.top, 2);
        EXPECT_GE(markers[0].tipY, frame.top);
        EXPECT_NEAR(markers[1].x, frame.X(position(2)), 1e-9);
        EXPECT_FALSE(markers[1].up);
        EXPECT_NEAR(markers[1].tipY, frame.top + frame.height, 2);
        EXPECT_LE(markers[1].tipY, frame.top + frame.height);
        // Points in range keep their disc; those beyond have only the marker.
        std::vector<double> discs;
        for (const cli::PlotPrimitive& primitive : scene.primitives) {
            if (const auto* circle = std::get_if<cli::PlotCircle>(&primitive.shape);
                circle != nullptr && primitive.layer == PlotLayer::Data) {
                discs.push_back(circle->x);
            }
        }
        // Compared exactly, so the scene has to place the discs with the same frame.X and the same
        // positions: 0.5 and 3.5 for even slices, 0.2 and 3.6 for the uneven ones. The order of
        // the values is checked too.
        EXPECT_EQ(discs, (std::vector<double>{frame.X(position(0)), frame.X(position(3))}));
        const std::vector<PlotText> legend = TextsOf(scene, PlotLayer::Legend);
        // The legend explains the markers whenever a value needs one; the end of this test checks
        // that the entry is gone when none does.
        EXPECT_TRUE(std::any_of(legend.begin(), legend.end(),
                                [](const PlotText& t) { return t.text == "off the scale"; }));
    }
    // Values on the axis's ends are on the scale: no marker, no legend entry.
    cli::PlotInput input = ProfileWith({});
    // Both limits belong to the axis, so a comparison that took 0 or 1 as beyond it would show up
    // here as a marker.
    input.measured = {0, 1};
    const PlotScene scene = cli::SceneOf(input);
    EXPECT_TRUE(MarkersOf(scene).empty());
    for (const PlotText& text : TextsOf(scene, PlotLayer::Legend)) {
        EXPECT_NE(text.text, "off the scale");
    }
}

// The x axis's tick labels (under the frame) and its title.
std::vector<PlotText> XAxisTexts(const PlotScene& scene)
{
    std::vector<PlotText> texts;
    for (const PlotText& text : TextsOf(scene, PlotLayer::Axes)) {
        // Keeps the centred, upright texts of the axes' layer. Texts anchored at one end and
        // rotated ones are left out, which is how the y axis's labels and title are told apart.
        if (text.anchor == cli::TextAnchor::Middle && text.rotation == 0) {
            texts.push_back(text);
        }
    }
    return texts;
}

TEST(PlotPositions, InTheUnitOfTheSlicesWhereTheirLengthIsKnown)
{
    struct Case {
        const char* name;
        // The unit's name and the length of one slice in it; without a value the axis counts
        // slices.
        std::optional<cli::PositionUnit> unit;
        std::vector<std::string> labels;
        const char* title;
    };
    // Ten slices: 4 mm each, 0.5 cm each, 25 µm each, or of unknown length.
    for (const Case& c : {Case{"mm",
                               cli::PositionUnit{"mm", 4},
                               {"0", "5", "10", "15", "20", "25", "30", "35", "40"},
                               "depth (mm)"},
                          Case{"cm",
                               cli::PositionUnit{"cm", 0.5},
                               {"0", "0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5"},
                               "depth (cm)"},
                          Case{"µm",
                               cli::PositionUnit{"µm", 25},
                               {"0", "50", "100", "150", "200", "250"},
                               "depth (µm)"},
                          Case{"slices",
                               std::nullopt,
                               {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
                               "position (slices)"}}) {
        SCOPED_TRACE(c.name);
        cli::PlotInput input = ProfileWith({});
        // Replaces the five values of ProfileWith by ten, which sets the axis's length: 10 * 4 =
        // 40 mm, 10 * 0.5 = 5 cm, 10 * 25 = 250 µm, or 10 slices.
        input.measured = std::vector<double>(10, 0.5);
        input.positionUnit = c.unit;
        const PlotScene scene = cli::SceneOf(input);
        std::vector<PlotText> texts = XAxisTexts(scene);
        // One text for each label and one for the title. The count is asserted because the loop
        // below indexes the labels by the texts.
        ASSERT_EQ(texts.size(), c.labels.size() + 1);
        EXPECT_EQ(texts.back().text, c.title);
        // The title is drawn last; with it removed, texts and labels pair up by index from left to
        // right.
        texts.pop_back();
        const double perSlice = c.unit ? c.unit->perSlice : 1.0;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.labels[i]);
            // frame.X takes slices whatever unit is shown, so a label is divided by the slice's
            // length first: "20" in mm belongs at 20 / 4 = slice 5.
            EXPECT_NEAR(texts[i].x, scene.frame.X(std::stod(c.labels[i]) / perSlice), 1e-9)
                << c.labels[i];
        }
    }
}

// Through tavrel-fit: what the plot says of a real fit's geometry and assumptions.
TEST(PlotOfAFit, NamesItsUnitAndConditions)
{
    // A file to fit, the options to fit it with, and pieces of SVG that must appear in its plot.
    struct Case {
        const char* name;
        std::string file;
        std::string contents;
        std::vector<std::string> options;
        std::vector<std::string> expected;
    };
    std::string table = "from,to,Cl\n";
    const char* values[] = {"0.044", "0.081", "0.158", "0.276", "0.425",
                            "0.585", "0.730", "0.841", "0.913", "0.948"};
    for (int i = 0; i < 10; ++i) {
        // Writes adjoining slices 4 apart, from "0,4,0.044" to "36,40,0.948". No option names
        // their unit, and the first case expects the depths to be shown in mm.
        table += std::to_string(4 * i) + "," + std::to_string(4 * (i + 1)) + "," + values[i] + "\n";
    }
    for (const Case& c : {
             Case{"a table with depths in mm",
                  "B.csv",
                  table,
                  {"--from-column", "from", "--to-column", "to", "--value-column", "Cl", "--model",
                   "continuous", "--hours", "48"},
                  {">B.csv: continuous model, 48 h, 25 °C</text>", ">depth (mm)</text>",
                   "text-anchor=\"middle\">35</text>", "text-anchor=\"middle\">40</text>"}},
             Case{"a plain file with a slice length",
                  "P.txt",
                  std::string(kWorkedExample),
                  {"--slice-length", "0.5", "--temperature", "10.5"},
                  {">P.txt: cell model, 100 h, 10.5 °C</text>", ">depth (cm)</text>",
                   "text-anchor=\"middle\">2.5</text>"}},
             Case{"a plain file",
                  "P.txt",
                  std::string(kWorkedExample),
                  {},
                  {">P.txt: cell model, 100 h, 25 °C</text>", ">position (slices)</text>",
                   "text-anchor=\"middle\">10</text>"}},
         }) {
        SCOPED_TRACE(c.name);
        // Made anew for each case: two of them write a P.txt, and neither should find the other's
        // plots.
        const ScratchDir dir;
        dir.Write(c.file, c.contents);
        // The names are relative while the plot is read back beneath dir, so this relies on the
        // scratch folder being the working directory while the fit runs.
        std::vector<std::string> arguments = {c.file, "--plot", "plots"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const InProcessOutput fit = FitWith(arguments);
        // Stops before the plot is read, since a failed fit may have left none; the fit's own
        // error text is shown instead.
        ASSERT_EQ(fit.exitCode, 0) << fit.err;
        // The plot is named after the input up to its first dot: B.csv gives plots/B.svg.
        const std::string svg =
            ReadBytes(dir.Path() / "plots" / (c.file.substr(0, c.file.find('.')) + ".svg"));
        // The expected pieces run up to the closing tag, and those starting with ">" cover a whole
        // text, so "depth (mm)" inside a longer text would not do.
        for (const std::string& expected : c.expected) {
            EXPECT_NE(svg.find(expected), std::string::npos) << expected;
        }
    }
}

} // namespace
} // namespace tavrel::testing
