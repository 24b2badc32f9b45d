#include "interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

#include <utility>

namespace tavrel::workbench {

namespace {

// Where the build puts the compiled translations (qt_add_lrelease into the resources).
constexpr auto kResourceFolder = ":/i18n";

// QTranslator::load tries "name_ja_JP", "name_ja" and so on for each interface language.
std::unique_ptr<QTranslator> LoadFromFolder(const QLocale& locale, const QString& name,
                                            const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
        return nullptr;
    }
    return translator;
}

} // namespace

std::unique_ptr<QTranslator> LoadWorkbenchTranslation(const QLocale& locale)
{
    return LoadFromFolder(locale, QStringLiteral("tavrel-workbench"),
                          QString::fromLatin1(kResourceFolder));
}

std::unique_ptr<QTranslator> LoadQtTranslation(const QLocale& locale)
{
    return LoadFromFolder(locale, QStringLiteral("qtbase"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

std::vector<std::unique_ptr<QTranslator>> InstallTranslations(const QLocale& locale)
{
    std::vector<std::unique_ptr<QTranslator>> installed;
    // Installed last, searched first: the workbench's own texts before Qt's.
    const auto install = [&installed](std::unique_ptr<QTranslator> translator) {
        if (translator != nullptr && QCoreApplication::installTranslator(translator.get())) {
            installed.push_back(std::move(translator));
        }
    };
    install(LoadQtTranslation(locale));
    install(LoadWorkbenchTranslation(locale));
    return installed;
}

} // namespace tavrel::workbench
