// The workbench's plot of a real fit (specimen A of the lab series), offscreen: the picture
// the reports show, drawn to the widget's size; clicks and keys on its points, at 100 % and
// (run again with QT_SCALE_FACTOR=1.5) at 150 %; the live picture of a search; and the
// plot exported as PNG and SVG.
#include "fit_plot_widget.h"
#include "lab_mortar.h"
#include "plot_export.h"
#include "run_error.h"
#include "scratch_dir.h"
#include "series_fit.h"
#include "svg_plot.h"
#ifdef TAVREL_XML_CHECK
#include "xml_check.h"
#endif

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace tavrel::workbench {
namespace {

constexpr QSize kWidgetSize(900, 700);

// The fit the plot shows, with every probe of its search; fitted once for all the tests.
struct LabFit {
    cli::PlotInput plot;
    std::vector<SearchPicture> probes;
};

const LabFit& MortarAFit()
{
    static const LabFit fit = [] {
        Series series;
        series.specimens = {testing::MortarA(TAVREL_LAB_EXAMPLES)};
        LabFit result;
        SeriesFitWatch watch;
        watch.probed = [&result](const TFitRun& run) {
            result.probes.push_back(SearchPictureOf(run));
        };
        const std::vector<cli::FileReport> reports = FitSeries(series, watch);
        result.plot = reports.at(0).plot.value();
        return result;
    }();
    return fit;
}

// Where a point of the scene lands in a widget of `size`: the scene scaled evenly to fit,
// centred. Worked out here from the scene alone, so that a widget that maps its points
// differently from how it draws them is caught.
QPointF InWidget(const cli::PlotScene& scene, QSize size, double x, double y)
{
    const double scale = std::min(size.width() / scene.width, size.height() / scene.height);
    const double left = (size.width() - scene.width * scale) / 2;
    const double top = (size.height() - scene.height * scale) / 2;
    return {left + x * scale, top + y * scale};
}

QPointF MeasuredInWidget(const cli::PlotInput& plot, QSize size, std::size_t i)
{
    const cli::PlotScene scene = cli::SceneOf(plot);
    return InWidget(scene, size, scene.frame.X(plot.measuredAt.at(i)),
                    scene.frame.Y(plot.measured.at(i)));
}

bool Near(QColor colour, QColor wanted, int tolerance = 60)
{
    return std::abs(colour.red() - wanted.red()) < tolerance &&
           std::abs(colour.green() - wanted.green()) < tolerance &&
           std::abs(colour.blue() - wanted.blue()) < tolerance;
}

// Whether a pixel within `radius` device pixels of `at` (in device-independent pixels) is
// near `colour`.
bool ColourNear(const QImage& image, QPointF at, QColor colour, int radius = 2)
{
    const double ratio = image.devicePixelRatio();
    const QPoint centre = (at * ratio).toPoint();
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (image.rect().contains(p) && Near(image.pixelColor(p), colour)) {
                return true;
            }
        }
    }
    return false;
}

int PixelsNear(const QImage& image, QColor colour, int tolerance = 60)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += Near(image.pixelColor(x, y), colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

// The widget's scale as the run was told to set it: a run at 150 % must not pass at 100 %.
void ExpectTheScaleAsked(const QWidget& widget)
{
    const char* asked = std::getenv("QT_SCALE_FACTOR");
    EXPECT_DOUBLE_EQ(widget.devicePixelRatioF(), asked != nullptr ? std::atof(asked) : 1.0);
}

class FitPlotWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        widget.resize(kWidgetSize);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }

    FitPlotWidget widget;
    QSignalSpy measured{&widget, &FitPlotWidget::MeasuredPointClicked};
    QSignalSpy excluded{&widget, &FitPlotWidget::ExcludedPointClicked};
};

