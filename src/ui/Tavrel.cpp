// tavrel: the window. Sets up the application, builds the main window from its form and
// runs the event loop until the window is closed. --help and --version are answered first,
// without a window.
#include "Unit1.h"
#include "answer_without_window.h"
#include "number_text.h"

#include <QApplication>

#include <csignal>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace {

// In the layout of tavrel-fit --help; the options follow (AnswerWithoutWindow).
constexpr std::string_view kHelp =
    "Opens the window that fits the tortuosity factor of a specimen to its measured diffusion "
    "profile.\n"
    "tavrel-fit fits the same way from the command line.\n"
    "Usage: tavrel [OPTIONS]\n"
    "\n";

} // namespace

int main(int argc, char** argv)
{
#ifdef SIGXFSZ
    // A file-size limit must end in "Stream write error", not in a killed process.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (const std::optional<std::string> answer = tavrel::ui::AnswerWithoutWindow(
            {argv, static_cast<std::size_t>(argc)}, "tavrel", kHelp)) {
        return tavrel::ui::PrintAnswer(*answer, "tavrel");
    }
    QApplication application(argc, argv);
    // The number text follows the user's locale as it is when the program starts.
    const tavrel::NumberFormat format = tavrel::NumberFormatFromUserLocale();

    const tavrel::ui::Form1Owner owner(format);
    tavrel::ui::Form1->ShowCentred();
    return QApplication::exec();
}
