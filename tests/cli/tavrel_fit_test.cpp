// tavrel-fit end to end: a real process in a scratch directory.
#include "file_bytes.h"
#include "run_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tavrel::testing {
namespace {

const std::string kFit = TAVREL_FIT_EXECUTABLE;
const char* const kFitted = "fitted_distribution_for_profile.csv";

#ifdef _WIN32
// Windows file systems ignore case, and its shell leaves wildcards to the program.
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

ProcessResult Fit(std::vector<std::string> arguments, long fileSizeLimit = -1)
{
    arguments.insert(arguments.begin(), kFit);
    return RunProcess(arguments, fileSizeLimit);
}

// The worked example's fitted file, as the window writes it.
std::string ExpectedCsv()
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    EXPECT_EQ(Fit({"profile.txt"}).exitCode, 0);
    return ReadBytes(kFitted);
}

TEST(TavrelFit, FitsTheExampleWithTheWindowsDefaults)
{
    const ScratchDir dir;
    const ProcessResult result =
        Fit({TAVREL_EXAMPLE_PROFILE, "--hours", "100", "--temperature", "25", "--solute", "NaCl"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Tortuosity = 0.500\n");
    // Three-decimal data fitted almost exactly: the interval is as wide as their rounding.
    EXPECT_EQ(result.err, "interval: 0.498 to 0.501 (95 %)\n");
    const std::string csv = ReadBytes(kFitted);
    EXPECT_EQ(csv.substr(0, 39), "0.25, 0.040\r\n0.75, 0.049\r\n1.25, 0.068\r\n");
    EXPECT_EQ(csv.size(), 20U * 13U);
    EXPECT_EQ(csv.substr(csv.size() - 13), "9.75, 0.952\r\n");
    EXPECT_EQ(csv, ExpectedCsv());
}

TEST(TavrelFit, PassesEachOptionToTheRun)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--solute", "CaCl2"}, "Tortuosity = 0.624\n"},
        {{"--solute", "cacl2"}, "Tortuosity = 0.624\n"},
        {{"--solute", "NACL"}, "Tortuosity = 0.500\n"},
        {{"--temperature", "0"}, "Tortuosity = 0.545\n"},
        {{"--temperature=1e2"}, "Tortuosity = 0.399\n"},
        {{"--hours", "50.0"}, "Tortuosity = 0.999\n"},
        {{"--descending"}, "Tortuosity = 1.100\n"},
    };
    for (const auto& [options, expected] : cases) {
        std::vector<std::string> arguments = {"profile.txt"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ProcessResult result = Fit(arguments);
        EXPECT_EQ(result.exitCode, 0) << options[0] << result.err;
        EXPECT_EQ(result.out, expected) << options[0];
    }
}

// The help text is also the source of the manual page, so each value reads as a plain name.
TEST(TavrelFit, HelpShowsEachOptionWithAPlainValueName)
{
    const ProcessResult result = Fit({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    for (const char* option : {"--hours H ", "--temperature C ", "--solute S ", "--descending ",
                               "--model M ", "--slice-length CM ", "--jobs N ", "--output-dir DIR ",
                               "--summary FILE.csv ", "--json ", "--plot DIR "}) {
        EXPECT_NE(result.out.find(std::string("\n  ") + option), std::string::npos) << option;
    }
    for (const char* typeMark : {"TEXT:", "UINT", "{NaCl", "{cell"}) {
        EXPECT_EQ(result.out.find(typeMark), std::string::npos) << typeMark << "\n" << result.out;
    }
}

TEST(TavrelFit, TheIntervalFollowsASingleResultOnTheErrorOutput)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    dir.Write("two.txt", "0.3\n0.7\n");
    const struct {
        std::vector<std::string> arguments;
        const char* out;
        const char* interval;
    } cases[] = {
        {{"profile.txt"}, "Tortuosity = 0.500\n", "interval: 0.498 to 0.501 (95 %)"},
        {{"profile.txt", "--descending"},
         "Tortuosity = 1.100\n",
         "interval: 0.307 to 1.100 (95 %), open above: larger factors fit as well"},
        // A wide range: three significant digits in the result and in the interval.
        {{"profile.txt", "--range", "0.001", "10", "--hours", "1000"},
         "Tortuosity = 0.0500\n",
         "interval: 0.0498 to 0.0501 (95 %)"},
        {{"two.txt"}, nullptr, "interval: none for fewer than three values"},
        // The range's two numbers, then the file: the option takes two and no more.
        {{"--range", "0.001", "10", "--hours", "1000", "profile.txt"},
         "Tortuosity = 0.0500\n",
         "interval: 0.0498 to 0.0501 (95 %)"},
        {{"--range", "0.1", "1.1", "profile.txt"},
         "Tortuosity = 0.500\n",
         "interval: 0.498 to 0.501 (95 %)"},
    };
    for (const auto& c : cases) {
        const ProcessResult result = Fit(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        if (c.out != nullptr) {
            EXPECT_EQ(result.out, c.out) << c.arguments.back();
        }
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.interval) << c.arguments.back();
    }
}

TEST(TavrelFit, BadUsageExitsTwoWithUsageAndWritesNothing)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"profile.txt", "--hours", "100000.5"},
        {"profile.txt", "--hours", "-1"},
        {"profile.txt", "--hours", "abc"},
        {"profile.txt", "--hours", "5,0"},
        {"profile.txt", "--temperature", "101"},
        {"profile.txt", "--temperature", "nan"},
        {"profile.txt", "--solute", "KBr"},
        {"profile.txt", "--unknown"},
        {"profile.txt", "--jobs", "0"},
        {"profile.txt", "--jobs", "0x10"},
        {"profile.txt", "--jobs", "+4"},
        {"profile.txt", "--files-from"},
        {"profile.txt", "--range", "0.5", "0.1"},
        {"profile.txt", "--range", "0.5", "0.5"},
        {"profile.txt", "--range", "0.00001", "1"},
        {"profile.txt", "--range", "0.1", "11"},
        {"profile.txt", "--range", "0.1"},
    };
    for (const auto& arguments : cases) {
        const ProcessResult result = Fit(arguments);
        const std::string shown = arguments.empty() ? "(none)" : arguments.back();
        EXPECT_EQ(result.exitCode, 2) << shown;
        EXPECT_EQ(result.out, "") << shown;
        EXPECT_NE(result.err.find("Usage: tavrel-fit [OPTIONS] [FILE...]"), std::string::npos)
            << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(kFitted));
}