TEST_F(FitPlotWidgetTest, DrawsTheFitAsTheReportsDo)
{
    const cli::PlotInput& plot = MortarAFit().plot;
    ASSERT_FALSE(plot.residuals.empty());
    widget.SetFit(plot);
    const QImage image = widget.grab().toImage();
    ExpectTheScaleAsked(widget);
    EXPECT_EQ(image.size(), kWidgetSize * widget.devicePixelRatioF());

    for (std::size_t i = 0; i < plot.measured.size(); ++i) {
        EXPECT_TRUE(ColourNear(image, MeasuredInWidget(plot, kWidgetSize, i), Qt::black, 1))
            << "measured value " << i;
    }
    const cli::PlotScene scene = cli::SceneOf(plot);
    const std::size_t middle = plot.fitted.size() / 2;
    const double cell = (static_cast<double>(middle) + 0.5) * plot.cellWidth;
    EXPECT_TRUE(ColourNear(
        image,
        InWidget(scene, kWidgetSize, scene.frame.X(cell), scene.frame.Y(plot.fitted[middle])),
        Qt::red))
        << "the fitted curve";
    // The residual panel: its grey zero line runs across below the x axis's labels and title,
    // and the plot without residuals has none there.
    const auto greyRows = [&](const cli::PlotInput& shown) {
        widget.SetFit(shown);
        const QImage drawn = widget.grab().toImage();
        const cli::PlotScene laid = cli::SceneOf(shown);
        const auto grey = [&](double x, double y) {
            const QPointF at = InWidget(laid, kWidgetSize, x, y) * drawn.devicePixelRatio();
            return Near(drawn.pixelColor(at.toPoint()), QColor(0x99, 0x99, 0x99), 30);
        };
        const cli::PlotFrame& frame = laid.frame;
        int rows = 0;
        // Every half unit from below the axis title to the picture's foot.
        const double first = frame.top + frame.height + 46;
        for (int step = 0; first + step * 0.5 < laid.height; ++step) {
            const double y = first + step * 0.5;
            rows += grey(frame.left + frame.width * 0.3, y) &&
                            grey(frame.left + frame.width * 0.5, y) &&
                            grey(frame.left + frame.width * 0.7, y)
                        ? 1
                        : 0;
        }
        return rows;
    };
    cli::PlotInput bare = plot;
    bare.residuals.clear();
    EXPECT_GT(greyRows(plot), 0) << "the residual panel";
    EXPECT_EQ(greyRows(bare), 0) << "no panel without residuals";
}

TEST_F(FitPlotWidgetTest, DrawsTheUncertaintiesGivenAndForgetsThemWithTheFit)
{
    const cli::PlotInput& plot = MortarAFit().plot;
    const cli::PlotScene scene = cli::SceneOf(plot);
    // A bar of ±0.1 on the first value: its upper cap stands clear of the dot and the line.
    const QPointF cap = InWidget(scene, kWidgetSize, scene.frame.X(plot.measuredAt[0]),
                                 scene.frame.Y(plot.measured[0] + 0.1));
    widget.SetFit(plot);
    widget.SetUncertainties({0.1});
    EXPECT_TRUE(ColourNear(widget.grab().toImage(), cap, Qt::black, 1));
    widget.SetFit(plot);
    EXPECT_FALSE(ColourNear(widget.grab().toImage(), cap, Qt::black, 1));
}

TEST_F(FitPlotWidgetTest, PromptsWhileEmpty)
{
    const QImage empty = widget.grab().toImage();
    EXPECT_GT(PixelsNear(empty, QColor(0x66, 0x66, 0x66), 50), 0) << "the prompt";
    EXPECT_EQ(PixelsNear(empty, Qt::red), 0);
    widget.SetFit(MortarAFit().plot);
    widget.Clear();
    EXPECT_EQ(widget.grab().toImage(), empty);
}

TEST_F(FitPlotWidgetTest, AClickOnAPointAsksForItsToggle)
{
    const cli::PlotInput& plot = MortarAFit().plot;
    widget.SetFit(plot);
    ExpectTheScaleAsked(widget);
    // The cracked slice, left out: between slices 7 and 9 (29.4 to 33.2 mm), 2.61 %.
    const double position = 31.3 / plot.positionUnit.value().perSlice;
    widget.SetExcluded({{.position = position, .value = 2.61, .row = testing::kMortarACrackedRow}});
    const cli::PlotScene scene = cli::SceneOf(plot);
    const QPointF left = InWidget(scene, kWidgetSize, scene.frame.X(position),
                                  scene.frame.Y(plot.levels->ToModel(2.61)));

    // Hollow: white inside a grey ring.
    const QImage image = widget.grab().toImage();
    EXPECT_TRUE(Near(image.pixelColor((left * image.devicePixelRatio()).toPoint()), Qt::white, 20));
    EXPECT_TRUE(ColourNear(image, left, QColor(0x99, 0x99, 0x99), 6));

    for (const std::size_t i : {std::size_t{0}, std::size_t{4}, plot.measured.size() - 1}) {
        // A few pixels off the point still lands on it.
        const QPointF at = MeasuredInWidget(plot, kWidgetSize, i) + QPointF(2, -2);
        QTest::mouseClick(&widget, Qt::LeftButton, {}, at.toPoint());
        ASSERT_EQ(measured.count(), 1) << "point " << i;
        EXPECT_EQ(measured.takeFirst().at(0).value<std::size_t>(), i);
    }
    QTest::mouseClick(&widget, Qt::LeftButton, {}, left.toPoint());
    ASSERT_EQ(excluded.count(), 1);
    EXPECT_EQ(excluded.takeFirst().at(0).value<std::size_t>(), testing::kMortarACrackedRow);

    // Empty space in the frame, off the widget's plot, and another button: nothing.
    QTest::mouseClick(
        &widget, Qt::LeftButton, {},
        InWidget(scene, kWidgetSize, scene.frame.X(0.2), scene.frame.Y(0.95)).toPoint());
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(&widget, Qt::RightButton, {},
                      MeasuredInWidget(plot, kWidgetSize, 0).toPoint());
    EXPECT_EQ(measured.count(), 0);
    EXPECT_EQ(excluded.count(), 0);
}

