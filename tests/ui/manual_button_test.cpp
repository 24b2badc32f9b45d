// The manual button: the system's opener started with "manual.pdf" in the current
// directory and not waited for; an opener that cannot start reaches the error dialog.
#include "file_bytes.h"
#include "form_fixture.h"
#include "manual_opener.h"
#include "process_start.h"
#include "scratch_dir.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tavrel::testing {
namespace {

using namespace tavrel::ui;

// Puts a folder first on PATH (or alone on it) for one test.
class PathOverride {
public:
    PathOverride(const std::filesystem::path& folder, bool alone)
    {
        if (const char* path = std::getenv("PATH")) {
            previous_ = path;
        }
        const std::string path = alone ? folder.string() : folder.string() + ":" + previous_;
        ::setenv("PATH", path.c_str(), 1);
    }
    PathOverride(const PathOverride&) = delete;
    PathOverride& operator=(const PathOverride&) = delete;
    ~PathOverride() { ::setenv("PATH", previous_.c_str(), 1); }

private:
    std::string previous_;
};

TEST(ManualButton, CommandLineOfThisSystem)
{
    EXPECT_EQ(JoinedCommandLine(ManualCommandLine()), "xdg-open manual.pdf");
}

TEST(ManualButton, StartsTheOpenerWithManualPdfInTheCurrentDirectory)
{
    ScratchDir dir;
    const std::filesystem::path bin = dir.Path() / "bin";
    std::filesystem::create_directory(bin);
    // A stand-in opener that records its arguments and where it ran, then keeps running
    // until the test releases it (10 s at most): the window must not wait for it.
    dir.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" \"$PWD\" > opened.tmp\n"
                              "mv opened.tmp opened.txt\n"
                              "for i in $(seq 100); do [ -e release ] && break; sleep 0.1; done\n"
                              "touch finished\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const PathOverride path(bin, false);
    FormFixture fixture;

    fixture.Form().Button2->click();
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "finished")); // not waited for

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::filesystem::exists(dir.Path() / "opened.txt"); }, 10000));
    EXPECT_EQ(ReadBytes(dir.Path() / "opened.txt"), "manual.pdf\n" + dir.Path().string() + "\n");
    dir.Write("release", ""); // let it end before its folder goes
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return std::filesystem::exists(dir.Path() / "finished"); }, 10000));
}

TEST(ManualButton, WithNoOpenerTheDialogNamesTheCommandAndTheErrorNumber)
{
    ScratchDir dir;
    std::filesystem::create_directory(dir.Path() / "empty");
    const PathOverride path(dir.Path() / "empty", true);
    FormFixture fixture;
    QStringList shown;
    fixture.Form().Guard() = HandlerGuard(
        [&](const QString& message) {
            shown << message;
            return ErrorChoice::GoOn;
        },
        [] { FAIL() << "OK goes on"; });

    fixture.Form().Button2->click();

    EXPECT_EQ(shown, QStringList{"Failed to execute xdg-open manual.pdf : 2"}); // ENOENT
}

} // namespace
} // namespace tavrel::testing
