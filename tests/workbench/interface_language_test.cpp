// The workbench's texts in the user's language: the Japanese translation built into the
// program is found for a Japanese system and turns the window's title, English stays English,
// and a language without a translation leaves the texts as written.
#include "interface_language.h"
#include "private_home.h"
#include "workbench_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace tavrel::workbench {
namespace {

struct LanguageCase {
    const char* locale;
    const char* title;
};

class InterfaceLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(InterfaceLanguageTest, TitlesTheWindowInTheSystemsLanguage)
{
    const LanguageCase& language = GetParam();
    {
        // cppcheck-suppress unreadVariable ; held while the window is built, then removed
        const std::vector<std::unique_ptr<QTranslator>> installed =
            InstallTranslations(QLocale(QString::fromLatin1(language.locale)));
        const WorkbenchWindow window;
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(language.title)) << language.locale;
    }
    // Destroyed translators leave the application: the next window is English again.
    const WorkbenchWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavrel Workbench"));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, InterfaceLanguageTest,
    ::testing::Values(LanguageCase{"ja_JP", "Tavrel ワークベンチ"},
                      LanguageCase{"ja", "Tavrel ワークベンチ"},
                      LanguageCase{"en_GB", "Tavrel Workbench"},
                      // No translation: the texts as written, not some other language's.
                      LanguageCase{"fr_FR", "Tavrel Workbench"},
                      LanguageCase{"C", "Tavrel Workbench"}),
    [](const ::testing::TestParamInfo<LanguageCase>& named) {
        return std::string(named.param.locale);
    });

TEST(WorkbenchTranslation, IsFoundOnlyForTheLanguagesItHas)
{
    const std::unique_ptr<QTranslator> japanese =
        LoadWorkbenchTranslation(QLocale(QLocale::Japanese));
    ASSERT_NE(japanese, nullptr);
    EXPECT_EQ(japanese->language(), QStringLiteral("ja"));
    EXPECT_EQ(japanese->translate("tavrel::workbench::WorkbenchWindow", "Tavrel Workbench"),
              QStringLiteral("Tavrel ワークベンチ"));
    EXPECT_NE(LoadWorkbenchTranslation(QLocale(QLocale::English)), nullptr);
    EXPECT_EQ(LoadWorkbenchTranslation(QLocale(QLocale::German)), nullptr);
}

TEST(QtTranslation, IsLoadedWhereQtKeepsItsJapaneseTexts)
{
    const QDir folder(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!folder.exists(QStringLiteral("qtbase_ja.qm"))) {
        GTEST_SKIP() << "no qtbase_ja.qm in " << folder.path().toStdString()
                     << " (qt6-translations-l10n, scripts/install-deps)";
    }
    const std::unique_ptr<QTranslator> japanese = LoadQtTranslation(QLocale(QLocale::Japanese));
    ASSERT_NE(japanese, nullptr);
    // The button text of Qt's own dialogs, in its own context.
    EXPECT_EQ(japanese->translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
}

} // namespace
} // namespace tavrel::workbench

int main(int argc, char** argv)
{
    const tavrel::testing::PrivateHome home;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
