// Names and file contents that would break tavrel-fit's outputs or speak to the terminal:
// a line break that forges a result line, escape sequences, bytes that are not UTF-8, an
// encoded surrogate, U+FFFE, a name that looks escaped. Every file keeps one result line and
// one summary row that name it, shown escaped and readable back to its bytes; the plots stay
// XML; the JSON records tell every name apart. POSIX: other systems refuse such names.
#include "file_bytes.h"
#include "run_process.h"
#include "scratch_dir.h"
#include "shell_word.h"
#ifdef TAVREL_XML_CHECK
#include "xml_check.h"
#endif

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

// Each fits the worked example; the last two differ only in a byte that is not UTF-8.
const std::vector<std::string> kHostileNames = {
    "plain name.txt",
    "forged\nb.txt: Tortuosity = 0.999",
    "\x1b[2J\x1b]0;owned\x07colour.txt",
    "tab\there.txt",
    "c1\xc2\x9bm.txt",
    "surrogate\xed\xa0\x80.txt",
    "nonchar\xef\xbf\xbe.txt",
    "'quoted.txt",
    "byte\xff.txt",
    "byte\xfe.txt",
};

// Not created: its "Unable to open" message quotes the name.
const std::string kMissing = "gone\nc.txt: error: forged";
// A bad line with escape sequences; the message quotes it.
const std::string kBadContents = "contents.txt";
constexpr std::string_view kBadLine = "\x1b]0;owned\x07\x1b[2J\xff";

std::vector<std::string> Command(const std::vector<std::string>& names,
                                 const std::vector<std::string>& options)
{
    std::vector<std::string> command = {TAVREL_FIT_EXECUTABLE};
    command.insert(command.end(), options.begin(), options.end());
    command.emplace_back("--");
    command.insert(command.end(), names.begin(), names.end());
    return command;
}

// The name a shown form stands for: itself, or what the shell reads from the escaped form.
std::string NameOf(const std::string& shown)
{
    return shown.starts_with('\'') ? ShellWordBytes(shown).value_or("<unreadable: " + shown + ">")
                                   : shown;
}

bool HasControlByte(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\n' && c != '\r') || byte == 0x7f;
    });
}

std::vector<std::string> Split(std::string_view text, std::string_view end)
{
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const std::size_t at = text.find(end);
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at == std::string_view::npos ? text.size() : at + end.size());
    }
    return pieces;
}

class HostileNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const std::string& name : kHostileNames) {
            dir_.Write(name, kWorkedExample);
        }
        dir_.Write(kBadContents, std::string(kBadLine) + "\n0.5\n");
        names_ = kHostileNames;
        names_.push_back(kMissing);
        names_.push_back(kBadContents);
    }

    const ScratchDir dir_;
    std::vector<std::string> names_;
};

TEST_F(HostileNames, EachFileKeepsOneResultLineThatNamesIt)
{
    const ProcessResult result = RunProcess(Command(names_, {"--jobs", "2"}));
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_FALSE(HasControlByte(result.out)) << result.out;
    const std::vector<std::string> lines = Split(result.out, "\n");
    ASSERT_EQ(lines.size(), names_.size() + 1) << result.out;
    for (std::size_t i = 0; i < kHostileNames.size(); ++i) {
        const std::size_t end = lines[i].rfind(": Tortuosity = 0.500");
        ASSERT_NE(end, std::string::npos) << lines[i];
        EXPECT_EQ(NameOf(lines[i].substr(0, end)), kHostileNames[i]) << lines[i];
    }
    EXPECT_EQ(lines[0], "plain name.txt: Tortuosity = 0.500, interval 0.498 to 0.501");
    EXPECT_EQ(lines[1], "'forged'$'\\n''b.txt: Tortuosity = 0.999': Tortuosity = 0.500, "
                        "interval 0.498 to 0.501");
    EXPECT_EQ(lines[kHostileNames.size()],
              "'gone'$'\\n''c.txt: error: forged': error: Unable to open file "
              "\"gone\\nc.txt: error: forged\"");
    EXPECT_EQ(lines[kHostileNames.size() + 1],
              "contents.txt: error: \"\\033]0;owned\\a\\033[2J\\377\" is an invalid float");
    EXPECT_EQ(lines.back(), "10 fitted, 2 failed");
}

