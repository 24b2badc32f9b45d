// Words joined into a Windows command line must come back unchanged from the split every
// program's C runtime makes (CommandLineToArgvW follows the same rules).
#include "command_line_windows.h"
#include "utf16_windows.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace tavrel {
namespace {

std::vector<std::string> SplitAsAProgramWould(const std::wstring& line)
{
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::string> split;
    for (int i = 0; words != nullptr && i < count; ++i) {
        split.push_back(Utf8FromWide(words[i]));
    }
    LocalFree(static_cast<HLOCAL>(words));
    return split;
}

TEST(QuotedCommandLine, EveryWordComesBackAsItWas)
{
    const std::vector<std::string> cases[] = {
        {"explorer", "manual.pdf"},
        {"prog.exe", "with blank.txt", "tab\there"},
        {"prog.exe", "", "empty before"},
        {"prog.exe", "say \"hi\"", "\"", "\\\""},
        {"prog.exe", "C:\\data\\", "C:\\data folder\\", "a\\\\b"},
        {"prog.exe", "\\\\server\\share\\x y.txt", "trailing\\\\"},
        {"prog.exe", "測定 データ.txt", "profil-é.txt"},
    };
    for (const auto& words : cases) {
        const auto line = QuotedCommandLine(words);
        ASSERT_TRUE(line.has_value()) << words[1];
        EXPECT_EQ(SplitAsAProgramWould(*line), words) << Utf8FromWide(*line);
    }
}

TEST(QuotedCommandLine, PlainWordsStayBareAsTheManualLineIsWritten)
{
    EXPECT_EQ(QuotedCommandLine({"explorer", "manual.pdf"}), std::wstring(L"explorer manual.pdf"));
}

TEST(QuotedCommandLine, WordsThatAreNotUtf8AreRefused)
{
    EXPECT_FALSE(QuotedCommandLine({"prog.exe", "\xff\xfe"}).has_value());
    EXPECT_FALSE(QuotedCommandLine({"prog.exe", std::string("a\0b", 3)}).has_value());
}

} // namespace
} // namespace tavrel
