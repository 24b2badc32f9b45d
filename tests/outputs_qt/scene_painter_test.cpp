// The scene painter on a small scene drawn into a picture: each primitive lands where the
// scene puts it, the data are cut at the frame while the axes are not, text keeps to its
// anchor, and a scene drawn at half the width is drawn at half the scale.
#include "private_home.h"
#include "scene_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using tavrel::cli::PlotCircle;
using tavrel::cli::PlotLayer;
using tavrel::cli::PlotLine;
using tavrel::cli::PlotPolyline;
using tavrel::cli::PlotScene;
using tavrel::cli::PlotText;
using tavrel::cli::Rgb;
using tavrel::cli::TextAnchor;
using tavrel::outputs_qt::ScenePainter;

constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kBlue = {0, 0, 255};

// 200 × 100 units, the data's frame from (50, 20) to (150, 80).
PlotScene SmallScene()
{
    PlotScene scene;
    scene.width = 200;
    scene.height = 100;
    scene.frame = {.left = 50, .top = 20, .width = 100, .height = 60, .slices = 1};
    // A point inside the frame, and one beyond it that the frame cuts away.
    scene.primitives.push_back({PlotLayer::Data, PlotCircle{.x = 70, .y = 40, .radius = 4}});
    scene.primitives.push_back({PlotLayer::Data, PlotCircle{.x = 20, .y = 40, .radius = 4}});
    // The fitted curve, red, running out of the frame on the right.
    scene.primitives.push_back(
        {PlotLayer::Data,
         PlotPolyline{.points = {{60, 70}, {190, 70}}, .colour = kRed, .width = 4}});
    // An axis line outside the frame, drawn whole.
    scene.primitives.push_back(
        {PlotLayer::Axes,
         PlotLine{.x1 = 10, .y1 = 95, .x2 = 190, .y2 = 95, .colour = kBlue, .width = 4}});
    return scene;
}

QImage Drawn(const PlotScene& scene, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    ScenePainter(painter).Draw(scene, QRectF(0, 0, width, height));
    painter.end();
    return image;
}

bool Near(QColor colour, QColor wanted)
{
    return std::abs(colour.red() - wanted.red()) < 40 &&
           std::abs(colour.green() - wanted.green()) < 40 &&
           std::abs(colour.blue() - wanted.blue()) < 40;
}

TEST(ScenePainter, DrawsEachPrimitiveWhereTheSceneSaysAndCutsTheDataAtTheFrame)
{
    // At twice the scene's size: every unit is two pixels.
    const QImage image = Drawn(SmallScene(), 400, 200);
    struct Case {
        const char* what;
        int x;
        int y;
        QColor colour;
    };
    const Case cases[] = {
        {"the background", 10, 10, Qt::white},
        {"the point in the frame", 140, 80, Qt::black},
        {"the point beyond the frame", 40, 80, Qt::white},
        {"the curve in the frame", 200, 140, Qt::red},
        {"the curve beyond the frame", 340, 140, Qt::white},
        {"the axis outside the frame", 360, 190, Qt::blue},
    };
    for (const Case& entry : cases) {
        EXPECT_TRUE(Near(image.pixelColor(entry.x, entry.y), entry.colour))
            << entry.what << ": " << image.pixelColor(entry.x, entry.y).name().toStdString();
    }
}

TEST(ScenePainter, ScalesToThePlaceAndKeepsThePainterAsItWas)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    // Half the scene's size, 50 pixels down.
    ScenePainter(painter).Draw(SmallScene(), QRectF(0, 50, 100, 50));
    EXPECT_TRUE(painter.transform().isIdentity());
    EXPECT_FALSE(painter.hasClipping());
    painter.end();
    EXPECT_TRUE(Near(image.pixelColor(35, 70), Qt::black)) << "the point at (70, 40) / 2";
    EXPECT_TRUE(Near(image.pixelColor(50, 85), Qt::red)) << "the curve at y 70 / 2";
    EXPECT_TRUE(Near(image.pixelColor(50, 120), Qt::gray)) << "nothing below the place";
    EXPECT_DOUBLE_EQ(ScenePainter::HeightAt(SmallScene(), 100), 50);
}

// Where a text's ink lies along x, in the picture's pixels: first and last dark column.
std::pair<int, int> InkColumns(const QImage& image)
{
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST(ScenePainter, SetsTextAtItsAnchorAndTurnsItAboutIt)
{
    struct Case {
        TextAnchor anchor;
        double rotation;
        const char* what;
    };
    for (const Case& entry :
         {Case{TextAnchor::Start, 0, "start"}, Case{TextAnchor::Middle, 0, "middle"},
          Case{TextAnchor::End, 0, "end"}, Case{TextAnchor::Start, -90, "turned"}}) {
        PlotScene scene;
        scene.width = 200;
        scene.height = 200;
        scene.frame = {.left = 0, .top = 0, .width = 200, .height = 200, .slices = 1};
        scene.primitives.push_back({PlotLayer::Axes, PlotText{.x = 100,
                                                              .y = 100,
                                                              .text = "MMMM",
                                                              .anchor = entry.anchor,
                                                              .size = 20,
                                                              .rotation = entry.rotation}});
        const QImage image = Drawn(scene, 200, 200);
        const auto [first, last] = InkColumns(image);
        ASSERT_LE(first, last) << entry.what << ": no ink";
        const int middle = (first + last) / 2;
        switch (entry.anchor) {
        case TextAnchor::Start:
            if (entry.rotation == 0) {
                EXPECT_NEAR(first, 100, 4) << entry.what;
            } else {
                // Turned upwards about its anchor: a narrow column ending at the anchor's x.
                EXPECT_LT(last - first, 24) << entry.what;
                EXPECT_NEAR(last, 100, 4) << entry.what;
            }
            break;
        case TextAnchor::Middle:
            EXPECT_NEAR(middle, 100, 4) << entry.what;
            break;
        case TextAnchor::End:
            EXPECT_NEAR(last, 100, 4) << entry.what;
            break;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const tavrel::testing::PrivateHome home;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
