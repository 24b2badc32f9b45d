// Names as case-folding file systems compare them, and the probe that tells whether a folder
// is one of them.
#include "folder_name_probe.h"
#include "name_folding.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavrel {
namespace {

// Full case folding ("ß" is "ss"), as ext4 and tmpfs with casefold fold; Windows' file
// systems upper-case one UTF-16 unit at a time.
#ifdef _WIN32
constexpr bool kFullCaseFolding = false;
#else
constexpr bool kFullCaseFolding = true;
#endif

TEST(FoldedName, IsEqualExactlyForNamesAFoldingFileSystemTakesForOne)
{
    struct Case {
        const char* first;
        const char* second;
        bool one;
    };
    const Case cases[] = {
        {"A.txt", "a.txt", true},
        {"FITTED_DISTRIBUTION_FOR_X.CSV", "fitted_distribution_for_x.csv", true},
        {"caf\xC3\xA9.txt", "cafe\xCC\x81.txt", true}, // é precomposed and decomposed
        {"CAF\xC3\x89.TXT", "cafe\xCC\x81.txt", true}, // É, and é decomposed
        {"\xCE\xA3\xCE\x9F\xCE\xA6", "\xCF\x83\xCE\xBF\xCF\x86", true}, // ΣΟΦ, σοφ
        {"stra\xC3\x9F"
         "e",
         "STRASSE", kFullCaseFolding}, // straße
        {"a.txt", "b.txt", false},
        {"cafe.txt", "caf\xC3\xA9.txt", false},
        // Not UTF-8: the bytes themselves, never folded.
        {"A\xFF.txt", "a\xFF.txt", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FoldedName(c.first) == FoldedName(c.second), c.one)
            << c.first << " and " << c.second;
    }
    EXPECT_EQ(FoldedName("A\xFF.txt"), "A\xFF.txt");
}

TEST(FolderTellsNamesApart, FindsTheScratchFolderAsItsFileSystemIsAndLeavesNothing)
{
    const testing::ScratchDir dir;
#ifdef _WIN32
    EXPECT_FALSE(FolderTellsNamesApart(dir.Path().string())) << "NTFS ignores case";
#else
    EXPECT_TRUE(FolderTellsNamesApart(dir.Path().string()))
        << "a scratch folder on ext4 or tmpfs without casefold";
#endif
    EXPECT_TRUE(FolderTellsNamesApart("") == FolderTellsNamesApart(dir.Path().string()));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "the probe left an entry";
}

TEST(FolderTellsNamesApart, IsFalseForAFolderThatCannotBeProbed)
{
    const testing::ScratchDir dir;
    EXPECT_FALSE(FolderTellsNamesApart((dir.Path() / "missing").string()));
    dir.Write("file", "");
    EXPECT_FALSE(FolderTellsNamesApart((dir.Path() / "file").string()));
}

} // namespace
} // namespace tavrel
