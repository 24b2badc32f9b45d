// A plot's SVG drawn by each renderer a reader may open it with: librsvg (rsvg-convert),
// ImageMagick as installed (convert FILE.svg) and with its own renderer (convert MSVG:FILE.svg),
// and a browser (headless Chromium). Each must draw the fitted curve and the measured points
// inside the frame and nothing of them beyond it, where values off the scale lead the measured
// line and the discs of values on the scale's ends reach. POSIX only, as those tools are.
#include "file_bytes.h"
#include "png_picture.h"
#include "scratch_dir.h"
#include "shell_commands.h"
#include "svg_plot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

struct Renderer {
    const char* name;
    const char* program;
    // The command that draws `svg` into `png` at the picture's size, `size` as "W,H".
    std::function<std::string(const fs::path& svg, const fs::path& png, const std::string& size)>
        command;
    // Whether the program draws SVG at all on this system; none: it does wherever installed.
    const char* available = nullptr;
};

void PrintTo(const Renderer& renderer, std::ostream* out)
{
    *out << renderer.name;
}

std::string Quoted(const fs::path& path)
{
    std::string quoted = "'";
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

const std::vector<Renderer> kRenderers = {
    {"librsvg", "rsvg-convert",
     [](const fs::path& svg, const fs::path& png, const std::string&) {
         return "rsvg-convert -o " + Quoted(png) + " " + Quoted(svg);
     }},
    {"ImageMagick", "convert",
     [](const fs::path& svg, const fs::path& png, const std::string&) {
         return "convert " + Quoted(svg) + " " + Quoted(png);
     }},
    {"ImageMagick_MSVG", "convert",
     [](const fs::path& svg, const fs::path& png, const std::string&) {
         return "convert " + Quoted("MSVG:" + svg.string()) + " " + Quoted(png);
     },
     "convert -list format | grep -q MSVG"},
    {"Chromium", "chromium",
     [](const fs::path& svg, const fs::path& png, const std::string& size) {
         return "chromium --headless=new --no-sandbox --disable-gpu --hide-scrollbars "
                "--force-device-scale-factor=1 --window-size=" +
                size + " --screenshot=" + Quoted(png) + " " +
                Quoted("file://" + fs::absolute(svg).string());
     }},
};

// Eight slices: one above the scale and one below it, whose markers stand inside the frame
// while the measured line runs out to them, and two on its ends, whose discs the edges cut.
cli::PlotInput OffScaleProfile()
{
    cli::PlotInput input;
    input.title = "edges.txt";
    input.captions = {"Tortuosity = 0.500"};
    input.measured = {0.3, 1.3, 0.8, 0.5, 0.2, -0.2, 0.0, 1.0};
    for (int i = 0; i < 16; ++i) {
        input.fitted.push_back(0.1 + 0.05 * i);
    }
    return input;
}

// Whether every pixel within `reach` of (x, y) passes `test`.
bool AllNear(const Picture& picture, double x, double y, int reach,
             const std::function<bool(int, int, int)>& test)
{
    return !Near(picture, x, y, reach, [&test](int r, int g, int b) { return !test(r, g, b); });
}

class PlotRenderers : public ::testing::TestWithParam<Renderer> {
protected:
    void SetUp() override
    {
        const Renderer& renderer = GetParam();
        if (!Installed(renderer.program)) {
            GTEST_SKIP() << renderer.program << " is not installed: run scripts/install-deps test";
        }
        if (renderer.available != nullptr && std::system(renderer.available) != 0) {
            GTEST_SKIP() << "ImageMagick here has no SVG renderer of its own: run "
                            "scripts/install-deps test (libmagickcore-6.q16-6-extra)";
        }
    }

    // The picture the renderer draws of the scene's SVG.
    std::optional<Picture> Drawn(const cli::PlotScene& scene) const
    {
        dir_.Write("plot.svg", cli::SvgPlot(scene));
        const fs::path png = dir_.Path() / "plot.png";
        const std::string size = std::to_string(static_cast<int>(scene.width)) + "," +
                                 std::to_string(static_cast<int>(scene.height));
        // ImageMagick and Chromium keep their temporary files in the test's own folder.
        const std::string command =
            "cd " + Quoted(dir_.Path()) + " && TMPDIR=" + Quoted(dir_.Path()) + " " +
            GetParam().command(dir_.Path() / "plot.svg", png, size) + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadPng(png);
    }

    ScratchDir dir_;
};

TEST_P(PlotRenderers, DrawTheCurveAndThePointsInsideTheFrameAndNothingOfThemBeyondIt)
{
    const cli::PlotInput input = OffScaleProfile();
    const cli::PlotScene scene = cli::SceneOf(input);
    const std::optional<Picture> picture = Drawn(scene);
    ASSERT_TRUE(picture.has_value()) << GetParam().name << " drew no PNG";
    ASSERT_EQ(picture->width, static_cast<std::uint32_t>(scene.width));
    ASSERT_EQ(picture->height, static_cast<std::uint32_t>(scene.height));
    const cli::PlotFrame& frame = scene.frame;
    const double bottom = frame.top + frame.height;

    // The fitted curve all along, cells at (i + 0.5) / 2 slices.
    for (std::size_t i = 0; i < input.fitted.size(); i += 3) {
        const double position = (static_cast<double>(i) + 0.5) * input.cellWidth;
        EXPECT_TRUE(Near(*picture, frame.X(position), frame.Y(input.fitted[i]), 1, Red))
            << "fitted cell " << i;
    }
    // The discs of the values on the scale, those on its ends included.
    for (const std::size_t i : {0U, 2U, 3U, 4U, 6U, 7U}) {
        const double y = std::clamp(frame.Y(input.measured[i]), frame.top + 2, bottom - 2);
        EXPECT_TRUE(Near(*picture, frame.X(static_cast<double>(i) + 0.5), y, 1, Black))
            << "measured " << i;
    }
    // The measured line stops at the top edge on its way to 1.3 and at the bottom edge on its
    // way to -0.2: beyond them, where it would run on, the picture is white.
    EXPECT_TRUE(Near(*picture, frame.X(1.1), frame.Y(0.9), 1, Black));
    EXPECT_TRUE(AllNear(*picture, frame.X(1.24), frame.Y(1.04), 1, White));
    EXPECT_TRUE(Near(*picture, frame.X(4.75), frame.Y(0.1), 1, Black));
    EXPECT_TRUE(AllNear(*picture, frame.X(5.125), frame.Y(-0.05), 1, White));
    // The disc of 0 at slice 6.5 shows its upper half only.
    EXPECT_TRUE(AllNear(*picture, frame.X(6.5), bottom + 2.5, 0, White));
    EXPECT_TRUE(Near(*picture, frame.X(6.5), bottom - 2, 0, Black));
}

INSTANTIATE_TEST_SUITE_P(EveryRenderer, PlotRenderers, ::testing::ValuesIn(kRenderers),
                         [](const ::testing::TestParamInfo<Renderer>& renderer) {
                             return std::string(renderer.param.name);
                         });

} // namespace
} // namespace tavrel::testing
