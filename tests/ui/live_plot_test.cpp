// The live plot inside a real fit: one frame per evaluation, the last one kept across
// repaints, and the pump as the only point where a run gives way to other events.
#include "disk_files.h"
#include "file_bytes.h"
#include "fit_inputs.h"
#include "form_fixture.h"
#include "profile_files.h"
#include "scratch_dir.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <span>

namespace tavrel::testing {
namespace {

using namespace tavrel::ui;

constexpr const char* kExample = TAVREL_EXAMPLE_PROFILE;
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// What `widget` shows, in one pixel format whether it sits in a window or stands alone.
QImage Shot(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Runs a function when an event posted to it is delivered.
class CallOnEvent : public QObject {
public:
    explicit CallOnEvent(std::function<void()> call) : call_(std::move(call)) {}

    void Post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User) {
            return QObject::event(event);
        }
        call_();
        return true;
    }

private:
    std::function<void()> call_;
};

TEST(LivePlot, OneFramePerEvaluationAndTheLastIsTheFittedProfile)
{
    ScratchDir dir;
    FormFixture fixture;
    TForm1& form = fixture.Form();
    int pumps = 0;
    std::vector<QImage> frames;
    form.SetEventPump([&] {
        ++pumps;
        frames.push_back(Shot(*form.bvlFigure));
    });
    form.FileNameEdit1->setText(kExample);

    form.Button1->click();

    EXPECT_EQ(pumps, 17);
    EXPECT_EQ(fixture.pauses.size(), 17u);
    ASSERT_EQ(frames.size(), 17u);
    EXPECT_NE(frames.front(), frames.back()); // the curves moved

    // The same fit without a window: its final cells are what the file holds, and drawn on
    // an empty bevel they give the frame the window shows.
    AtomicReplace replace;
    const TFitRun final = RunFit(SourcesOf({.file = kExample}, DiskFiles()), {},
                                 {.showResult = [](const std::string&) {}, .files = replace})
                              .run;
    const std::span<const double> cells(final.C.data() + 1, static_cast<std::size_t>(final.N));
    EXPECT_EQ(ReadBytes(dir.Path() / "fitted_distribution_for_profile.csv"),
              FittedProfileText(cells, final.DX, '.'));
    TBevel empty;
    empty.setPalette(form.palette());
    empty.resize(312, 184);
    empty.ShowProfiles(final, form.palette().color(QPalette::Window));
    EXPECT_EQ(Shot(*form.bvlFigure), Shot(empty));
}

TEST(LivePlot, TheLastCurvesSurviveARepaintOfTheWindow)
{
    ScratchDir dir;
    FormFixture fixture;
    TForm1& form = fixture.Form();
    const QPoint bevel = form.bvlFigure->pos();
    EXPECT_NE(form.grab().toImage().pixelColor(bevel + QPoint(7, 177)), kRed);
    form.FileNameEdit1->setText(kExample);
    form.Button1->click();

    form.hide();
    form.show();
    form.repaint();
    const QImage shot = form.grab().toImage();
    for (const QPoint p : {QPoint(7, 177), QPoint(23, 175), QPoint(39, 172)}) {
        EXPECT_EQ(shot.pixelColor(bevel + p), kRed) << p.x() << ',' << p.y();
    }
    for (const QPoint p : {QPoint(15, 176), QPoint(46, 170), QPoint(78, 155)}) {
        EXPECT_EQ(shot.pixelColor(bevel + p), kBlack) << p.x() << ',' << p.y();
    }
}

TEST(LivePlot, ValuesOutsideZeroToOneNeverReachTheWindowOutsideTheBevel)
{
    ScratchDir dir;
    FormFixture fixture;
    TForm1& form = fixture.Form();
    form.FileNameEdit1->setText(QString::fromStdString(dir.Write("wild.txt", "0.5\n3\n-2\n1e6\n")));
    const QImage before = form.grab().toImage();

    form.Button1->click();

    ASSERT_TRUE(form.edX->text().startsWith("Tortuosity = "));
    const QImage after = form.grab().toImage();
    const QRect bevel = form.bvlFigure->geometry();
    const QRect result = form.edX->geometry();
    const QRect notes = form.lblNotes->geometry(); // such values earn the fit notes
    int changed = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QPoint p(x, y);
            if (!bevel.contains(p) && !result.contains(p) && !notes.contains(p) &&
                after.pixel(p) != before.pixel(p)) {
                ++changed;
            }
        }
    }
    EXPECT_EQ(changed, 0);
}

