// The exit codes are one table: --help ends with it and the manual lists it row for row, so
// a code changed in one place and not the other fails here.
#include "command_line.h"
#include "exit_codes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tavrel::cli {
namespace {

std::string Manual()
{
    std::ifstream file(TAVREL_MANUAL_SOURCE, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ExitCodes, HelpEndsWithTheTable)
{
    const std::string help = ParseCommandLine({"--help"}).out;
    const std::string table = ExitCodesHelp() + "\n";
    ASSERT_GE(help.size(), table.size());
    EXPECT_EQ(help.substr(help.size() - table.size()), table);
    for (const ExitCodeMeaning& row : kExitCodes) {
        EXPECT_NE(table.find("\n  " + std::string(row.code) + " "), std::string::npos) << row.code;
    }
}

TEST(ExitCodes, TheManualListsEveryRowAsTheProgramDoes)
{
    const std::string manual = Manual();
    ASSERT_FALSE(manual.empty()) << TAVREL_MANUAL_SOURCE;
    for (const ExitCodeMeaning& row : kExitCodes) {
        const std::string line =
            "| " + std::string(row.code) + " | " + std::string(row.meaning) + " |\n";
        EXPECT_NE(manual.find(line), std::string::npos) << "the manual lacks the row " << line;
    }
}

TEST(ExitCodes, UsageErrorsEndWithTheRefusalCode)
{
    EXPECT_EQ(ParseCommandLine({"--hours", "x", "a.txt"}).exitCode, kExitRefused);
    EXPECT_EQ(ParseCommandLine({"--version"}).exitCode, kExitFitted);
}

} // namespace
} // namespace tavrel::cli
