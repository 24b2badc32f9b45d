// tavrel-workbench: the window for a series of specimens. Files named on the command line
// open at start (a project, or measured files as one series), as a double-click or "Open
// with" asks; --help and --version are answered without a display.
#include "answer_without_window.h"
#include "interface_language.h"
#include "workbench_window.h"

#include <QApplication>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <csignal>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kProgram = "tavrel-workbench";

// In the layout of tavrel-fit --help; the options follow (AnswerWithoutWindow).
constexpr std::string_view kHelp =
    "Opens the workbench: a window that fits the tortuosity factor of a series of specimens to "
    "their measured diffusion profiles, and reports it.\n"
    "Usage: tavrel-workbench [OPTIONS] [FILES...]\n"
    "\n"
    "Positionals:\n"
    "  FILES                       A project (.tavrel) to open, or measured files to open as "
    "one series\n"
    "\n";

} // namespace

int main(int argc, char** argv)
{
#ifdef SIGXFSZ
    // A file-size limit must end in a message, not in a killed process.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (const std::optional<std::string> answer = tavrel::ui::AnswerWithoutWindow(
            {argv, static_cast<std::size_t>(argc)}, kProgram, kHelp)) {
        return tavrel::ui::PrintAnswer(*answer, kProgram);
    }
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tavrel"));
    QApplication::setApplicationName(QStringLiteral("Tavrel Workbench"));
    // The texts in the system's interface language, before any widget takes its texts.
    // cppcheck-suppress unreadVariable ; held for the program's life, the translators installed
    const std::vector<std::unique_ptr<QTranslator>> translations =
        tavrel::workbench::InstallTranslations(QLocale::system());

    tavrel::workbench::WorkbenchWindow window;
    window.show();
    // Qt has taken its own options (-style, -platform) out of the arguments by now.
    window.OpenAtStart(QApplication::arguments().mid(1));
    return QApplication::exec();
}