TEST(TavrelFit, FitErrorExitsOneWithTheMessageAndWritesNothing)
{
    const ScratchDir dir;
    const std::pair<std::string, std::string> cases[] = {
        {"0.5\nx\n", "\"x\" is an invalid float\n"},
        {"", "Invalid floating point operation\n"},
        {"0.5\n1e200\n", "Floating point overflow\n"},
    };
    for (const auto& [bytes, message] : cases) {
        dir.Write("profile.txt", bytes);
        const ProcessResult result = Fit({"profile.txt"});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, message);
        EXPECT_FALSE(std::filesystem::exists(kFitted));
    }
    const ProcessResult missing = Fit({"missing.txt"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "Unable to open file \"missing.txt\"\n");
}

// A plan's faults are found before anything is fitted, the first one named with its place.
TEST(TavrelFit, APlanRowWiderThanItsHeaderIsRefusedAndNothingIsWritten)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("b.txt", kWorkedExample);
    // Read by place, b.txt would fit at 4 hours and the 8 be dropped.
    dir.Write("plan.csv", "file,hours\na.txt,48\nb.txt,4,8\n");
    const ProcessResult result = Fit({"--plan", "plan.csv"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tavrel-fit: \"plan.csv\", row 3 has 3 cells where the header names 2 "
                          "columns; put a value that holds a comma in double quotes: nothing was "
                          "fitted\n");
    EXPECT_FALSE(std::filesystem::exists("fitted_distribution_for_a.csv"));
    EXPECT_FALSE(std::filesystem::exists("fitted_distribution_for_b.csv"));
}

