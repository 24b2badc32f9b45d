// One Markdown manual, one PDF per system: the lines marked for another system are left out,
// the markers never reach the page, and a marker out of place stops the build.
#include "platform_sections.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tavrel::manual {
namespace {

constexpr const char* kManual = "# Manual\n"
                                "Both systems.\n"
                                "<!-- linux -->\n"
                                "Start it from the desktop menu.\n"
                                "<!-- end -->\n"
                                "<!-- windows -->\n"
                                "Double-click tavrel.exe.\n"
                                "\n"
                                "Unpack it first.\n"
                                "<!-- end -->\n"
                                "| a | b |\n"
                                "|---|---|\n"
                                "| xdg-open | Linux row | <!-- linux -->\n"
                                "| explorer | Windows row |   <!-- windows -->\n"
                                "Last line <!-- a comment of the text -->";

TEST(ManualForPlatform, KeepsEachSystemsOwnLinesAndDropsTheMarkers)
{
    EXPECT_EQ(ManualForPlatform(kManual, "linux"), "# Manual\n"
                                                   "Both systems.\n"
                                                   "Start it from the desktop menu.\n"
                                                   "| a | b |\n"
                                                   "|---|---|\n"
                                                   "| xdg-open | Linux row |\n"
                                                   "Last line <!-- a comment of the text -->");
    EXPECT_EQ(ManualForPlatform(kManual, "windows"), "# Manual\n"
                                                     "Both systems.\n"
                                                     "Double-click tavrel.exe.\n"
                                                     "\n"
                                                     "Unpack it first.\n"
                                                     "| a | b |\n"
                                                     "|---|---|\n"
                                                     "| explorer | Windows row |\n"
                                                     "Last line <!-- a comment of the text -->");
}

TEST(ManualForPlatform, AMarkerOutOfPlaceIsAnErrorNamingItsLine)
{
    struct Case {
        const char* what;
        const char* markdown;
        const char* message;
    };
    const Case cases[] = {
        {"block left open", "a\n<!-- windows -->\nb\n", "line 3: the windows block is not closed"},
        {"block in a block", "<!-- linux -->\n<!-- windows -->\n<!-- end -->\n",
         "line 2: a block inside the linux block"},
        {"end with no block", "a\n<!-- end -->\n", "line 2: <!-- end --> with no block open"},
        {"end after text", "a <!-- end -->\n",
         "line 1: <!-- end --> must stand on a line of its own"},
    };
    for (const Case& c : cases) {
        try {
            (void)ManualForPlatform(c.markdown, "linux");
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
    }
    EXPECT_THROW((void)ManualForPlatform("a\n", "macos"), std::invalid_argument);
}

} // namespace
} // namespace tavrel::manual