TEST_F(FitPlotWidgetTest, HoveringAPointShowsItTakesAClick)
{
    const cli::PlotInput& plot = MortarAFit().plot;
    widget.SetFit(plot);
    QTest::mouseMove(&widget, MeasuredInWidget(plot, kWidgetSize, 3).toPoint());
    EXPECT_EQ(widget.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&widget, QPoint(2, 2));
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FitPlotWidgetTest, APointsTipTellsItsDepthAndValue)
{
    const cli::PlotInput& plot = MortarAFit().plot;
    widget.SetFit(plot);
    widget.SetExcluded({{.position = 31.3 / plot.positionUnit.value().perSlice,
                         .value = 2.61,
                         .row = testing::kMortarACrackedRow}});
    const cli::PlotScene scene = cli::SceneOf(plot);
    struct Case {
        QPointF at;
        QString text; // empty: no tip
    };
    // The third slice, 8.4 to 12.2 mm, holds 0.43 %.
    const Case cases[] = {
        {MeasuredInWidget(plot, kWidgetSize, 2),
         "depth 10.3 mm, value 0.43\nClick to leave it out of the fit"},
        {InWidget(scene, kWidgetSize, scene.frame.X(31.3 / plot.positionUnit->perSlice),
                  scene.frame.Y(plot.levels->ToModel(2.61))),
         "depth 31.3 mm, value 2.61 (row 10, left out)\nClick to bring it back"},
        {QPointF(2, 2), ""},
    };
    for (const Case& entry : cases) {
        const QPoint at = entry.at.toPoint();
        QHelpEvent help(QEvent::ToolTip, at, widget.mapToGlobal(at));
        QApplication::sendEvent(&widget, &help);
        // Away from the points the event is left to the window, and no tip is shown.
        EXPECT_EQ(help.isAccepted(), !entry.text.isEmpty()) << entry.text.toStdString();
        if (!entry.text.isEmpty()) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text().toStdString(), entry.text.toStdString());
        }
        QToolTip::hideText();
    }
}

TEST_F(FitPlotWidgetTest, KeysWalkThePointsFromLeftToRight)
{
    const cli::PlotInput& plot = MortarAFit().plot;
    widget.SetFit(plot);
    // The value left out stands between the 7th and 8th measured value.
    const double position = 31.3 / plot.positionUnit.value().perSlice;
    widget.SetExcluded({{.position = position, .value = 2.61, .row = testing::kMortarACrackedRow}});
    widget.setFocus();
    struct Case {
        const char* what;
        std::vector<Qt::Key> keys;
        std::optional<std::size_t> measuredIndex;
        std::optional<std::size_t> excludedRow;
    };
    const Case cases[] = {
        {"the first point", {Qt::Key_Right, Qt::Key_Space}, 0, {}},
        {"three on", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}, 3, {}},
        {"back one", {Qt::Key_Left, Qt::Key_Enter}, 2, {}},
        {"the one left out", std::vector<Qt::Key>(5, Qt::Key_Right), {}, {}},
        {"... taken back", {Qt::Key_Space}, {}, testing::kMortarACrackedRow},
        {"the one after it", {Qt::Key_Down, Qt::Key_Space}, 7, {}},
        {"no further than the last", std::vector<Qt::Key>(20, Qt::Key_Right), {}, {}},
        {"... which is the last measured", {Qt::Key_Space}, plot.measured.size() - 1, {}},
    };
    for (const Case& entry : cases) {
        for (const Qt::Key key : entry.keys) {
            QTest::keyClick(&widget, key);
        }
        ASSERT_EQ(measured.count(), entry.measuredIndex ? 1 : 0) << entry.what;
        ASSERT_EQ(excluded.count(), entry.excludedRow ? 1 : 0) << entry.what;
        if (entry.measuredIndex) {
            EXPECT_EQ(measured.takeFirst().at(0).value<std::size_t>(), *entry.measuredIndex)
                << entry.what;
        }
        if (entry.excludedRow) {
            EXPECT_EQ(excluded.takeFirst().at(0).value<std::size_t>(), *entry.excludedRow)
                << entry.what;
        }
    }
}

