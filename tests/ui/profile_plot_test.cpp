// One frame of the live plot, pixel by pixel as the plot area paints it: cell and slice
// centres, rows of 0 and 1, the open end of each polyline, and values outside the area
// clipped by the surface.
#include "bevel.h"
#include "disk_files.h"
#include "fit_inputs.h"
#include "fit_run.h"
#include "profile_plot.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <initializer_list>

namespace tavrel::testing {
namespace {

using namespace tavrel::ui;

const QColor kBackground(239, 239, 239);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// What `bevel` shows after drawing `run`; grab() paints it even while it is not on screen.
QImage ShownAfter(TBevel& bevel, const TFitRun& run)
{
    bevel.ShowProfiles(run, kBackground);
    return bevel.grab().toImage();
}

// A run as F leaves it: n measured slices, 2n cells.
TFitRun RunWith(std::initializer_list<double> cells, std::initializer_list<double> slices)
{
    TFitRun run;
    run.N = static_cast<int>(cells.size());
    run.L = run.N / 2.0; // N is even: one slice per two cells
    run.DX = run.L / run.N;
    std::size_t i = 1;
    for (const double c : cells)
        run.C[i++] = c;
    i = 1;
    for (const double m : slices)
        run.CM[i++] = m;
    return run;
}

int CountPixels(const QImage& image, QColor colour, QRect area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

TEST(ProfilePlot, WorkedExampleVerticesAndOpenEnds)
{
    const FitSources sources = SourcesOf({.file = TAVREL_EXAMPLE_PROFILE}, DiskFiles());
    TFitRun run = StartRun(sources);
    LoadMeasuredProfile(run, DiskFiles(), sources.fileName(), '.');
    SetUpModel(run, sources);
    GoldenSectionSearch(run);

    TBevel bevel;
    bevel.resize(312, 184);
    const QImage surface = ShownAfter(bevel, run);

    struct Pixel {
        QPoint at;
        QColor colour;
        bool is;
    };
    for (const Pixel& p : {Pixel{{7, 177}, kRed, true}, Pixel{{23, 175}, kRed, true},
                           Pixel{{39, 172}, kRed, true}, Pixel{{15, 176}, kBlack, true},
                           Pixel{{46, 170}, kBlack, true}, Pixel{{78, 155}, kBlack, true},
                           Pixel{{304, 9}, kRed, false}, Pixel{{296, 10}, kBlack, false}}) {
        EXPECT_EQ(surface.pixelColor(p.at) == p.colour, p.is)
            << p.at.x() << ',' << p.at.y() << " is "
            << surface.pixelColor(p.at).name().toStdString();
    }
}

TEST(ProfilePlot, OneSliceJoinsTheQuarterAndThreeQuarterCellsAndDrawsNoBlack)
{
    TBevel bevel;
    bevel.resize(312, 184);
    const QImage surface = ShownAfter(bevel, RunWith({0.25, 0.75}, {0.5}));

    const int from = ConcentrationRow(0.25, 184); // 138
    const int to = ConcentrationRow(0.75, 184);   // 46
    EXPECT_EQ(surface.pixelColor(78, from), kRed);
    EXPECT_NE(surface.pixelColor(234, to), kRed);                // the line stops short of its end
    EXPECT_EQ(CountPixels(surface, kRed, {0, 0, 79, 184}), 1);   // starts at the quarter
    EXPECT_EQ(CountPixels(surface, kRed, {234, 0, 78, 184}), 0); // ends short of three quarters
    EXPECT_EQ(CountPixels(surface, kRed, surface.rect()), 234 - 78); // one pixel per column
    EXPECT_EQ(CountPixels(surface, kBlack, surface.rect()), 0);
}

TEST(ProfilePlot, ZeroLiesJustBelowTheAreaAndOneOnTheTopFrameRowWhereItStays)
{
    EXPECT_EQ(ConcentrationRow(0.0, 184), 184);
    EXPECT_EQ(ConcentrationRow(1.0, 184), 0);
    EXPECT_EQ(ConcentrationRow(0.5, 184), 92);
    EXPECT_EQ(ConcentrationRow(0.9999, 184), 1); // trunc(183.98) = 183

    TBevel bevel;
    bevel.resize(312, 184);
    const QImage zeros = ShownAfter(bevel, RunWith({0, 0, 0, 0}, {0, 0}));
    EXPECT_EQ(CountPixels(zeros, kRed, zeros.rect()), 0);
    EXPECT_EQ(CountPixels(zeros, kBlack, zeros.rect()), 0);

    const QImage ones = ShownAfter(bevel, RunWith({1, 1, 1, 1}, {0, 0}));
    const int onTopRow = CountPixels(ones, kRed, {0, 0, 312, 1});
    EXPECT_EQ(onTopRow, 273 - 39); // from the first cell centre, short of the last
    // A later frame fills only the interior: the pixels on the frame ring stay.
    const QImage later = ShownAfter(bevel, RunWith({0, 0, 0, 0}, {0, 0}));
    EXPECT_EQ(CountPixels(later, kRed, {0, 0, 312, 1}), onTopRow);
    EXPECT_EQ(CountPixels(later, kRed, {0, 1, 312, 183}), 0);
}

TEST(ProfilePlot, ValuesOutsideZeroToOneAreClippedByTheSurface)
{
    struct Case {
        const char* what;
        std::initializer_list<double> cells;
        std::initializer_list<double> slices;
    };
    for (const Case& c : {Case{"above one", {0.5, 3, 0.5, 0.5}, {2, 0.5}},
                          Case{"below zero", {0.5, -2, 0.5, 0.5}, {-1, 0.5}},
                          Case{"far beyond", {0.5, 1e300, -1e300, 0.5}, {1e300, -1e300}}}) {
        TBevel bevel;
        bevel.resize(64, 32);
        const QImage surface = ShownAfter(bevel, RunWith(c.cells, c.slices));
        EXPECT_GT(CountPixels(surface, kRed, surface.rect()), 0) << c.what;
        EXPECT_EQ(surface.size(), QSize(64, 32)) << c.what;
    }
}

TEST(Bevel, DrawsItsLoweredFrameAndLeavesItsInteriorToTheWindow)
{
    QWidget window;
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, QColor(0, 128, 0)); // a background no frame uses
    window.setPalette(colours);
    window.setAutoFillBackground(true);
    window.resize(100, 80);
    auto* bevel = new TBevel(&window);
    bevel->setGeometry(10, 10, 60, 40);

    const QImage shot = window.grab().toImage();
    const QRgb shadow = window.palette().color(QPalette::Dark).rgb();
    const QRgb highlight = window.palette().color(QPalette::Light).rgb();
    EXPECT_EQ(shot.pixel(10, 30), shadow);    // left
    EXPECT_EQ(shot.pixel(40, 10), shadow);    // top
    EXPECT_EQ(shot.pixel(69, 30), highlight); // right
    EXPECT_EQ(shot.pixel(40, 49), highlight); // bottom
    EXPECT_EQ(shot.pixel(40, 30), qRgb(0, 128, 0));
    // Nothing drawn yet: the whole interior is the window's.
    EXPECT_EQ(CountPixels(shot, QColor(0, 128, 0), {11, 11, 58, 38}), 58 * 38);
}

TEST(Bevel, KeepsItsDrawingUntilItsSizeNoLongerFits)
{
    // Four cells at 1: a red line along the top frame row from x = 8 to 55, which no later
    // fill of the interior clears.
    const TFitRun ones = RunWith({1, 1, 1, 1}, {0, 0});
    const TFitRun zeros = RunWith({0, 0, 0, 0}, {0, 0});
    // A window colour no frame uses: an interior that no frame filled shows it.
    QPalette colours;
    colours.setColor(QPalette::Window, QColor(0, 128, 0));
    TBevel bevel;
    bevel.setPalette(colours);
    bevel.resize(64, 32);
    EXPECT_EQ(CountPixels(ShownAfter(bevel, ones), kRed, {0, 0, 64, 1}), 48);
    EXPECT_EQ(CountPixels(ShownAfter(bevel, zeros), kRed, {0, 0, 64, 1}), 48);
    // A later curve on the ring covers the marks it crosses: two slices at 1 draw black from
    // x = 16 to 47.
    const QImage covered = ShownAfter(bevel, RunWith({0, 0, 0, 0}, {1, 1}));
    EXPECT_EQ(CountPixels(covered, kBlack, {0, 0, 64, 1}), 32);
    EXPECT_EQ(CountPixels(covered, kRed, {0, 0, 64, 1}), 16);

    bevel.resize(80, 40);
    const QImage resized = bevel.grab().toImage();
    EXPECT_EQ(CountPixels(resized, kRed, resized.rect()), 0); // a drawing of the old size
    EXPECT_EQ(resized.pixel(0, 20), bevel.palette().color(QPalette::Dark).rgb());
    // The next frame starts from an empty area: the marks of the old size are gone.
    TBevel fresh;
    fresh.setPalette(colours);
    fresh.resize(80, 40);
    EXPECT_EQ(ShownAfter(bevel, zeros), ShownAfter(fresh, zeros));
    EXPECT_EQ(CountPixels(ShownAfter(bevel, zeros), kRed, {0, 0, 80, 1}), 0);
}

} // namespace
} // namespace tavrel::testing
