// tavrel: the window. Sets up the application, builds the main window from its form and
// runs the event loop until the window is closed. --help and --version are answered first,
// without a window.
#include "Unit1.h"
#include "fit_error.h"
#include "number_text.h"
#include "version.h"

#include <QApplication>

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace {

// In the layout of tavrel-fit --help.
constexpr std::string_view kHelp =
    "Opens the window that fits the tortuosity factor of a specimen to its measured diffusion "
    "profile.\n"
    "tavrel-fit fits the same way from the command line.\n"
    "Usage: tavrel [OPTIONS]\n"
    "\n"
    "Options:\n"
    "  -h,--help                   Print this help message and exit\n"
    "  --version                   Display program version information and exit\n";

// The text for --help or --version, whichever comes first among the arguments. The window's
// application object needs a display (without one Qt's platform plugin aborts the program),
// and these two questions do not, so they are answered before it exists.
std::optional<std::string> AnswerWithoutWindow(std::span<char* const> arguments)
{
    for (const char* argument : arguments.subspan(1)) {
        const std::string_view text(argument);
        if (text == "-h" || text == "--help") {
            return std::string(kHelp);
        }
        if (text == "--version") {
            return std::string("tavrel ") + tavrel::kVersion + "\n";
        }
    }
    return std::nullopt;
}

// 0 when the text reached standard output whole, else 1 with a message.
int Print(const std::string& text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        std::fprintf(stderr, "tavrel: %s: standard output\n", tavrel::kStreamWriteError);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef SIGXFSZ
    // A file-size limit must end in "Stream write error", not in a killed process.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (const std::optional<std::string> answer =
            AnswerWithoutWindow({argv, static_cast<std::size_t>(argc)})) {
        return Print(*answer);
    }
    QApplication application(argc, argv);
    // The number text follows the user's locale as it is when the program starts.
    const tavrel::NumberFormat format = tavrel::NumberFormatFromUserLocale();

    const tavrel::ui::Form1Owner owner(format);
    tavrel::ui::Form1->ShowCentred();
    return QApplication::exec();
}
