// CNumberLocale under a decimal-comma locale set for the whole process, as Qt sets the user's:
// printf prints a point while one lives on the thread, the locale's comma again after it, and
// other threads keep the process's locale meanwhile.
#include "c_number_locale.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <string>
#include <thread>

namespace tavrel::testing {
namespace {

// "%.16G", as the workbook writer prints a cell's number.
std::string Printed(double value)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.16G", value);
    return text.data();
}

// The process's locale for the test's span, the C locale again after it.
class ProcessLocale {
public:
    explicit ProcessLocale(const char* name) : set_(std::setlocale(LC_ALL, name) != nullptr) {}
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;
    ~ProcessLocale() { std::setlocale(LC_ALL, "C"); }
    [[nodiscard]] bool Set() const { return set_; }

private:
    bool set_;
};

TEST(CNumberLocale, PrintsAPointOnItsThreadOnly)
{
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(name);
        const ProcessLocale locale(name);
        if (!locale.Set()) {
            GTEST_SKIP() << "the locale " << name
                         << " is not installed (scripts/install-deps test installs it)";
        }
        ASSERT_EQ(Printed(0.42), "0,42");
        {
            const CNumberLocale numbers;
            EXPECT_EQ(Printed(0.42), "0.42");
            {
                // Nested, as a call inside another guarded one: the inner end keeps the point.
                const CNumberLocale inner;
            }
            EXPECT_EQ(Printed(-1.5e-7), "-1.5E-07");
            std::string elsewhere;
            std::thread([&elsewhere] { elsewhere = Printed(0.42); }).join();
            EXPECT_EQ(elsewhere, "0,42");
        }
        EXPECT_EQ(Printed(0.42), "0,42");
    }
}

} // namespace
} // namespace tavrel::testing