TEST(TavrelFit, FailedWriteKeepsTheEarlierFileWhole)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    const std::string earlier = "an earlier result\r\n";
    dir.Write(kFitted, earlier);

    if (!kCanLimitFileSize) {
        GTEST_SKIP() << "no per-process file-size limit on this system to stop a write midway";
    }
    // The limit lets the write start and stops it midway through the 260 bytes.
    const ProcessResult result = Fit({"profile.txt"}, 100);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "Tortuosity = 0.500\n") << "the result comes before the file";
    EXPECT_EQ(result.err, "Stream write error\n");
    EXPECT_EQ(ReadBytes(kFitted), earlier);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "profile.txt" || name == kFitted) << "left behind: " << name;
    }
}

TEST(TavrelFit, TargetThatIsADirectoryCannotBeCreated)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    std::filesystem::create_directory(kFitted);
    const ProcessResult result = Fit({"profile.txt"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, std::string("Unable to create file \"") + kFitted + "\"\n");
    EXPECT_TRUE(std::filesystem::is_directory(kFitted));
}

TEST(TavrelFit, NamesOutsideAsciiReachTheFileSystemAsTheyAre)
{
    const ScratchDir dir;
    const std::u8string name = u8"測定 é.txt";
    std::ofstream(std::filesystem::path(name), std::ios::binary) << kWorkedExample;
    const ProcessResult result = Fit({std::string(name.begin(), name.end())});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Tortuosity = 0.500\n");
    EXPECT_EQ(ReadBytes(std::filesystem::path(u8"fitted_distribution_for_測定 é.csv")),
              ExpectedCsv());
}

TEST(TavrelFit, NamesDifferingOnlyInCaseClashWhereTheFileSystemIgnoresCase)
{
    const ScratchDir dir;
    std::filesystem::create_directory("sub");
    dir.Write("B.txt", kWorkedExample);
    dir.Write("sub/b.txt", kWorkedExample);
    const ProcessResult result = Fit({"B.txt", "sub/b.txt"});
    if (kWindows) {
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, "tavrel-fit: \"B.txt\" and \"sub/b.txt\" would both write "
                              "fitted_distribution_for_B.csv: nothing was fitted\n");
        EXPECT_FALSE(std::filesystem::exists("fitted_distribution_for_B.csv"));
    } else {
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(std::filesystem::exists("fitted_distribution_for_B.csv"));
        EXPECT_TRUE(std::filesystem::exists("fitted_distribution_for_b.csv"));
    }
}

// Windows hands a program its arguments as typed, and the program expands the wildcards;
// elsewhere the shell does, and a pattern that still reaches the program names a file.
TEST(TavrelFit, WildcardsNameTheMatchingFilesInNameOrder)
{
    const ScratchDir dir;
    std::filesystem::create_directories("sub/c.txt");
    dir.Write("sub/b.txt", kWorkedExample);
    dir.Write("sub/a.txt", kWorkedExample);
    dir.Write("sub/notes.md", "");
    if (!kWindows) {
        const ProcessResult literal = Fit({"sub/*.txt"});
        EXPECT_EQ(literal.exitCode, 1);
        EXPECT_EQ(literal.err, "Unable to open file \"sub/*.txt\"\n") << "not expanded";
        EXPECT_FALSE(std::filesystem::exists("fitted_distribution_for_a.csv"));
        return;
    }
    const ProcessResult result = Fit({"sub\\*.txt", "--output-dir", "out"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "sub\\a.txt: Tortuosity = 0.500, interval 0.498 to 0.501\n"
                          "sub\\b.txt: Tortuosity = 0.500, interval 0.498 to 0.501\n"
                          "2 fitted, 0 failed\n");
    const ProcessResult none = Fit({"sub\\none*.txt"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err, "Unable to open file \"sub\\none*.txt\"\n") << "kept as typed";
}

} // namespace
} // namespace tavrel::testing