TEST_F(HostileNames, SingleFileErrorIsEscapedOnStderr)
{
    const ProcessResult result = RunProcess(Command({kBadContents}, {}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "\"\\033]0;owned\\a\\033[2J\\377\" is an invalid float\n");
}

TEST_F(HostileNames, RefusalNamesTheCollidingFilesEscaped)
{
    fs::create_directory("d");
    dir_.Write("d/forged\nb.txt: Tortuosity = 0.999", kWorkedExample);
    const ProcessResult result =
        RunProcess(Command({kHostileNames[1], "d/" + kHostileNames[1]}, {}));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_FALSE(HasControlByte(result.err)) << result.err;
    EXPECT_NE(result.err.find("\"forged\\nb.txt: Tortuosity = 0.999\""), std::string::npos)
        << result.err;
}

TEST_F(HostileNames, UsageErrorQuotesAnArgumentEscaped)
{
    const std::vector<std::pair<std::string, std::string>> arguments = {
        {"--\x1b[2Jx.txt", "--\\033[2Jx.txt"}, {"1\x1b[2J", "\"1\\033[2J\""}};
    for (const auto& [argument, shown] : arguments) {
        std::vector<std::string> command = {TAVREL_FIT_EXECUTABLE, "a.txt", argument};
        if (!argument.starts_with("--")) {
            command.insert(command.begin() + 2, "--hours");
        }
        const ProcessResult result = RunProcess(command);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_FALSE(HasControlByte(result.err)) << result.err;
        EXPECT_NE(result.err.find(shown), std::string::npos) << result.err;
    }
}

TEST_F(HostileNames, SummaryHasOneRowPerFileNamingIt)
{
    const ProcessResult result = RunProcess(Command(kHostileNames, {"--summary", "summary.csv"}));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string summary = ReadBytes("summary.csv");
    EXPECT_FALSE(HasControlByte(summary));
    const std::vector<std::string> rows = Split(summary, "\r\n");
    ASSERT_EQ(rows.size(), kHostileNames.size() + 1) << summary;
    for (std::size_t i = 0; i < kHostileNames.size(); ++i) {
        // No shown name holds a comma or a double quote, so the first field is unquoted.
        EXPECT_EQ(NameOf(rows[i + 1].substr(0, rows[i + 1].find(','))), kHostileNames[i])
            << rows[i + 1];
    }
}

TEST_F(HostileNames, PlotsAreWellFormedXml)
{
#ifdef TAVREL_XML_CHECK
    const ProcessResult result = RunProcess(Command(kHostileNames, {"--plot", "plots"}));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::size_t plots = 0;
    for (const fs::directory_entry& plot : fs::directory_iterator("plots")) {
        ++plots;
        const std::string svg = ReadBytes(plot.path());
        EXPECT_EQ(XmlError(svg), std::nullopt) << svg.substr(0, 400);
    }
    EXPECT_EQ(plots, kHostileNames.size());
#else
    GTEST_SKIP() << "no XML parser (expat) in this build";
#endif
}

TEST_F(HostileNames, JsonRecordsTellEveryNameApart)
{
    const ProcessResult result = RunProcess(Command(kHostileNames, {"--json"}));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> lines = Split(result.out, "\n");
    ASSERT_EQ(lines.size(), kHostileNames.size());
    std::set<std::pair<std::string, std::string>> seen;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::ordered_json record = nlohmann::ordered_json::parse(lines[i]);
        const std::string file = record.at("file");
        const std::string bytes = record.value("file_bytes", "");
        EXPECT_TRUE(seen.emplace(file, bytes).second) << lines[i];
        if (bytes.empty()) {
            EXPECT_EQ(file, kHostileNames[i]);
            EXPECT_EQ(record.begin().key(), "file");
            EXPECT_EQ(std::next(record.begin()).key(), "solute") << "no added field";
        } else {
            std::string name;
            for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
                name += static_cast<char>(std::stoi(bytes.substr(at, 2), nullptr, 16));
            }
            EXPECT_EQ(name, kHostileNames[i]);
        }
    }
    EXPECT_EQ(seen.size(), kHostileNames.size());
}

} // namespace
} // namespace tavrel::testing