TEST(LivePlot, EachEvaluationPumpsThenPausesOneHundredMilliseconds)
{
    ScratchDir dir;
    FormFixture fixture;
    TForm1& form = fixture.Form();
    std::string order;
    form.SetEventPump([&] { order += 'e'; });
    form.SetPause([&](std::chrono::milliseconds pause) {
        EXPECT_EQ(pause, std::chrono::milliseconds(100));
        order += 's';
    });
    form.FileNameEdit1->setText(kExample);
    form.Button1->click();

    std::string expected;
    for (int i = 0; i < 17; ++i) {
        expected += "es";
    }
    EXPECT_EQ(order, expected);
}

TEST(LivePlot, AnEventPostedDuringARunIsHandledInsideTheRun)
{
    ScratchDir dir;
    FormFixture fixture;
    TForm1& form = fixture.Form();
    int evaluations = 0;
    int handledAtEvaluation = -1;
    CallOnEvent receiver([&] { handledAtEvaluation = evaluations; });
    form.SetPause([&](std::chrono::milliseconds) {
        if (++evaluations == 1) {
            receiver.Post();
        }
    });
    form.FileNameEdit1->setText(kExample);
    form.Button1->click();

    EXPECT_EQ(handledAtEvaluation, 1); // by the second evaluation's pump, not after the run
}

TEST(LivePlot, AClickOnTheStartButtonDuringARunNestsASecondRun)
{
    ScratchDir dir;
    FormFixture fixture;
    TForm1& form = fixture.Form();
    int pauses = 0;
    CallOnEvent clickStart([&] { form.Button1->click(); });
    form.SetPause([&](std::chrono::milliseconds) {
        if (++pauses == 1) {
            clickStart.Post();
        }
    });
    form.FileNameEdit1->setText(kExample);
    form.Button1->click();

    EXPECT_EQ(pauses, 34);
    EXPECT_EQ(form.edX->text(), "Tortuosity = 0.500");
}

TEST(LivePlot, ClosingDuringARunLetsItFinishThenCloses)
{
    ScratchDir dir;
    FormFixture fixture;
    TForm1& form = fixture.Form();
    int pauses = 0;
    bool visibleAfterClose = false;
    form.SetPause([&](std::chrono::milliseconds) {
        ++pauses;
        if (pauses == 3) {
            form.close();
        } else if (pauses == 4) {
            visibleAfterClose = form.isVisible();
        }
    });
    form.FileNameEdit1->setText(kExample);
    form.Button1->click();

    EXPECT_TRUE(visibleAfterClose);
    EXPECT_EQ(pauses, 17);
    EXPECT_EQ(form.edX->text(), "Tortuosity = 0.500");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "fitted_distribution_for_profile.csv"));
    EXPECT_FALSE(form.isVisible());
}

TEST(LivePlot, AnErrorAfterACloseRequestShowsNoDialogAndStillCloses)
{
    ScratchDir dir;
    FormFixture fixture;
    TForm1& form = fixture.Form();
    int dialogs = 0;
    form.Guard() = HandlerGuard(
        [&](const QString&) {
            ++dialogs;
            return ErrorChoice::GoOn;
        },
        [] { FAIL() << "the program ends through the closed window"; });
    form.SetPause([&](std::chrono::milliseconds) {
        form.close();
        // The fitted file cannot replace a folder: the run fails as it writes.
        std::filesystem::create_directory(dir.Path() / "fitted_distribution_for_profile.csv");
    });
    form.FileNameEdit1->setText(kExample);
    form.Button1->click();

    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(form.edX->text(), "Tortuosity = 0.500");
    EXPECT_FALSE(form.isVisible());
}

TEST(LivePlot, WithNoRunClosingClosesAtOnce)
{
    FormFixture fixture;
    EXPECT_TRUE(fixture.Form().close());
    EXPECT_FALSE(fixture.Form().isVisible());
}

} // namespace
} // namespace tavrel::testing