TEST_F(FitPlotWidgetTest, ShowsTheSearchLiveAndTakesNoClicksMeanwhile)
{
    const LabFit& fit = MortarAFit();
    widget.SetFit(fit.plot);
    const SearchPicture& first = fit.probes.front();
    widget.ShowSearch(first);
    const QImage image = widget.grab().toImage();

    // The trial profile, red, where the first probe puts it (no residual panel meanwhile).
    const cli::PlotInput live = PlotOfSearch(first, fit.plot.title, "trial", fit.plot.positionUnit);
    const cli::PlotScene scene = cli::SceneOf(live);
    const std::size_t middle = first.trial.size() / 2;
    const double cell = (static_cast<double>(middle) + 0.5) * first.cellWidth;
    EXPECT_TRUE(ColourNear(
        image,
        InWidget(scene, kWidgetSize, scene.frame.X(cell), scene.frame.Y(first.trial[middle])),
        Qt::red));
    EXPECT_NE(first.trial[middle], fit.plot.fitted[middle]);

    const QPoint point = MeasuredInWidget(live, kWidgetSize, 4).toPoint();
    QTest::mouseClick(&widget, Qt::LeftButton, {}, point);
    EXPECT_EQ(measured.count(), 0);
    // The finished fit answers again.
    widget.SetFit(fit.plot);
    QTest::mouseClick(&widget, Qt::LeftButton, {},
                      MeasuredInWidget(fit.plot, kWidgetSize, 4).toPoint());
    EXPECT_EQ(measured.count(), 1);
}

TEST(PlotExport, PngHasTheSizeAskedAndThePlotsColours)
{
    const QImage image = PlotPng(MortarAFit().plot, QSize(720, 600), 2.0);
    EXPECT_EQ(image.size(), QSize(1440, 1200));
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_GT(PixelsNear(image, Qt::red, 40), 200) << "the fitted curve";
    EXPECT_GT(PixelsNear(image, Qt::black, 40), 200) << "the measured values";
    EXPECT_TRUE(Near(image.pixelColor(1, 1), Qt::white, 1));
}

TEST(PlotExport, SavesByTheSuffixAndRefusesOthers)
{
    const testing::ScratchDir scratch(testing::ScratchDir::Cwd::Stay);
    const cli::PlotInput& plot = MortarAFit().plot;

    const std::filesystem::path png = scratch.Path() / "mortar-A.PNG";
    SavePlot(plot, png, QSize(360, 300), 1.5);
    const QImage picture(QString::fromStdString(png.string()), "PNG");
    EXPECT_EQ(picture.size(), QSize(540, 450));

    const std::filesystem::path svg = scratch.Path() / "mortar-A.svg";
    SavePlot(plot, svg, QSize(360, 300), 1.0);
    const std::string document = testing::ReadBytes(svg);
    EXPECT_EQ(document, cli::SvgPlot(plot));
#ifdef TAVREL_XML_CHECK
    EXPECT_EQ(testing::XmlError(document), std::nullopt);
#else
    std::cout << "no XML reader in this build: the SVG is not parsed\n";
#endif

    const std::filesystem::path text = scratch.Path() / "mortar-A.txt";
    EXPECT_THROW(SavePlot(plot, text, QSize(360, 300), 1.0), FitError);
    EXPECT_FALSE(std::filesystem::exists(text));
    EXPECT_EQ(PlotFormatOf("plot.Svg"), PlotFormat::Svg);
    EXPECT_EQ(PlotFormatOf("plot"), std::nullopt);
}

} // namespace
} // namespace tavrel::workbench
