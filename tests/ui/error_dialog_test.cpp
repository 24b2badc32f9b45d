// The error dialog and the guard every handler runs through: the exact text, the buttons,
// OK going on, Cancel (or closing) ending the program with exit code 0.
#include "error_dialog.h"
#include "handler_guard.h"
#include "modal_answerer.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrel::testing {
namespace {

using namespace tavrel::ui;

const QString kTail = "\n\nPress Ok to ignore and risk data corruption.\n"
                      "Press Cancel to kill the program.";

TEST(ErrorDialog, TextAddsAFullStopOnlyWhereMissing)
{
    struct Case {
        QString message;
        QString start;
    };
    for (const Case& c : {Case{"Unable to open file \"a.txt\"", "Unable to open file \"a.txt\"."},
                          Case{"Stream write error", "Stream write error."},
                          Case{"Ends with a stop.", "Ends with a stop."}, Case{"", "."}}) {
        EXPECT_EQ(ErrorDialogText(c.message), c.start + kTail) << c.message.toStdString();
    }
}

TEST(ErrorDialog, CriticalIconTitleAndOkCancelButtons)
{
    QMessageBox box;
    SetUpErrorDialog(box, "Division by zero");
    EXPECT_EQ(box.icon(), QMessageBox::Critical);
    EXPECT_EQ(box.windowTitle(), QCoreApplication::applicationName());
    EXPECT_EQ(box.text(), "Division by zero." + kTail);
    ASSERT_EQ(box.buttons().size(), 2);
    EXPECT_EQ(box.defaultButton()->text(), "&OK");
    EXPECT_EQ(box.escapeButton()->text(), "Cancel");
}

TEST(ErrorDialog, EnterGoesOnWhileEscapeAndClosingEndTheProgram)
{
    struct Case {
        const char* what;
        std::function<void(QWidget&)> act;
        ErrorChoice choice;
    };
    const std::vector<Case> cases{
        {"Enter", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Return); }, ErrorChoice::GoOn},
        {"Escape", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); },
         ErrorChoice::EndProgram},
        {"close", [](QWidget& w) { w.close(); }, ErrorChoice::EndProgram},
    };
    for (const Case& c : cases) {
        ModalAnswerer answerer(c.act);
        EXPECT_EQ(ShowErrorDialog("Floating point overflow"), c.choice) << c.what;
        EXPECT_EQ(answerer.answered, 1) << c.what;
    }
}

struct GuardRecord {
    QStringList shown;
    int ended = 0;
    bool cleanedUp = false;
};

struct CleanUp {
    bool& done;
    ~CleanUp() { done = true; }
};

TEST(HandlerGuard, AnErrorEndsTheHandlerRunsItsCleanUpAndReachesTheDialog)
{
    struct Case {
        const char* what;
        ErrorChoice choice;
        bool terminationRequested;
        int shown;
        int ended;
    };
    for (const Case& c : {Case{"OK goes on", ErrorChoice::GoOn, false, 1, 0},
                          Case{"Cancel ends", ErrorChoice::EndProgram, false, 1, 1},
                          Case{"closing: nothing shown", ErrorChoice::EndProgram, true, 0, 0}}) {
        GuardRecord record;
        HandlerGuard guard(
            [&](const QString& message) {
                record.shown << message;
                return c.choice;
            },
            [&] { ++record.ended; });
        if (c.terminationRequested) {
            guard.RequestTermination();
        }
        bool after = false;
        guard.Run([&] {
            const CleanUp cleanUp{record.cleanedUp};
            throw std::runtime_error("Invalid floating point operation");
            after = true; // never reached
        });
        EXPECT_TRUE(record.cleanedUp) << c.what;
        EXPECT_FALSE(after) << c.what;
        EXPECT_EQ(record.shown.size(), c.shown) << c.what;
        if (c.shown > 0) {
            EXPECT_EQ(record.shown.front(), "Invalid floating point operation") << c.what;
        }
        EXPECT_EQ(record.ended, c.ended) << c.what;
    }
}

TEST(HandlerGuard, AnErrorWhileTheDialogShowsEndsTheProgram)
{
    int ended = 0;
    HandlerGuard* self = nullptr;
    HandlerGuard guard(
        [&](const QString&) {
            self->Run([] { throw std::runtime_error("second"); });
            return ErrorChoice::GoOn;
        },
        [&] { ++ended; });
    self = &guard;
    guard.Run([] { throw std::runtime_error("first"); });
    EXPECT_EQ(ended, 1);
}

TEST(HandlerGuardDeathTest, CancelEndsTheProgramAtOnceWithExitCodeZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            HandlerGuard guard([](const QString&) { return ErrorChoice::EndProgram; },
                               EndProgramNow);
            guard.Run([] { throw std::runtime_error("Stream write error"); });
            std::exit(3); // not reached when Cancel ends the program
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace tavrel::testing
