// The manual button: the system's opener started with "manual.pdf" in the current
// directory and not waited for, or else with the manual installed with the program; an
// opener that cannot start, or no manual anywhere, reaches the error dialog.
#include "file_bytes.h"
#include "form_fixture.h"
#include "manual_location.h"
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
    EXPECT_EQ(JoinedCommandLine(ManualCommandLine("manual.pdf")), "xdg-open manual.pdf");
    // an installed manual's path may hold a blank; it stays one word
    EXPECT_EQ(JoinedCommandLine(ManualCommandLine("/opt/my tools/manual.pdf")),
              "xdg-open \"/opt/my tools/manual.pdf\"");
}

// A scratch layout of an installed program: prefix/bin holds the executable and
// prefix/share/doc/tavrel the manual; the scratch folder itself is the current folder.
struct InstalledLayout {
    ScratchDir dir;
    std::filesystem::path bin = dir.Path() / "prefix" / "bin";

    InstalledLayout()
    {
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(dir.Path() / "prefix" / "share" / "doc" / "tavrel");
    }
};

TEST(ManualButton, FindsTheCurrentFoldersManualFirstThenTheInstalledOnes)
{
    struct Case {
        const char* name;
        std::vector<std::string> manuals; // relative to the scratch folder
        std::string expected;             // relative to it too; "manual.pdf" stays relative
    };
    const Case cases[] = {
        {"current folder first", {"manual.pdf", "prefix/bin/manual.pdf"}, "manual.pdf"},
        {"beside the program",
         {"prefix/bin/manual.pdf", "prefix/share/doc/tavrel/manual.pdf"},
         "prefix/bin/manual.pdf"},
        {"installed", {"prefix/share/doc/tavrel/manual.pdf"}, "prefix/share/doc/tavrel/manual.pdf"},
    };
    for (const Case& c : cases) {
        const InstalledLayout layout;
        for (const std::string& manual : c.manuals) {
            layout.dir.Write(manual, "%PDF-1.4\n");
        }
        const std::filesystem::path expected =
            c.expected == "manual.pdf" ? "manual.pdf" : layout.dir.Path() / c.expected;
        EXPECT_EQ(FindManual(layout.bin), expected) << c.name;
    }
}

TEST(ManualButton, NoManualAnywhereNamesEveryPlaceLookedAt)
{
    const InstalledLayout layout;
    std::filesystem::create_directory("manual.pdf"); // a folder of that name is no manual
    const std::string root = layout.dir.Path().string();
    try {
        OpenManual(layout.bin);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The manual was not found: looked for " + root + "/manual.pdf, " + root +
                      "/prefix/bin/manual.pdf or " + root + "/prefix/share/doc/tavrel/manual.pdf");
    }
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
    dir.Write("manual.pdf", "%PDF-1.4\n");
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
    dir.Write("manual.pdf", "%PDF-1.4\n");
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
