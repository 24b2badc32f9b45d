// One measured file on Windows: open with no sharing against every other open, shared by
// the readers of this process whatever name each used, and free again the moment the last
// of them is done. Another holder is waited for, with a bound.
#include "exclusive_read_windows.h"
#include "file_access.h"
#include "run_error.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

namespace tavrel::testing {
namespace {

// Whether anyone else could open the file for reading now, whatever sharing they allow.
bool FreeForOthers(const wchar_t* name)
{
    const HANDLE file =
        CreateFileW(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

std::string ReadAll(const std::string& name)
{
    std::string bytes;
    ReadInPieces(name, [&](std::string_view piece) {
        bytes += piece;
        return NeedOfBytes::All;
    });
    return bytes;
}

TEST(ExclusiveRead, IsSharedWithinTheProcessAndHeldAgainstOthers)
{
    const ScratchDir dir;
    dir.Write("a.txt", "0.5\n");
    ASSERT_TRUE(CreateHardLinkW(L"alias.txt", L"a.txt", nullptr));
    {
        const ExclusiveRead held(L"a.txt");
        ASSERT_TRUE(held.Opened());
        EXPECT_FALSE(FreeForOthers(L"a.txt"));
        const ExclusiveRead joined(L"ALIAS.TXT");
        EXPECT_TRUE(joined.Opened()) << "the same file under another name";
        char bytes[8] = {};
        EXPECT_EQ(joined.ReadAt(2, bytes, sizeof bytes), 2U);
        EXPECT_EQ(std::string(bytes, 2), "5\n");
        EXPECT_EQ(held.ReadAt(4, bytes, sizeof bytes), 0U) << "the end, not a failure";
    }
    EXPECT_TRUE(FreeForOthers(L"a.txt")) << "closed with its last reader";
}

TEST(ExclusiveRead, ReadingNestedUnderTwoNamesSeesEveryByte)
{
    const ScratchDir dir;
    dir.Write("a.txt", std::string(200000, '7'));
    ASSERT_TRUE(CreateHardLinkW(L"alias.txt", L"a.txt", nullptr));
    std::string inner;
    std::string outer;
    ReadInPieces("a.txt", [&](std::string_view piece) {
        if (inner.empty()) {
            inner = ReadAll("alias.txt");
        }
        outer += piece;
        return NeedOfBytes::All;
    });
    EXPECT_EQ(outer.size(), 200000U);
    EXPECT_EQ(inner, outer);
}

TEST(ExclusiveRead, RefusesWhatIsNoMeasuredFile)
{
    const ScratchDir dir;
    CreateDirectoryW(L"folder", nullptr);
    for (const char* name : {"missing.txt", "folder", "NUL", "CON"}) {
        EXPECT_THROW(ReadAll(name), FitError) << name;
    }
}

// Held by an open that shares nothing: another program's, as far as the reader can tell. It
// is waited for, until it lets go or until the bound.
TEST(ExclusiveRead, WaitsForAnotherHolderUpToItsBound)
{
    using std::chrono::milliseconds;
    const ScratchDir dir;
    dir.Write("held.txt", "0.5\n");
    const HANDLE other = CreateFileW(L"held.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ExclusiveRead(L"held.txt", milliseconds(300)).Opened());
    const std::jthread release([other] {
        Sleep(500);
        CloseHandle(other);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadAll("held.txt"), "0.5\n");
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(400))
        << "read only once the other let go";
}

} // namespace
} // namespace tavrel::testing
