// The hostile-use checks that need a fault only POSIX makes, listed on Windows so that a run
// shows what was not checked here and why.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tavrel::testing {
namespace {

struct UncheckedFault {
    const char* name;
    const char* reason;
};

void PrintTo(const UncheckedFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class PosixOnlyFault : public ::testing::TestWithParam<UncheckedFault> {};

TEST_P(PosixOnlyFault, IsNotCheckedOnWindows)
{
    GTEST_SKIP() << GetParam().reason;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PosixOnlyFault,
    ::testing::Values(
        UncheckedFault{"HugeInputsInALimitedAddressSpace",
                       "Windows has no per-process address-space limit"},
        UncheckedFault{"PrivateAndLinkedResults",
                       "Windows has no permission bits, and this system made no symbolic links"},
        UncheckedFault{"WriteOnlyFolder", "no folder that may be written but not listed"},
        UncheckedFault{"StopSignals", "wine's console refuses to send Ctrl+Break to a child "
                                      "(GenerateConsoleCtrlEvent fails), so the console "
                                      "handler is not exercised here"},
        UncheckedFault{"FullStandardOutput", "Windows has no /dev/full"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace tavrel::testing
