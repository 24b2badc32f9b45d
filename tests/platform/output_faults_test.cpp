// Output faults for real: a whole run whose fitted file cannot be written, in a child process
// so that file-size limits and dropped privileges stay there. Each run must show its result,
// end with the file step's message, leave no temporary file and keep the earlier file whole.
#include "file_bytes.h"
#include "fit_fixture.h"
#include "run_error.h"
#include "run_process.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrel::testing {
namespace {

constexpr const char* kMeasured = "profile.txt";
constexpr const char* kFitted = "fitted_distribution_for_profile.csv";
constexpr const char* kEarlier = "an earlier result\r\n";

struct ChildOutcome {
    bool ran = false;  // false: the child could not set up its fault
    std::string shown; // the result text the run handed on
    std::string message;
};

// Runs the worked example in the current directory in a child that first calls `setUp`;
// the child reports back through a pipe: a status byte, the result text, NUL, the message.
ChildOutcome FitInChild(const std::function<bool()>& setUp)
{
    std::array<int, 2> channel{};
    if (::pipe(channel.data()) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string report(1, '0'); // the status byte, set to 1 once the fault is in place
        if (setUp()) {
            report[0] = '1';
            std::string shown;
            try {
                RunFitReplacing(FixedSources(kMeasured, {}), {},
                                [&shown](const std::string& text) { shown = text; });
                report += shown + '\0';
            } catch (const FitError& error) {
                report += shown + '\0' + error.what();
            }
        }
        const ssize_t ignored = ::write(channel[1], report.data(), report.size());
        static_cast<void>(ignored);
        ::_exit(0);
    }
    ::close(channel[1]);
    const std::string report = ReadAllFrom(channel[0]);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (report.empty() || report[0] != '1') {
        return {};
    }
    const auto split = report.find('\0');
    return {true, report.substr(1, split - 1), report.substr(split + 1)};
}

struct OutputFault {
    const char* name;
    std::function<void()> prepare; // in the parent, inside the scratch directory
    std::function<bool()> inChild; // just before the run; false when the fault cannot be set
    std::function<std::string()> message;
};

void PrintTo(const OutputFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class OutputFaultTest : public ::testing::TestWithParam<OutputFault> {};

TEST_P(OutputFaultTest, EndsWithItsMessageLeavingNoPartialFileAndTheEarlierFileWhole)
{
    const OutputFault& fault = GetParam();
    const ScratchDir dir;
    dir.Write(kMeasured, kWorkedExample);
    fault.prepare();
    const std::map<std::string, std::string> before = FolderSnapshot();

    const ChildOutcome outcome = FitInChild(fault.inChild);
    if (!outcome.ran) {
        GTEST_SKIP() << "the child could not set up the fault (no permission to drop root)";
    }

    EXPECT_EQ(outcome.shown, "Tortuosity = 0.500") << "the result comes before the file step";
    EXPECT_EQ(outcome.message, fault.message());
    EXPECT_EQ(FolderSnapshot(), before) << "a partial file was left or the earlier one changed";
}

const std::string kUnableToCreate = std::string("Unable to create file \"") + kFitted + "\"";

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputFaultTest,
    ::testing::Values(OutputFault{"DirectoryNotWritable",
                                  [] {
                                      WriteBytes(kFitted, kEarlier);
                                      ::chmod(".", 0555);
                                  },
                                  DropRootIfNeeded, [] { return kUnableToCreate; }},
                      // The limit lets the write begin and stops it partway through the 260 bytes.
                      OutputFault{"FileSizeLimitStopsTheWriteMidway",
                                  [] { WriteBytes(kFitted, kEarlier); },
                                  [] {
                                      std::signal(SIGXFSZ, SIG_IGN);
                                      const rlimit limit{100, 100};
                                      return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
                                  },
                                  [] { return std::string(kStreamWriteError); }},
                      OutputFault{"TargetIsADirectory",
                                  [] {
                                      std::filesystem::create_directory(kFitted);
                                      WriteBytes(std::string(kFitted) + "/kept.txt", kEarlier);
                                  },
                                  [] { return true; }, [] { return kUnableToCreate; }}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace tavrel::testing
