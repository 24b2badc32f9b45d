// The language of the workbench's texts: its own translations (Qt Linguist files built into
// the program as resources) and Qt's, for the dialogs and buttons Qt draws itself.
#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace tavrel::workbench {

// The workbench's translation for the first of the locale's interface languages that has
// one (QLocale::uiLanguages order); none when no language has one, and the texts stay as
// written in English.
[[nodiscard]] std::unique_ptr<QTranslator> LoadWorkbenchTranslation(const QLocale& locale);

// Qt's own translation (qtbase) for the locale, from the folder Qt keeps its translations in;
// none when this installation has none for the language.
[[nodiscard]] std::unique_ptr<QTranslator> LoadQtTranslation(const QLocale& locale);

// Loads both for the locale and installs into the running application those found. The
// application uses them until they are destroyed: keep the result for the program's life,
// and call this before any window is built, since widgets translate their texts when made.
[[nodiscard]] std::vector<std::unique_ptr<QTranslator>> InstallTranslations(const QLocale& locale);

} // namespace tavrel::workbench
