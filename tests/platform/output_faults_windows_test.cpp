// The faults of a fit's files as Windows makes them: another program holding a file open
// with no sharing, a read-only target, a folder in the target's place. Each run must end
// with the file step's message, leave no temporary file and keep the earlier file whole.
// (A write stopped midway needs a per-process file-size limit, which Windows lacks.)
#include "command_line_windows.h"
#include "file_access.h"
#include "file_bytes.h"
#include "fit_fixture.h"
#include "run_error.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tavrel::testing {
namespace {

constexpr const char* kMeasured = "profile.txt";
constexpr const char* kFitted = "fitted_distribution_for_profile.csv";
constexpr const char* kEarlier = "an earlier result\r\n";

// hold-file running with `name` open, until this object goes: a program of its own, so the
// refusal comes from the system's sharing check between processes.
class HeldByAnotherProgram {
public:
    explicit HeldByAnotherProgram(const std::string& name)
    {
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE childOut = nullptr;
        HANDLE childIn = nullptr;
        CreatePipe(&fromChild_, &childOut, &inherited, 0);
        CreatePipe(&childIn, &toChild_, &inherited, 0);
        SetHandleInformation(fromChild_, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(toChild_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childIn;
        startup.hStdOutput = childOut;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::optional<std::wstring> line = QuotedCommandLine({TAVREL_HOLD_FILE, name});
        started_ = line && CreateProcessW(nullptr, line->data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          nullptr, &startup, &process_);
        CloseHandle(childOut);
        CloseHandle(childIn);
        char answer[5] = {};
        DWORD count = 0;
        held_ = started_ && ReadFile(fromChild_, answer, 4, &count, nullptr) && count == 4 &&
                std::string(answer) == "held";
    }
    HeldByAnotherProgram(const HeldByAnotherProgram&) = delete;
    HeldByAnotherProgram& operator=(const HeldByAnotherProgram&) = delete;
    ~HeldByAnotherProgram()
    {
        CloseHandle(toChild_);
        if (started_) {
            WaitForSingleObject(process_.hProcess, INFINITE);
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
        CloseHandle(fromChild_);
    }
    [[nodiscard]] bool held() const { return held_; }

private:
    HANDLE fromChild_ = nullptr;
    HANDLE toChild_ = nullptr;
    PROCESS_INFORMATION process_{};
    bool started_ = false;
    bool held_ = false;
};

struct Outcome {
    std::string shown;
    std::string message;
};

Outcome FitWorkedExample()
{
    Outcome outcome;
    try {
        RunFitReplacing(FixedSources(kMeasured, {}), {},
                        [&outcome](const std::string& text) { outcome.shown = text; });
    } catch (const FitError& error) {
        outcome.message = error.what();
    }
    return outcome;
}

const std::string kUnableToCreate = std::string("Unable to create file \"") + kFitted + "\"";

struct TargetFault {
    const char* name;
    std::function<void()> prepare; // inside the scratch directory, after the earlier result
};

void PrintTo(const TargetFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class TargetFaultTest : public ::testing::TestWithParam<TargetFault> {};

TEST_P(TargetFaultTest, EndsWithUnableToCreateLeavingNoPartialFileAndTheEarlierFileWhole)
{
    const ScratchDir dir;
    dir.Write(kMeasured, kWorkedExample);
    GetParam().prepare();
    const std::map<std::string, std::string> before = FolderSnapshot();

    const Outcome outcome = FitWorkedExample();

    EXPECT_EQ(outcome.shown, "Tortuosity = 0.500") << "the result comes before the file step";
    EXPECT_EQ(outcome.message, kUnableToCreate);
    EXPECT_EQ(FolderSnapshot(), before) << "a partial file was left or the earlier one changed";
    SetFileAttributesW(std::filesystem::path(kFitted).c_str(), FILE_ATTRIBUTE_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetFaultTest,
    ::testing::Values(TargetFault{"ReadOnlyTarget",
                                  [] {
                                      WriteBytes(kFitted, kEarlier);
                                      SetFileAttributesW(std::filesystem::path(kFitted).c_str(),
                                                         FILE_ATTRIBUTE_READONLY);
                                  }},
                      TargetFault{"TargetIsADirectory",
                                  [] {
                                      std::filesystem::create_directory(kFitted);
                                      WriteBytes(std::string(kFitted) + "/kept.txt", kEarlier);
                                  }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(HeldFiles, TargetHeldByAnotherProgramIsNotReplaced)
{
    const ScratchDir dir;
    dir.Write(kMeasured, kWorkedExample);
    WriteBytes(kFitted, kEarlier);
    const std::map<std::string, std::string> before = FolderSnapshot();
    {
        const HeldByAnotherProgram holder(kFitted);
        ASSERT_TRUE(holder.held()) << "hold-file could not take the file";
        const Outcome outcome = FitWorkedExample();
        EXPECT_EQ(outcome.shown, "Tortuosity = 0.500");
        EXPECT_EQ(outcome.message, kUnableToCreate);
    }
    EXPECT_EQ(FolderSnapshot(), before);
}

TEST(HeldFiles, MeasuredFileHeldByAnotherProgramCannotBeOpenedUntilReleased)
{
    const ScratchDir dir;
    dir.Write(kMeasured, kWorkedExample);
    {
        const HeldByAnotherProgram holder(kMeasured);
        ASSERT_TRUE(holder.held()) << "hold-file could not take the file";
        const Outcome outcome = FitWorkedExample();
        EXPECT_EQ(outcome.shown, "") << "nothing is shown before the file is read";
        EXPECT_EQ(outcome.message, std::string("Unable to open file \"") + kMeasured + "\"");
        EXPECT_FALSE(std::filesystem::exists(kFitted));
    }
    EXPECT_EQ(FitWorkedExample().shown, "Tortuosity = 0.500") << "released, it reads again";
}

// A device named as an output ("NUL", as `--summary NUL` gives) is written into, never
// replaced by a file: no file of that name appears, and nothing else does either.
TEST(DeviceOutputs, AreWrittenIntoAndLeaveNoFile)
{
    const ScratchDir dir;
    const std::map<std::string, std::string> before = FolderSnapshot();
    EXPECT_NO_THROW(ReplaceFileContents("NUL", "file,factor\r\n"));
    StagedStream summary("NUL");
    summary.Append("file,factor\r\n");
    EXPECT_NO_THROW(summary.Finish());
    EXPECT_EQ(FolderSnapshot(), before);
}

} // namespace
} // namespace tavrel::testing
