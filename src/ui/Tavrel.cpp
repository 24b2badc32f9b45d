// tavrel: the window. Sets up the application, builds the main window from its form and
// runs the event loop until the window is closed.
#include "Unit1.h"
#include "number_text.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv)
{
#ifdef SIGXFSZ
    // A file-size limit must end in "Stream write error", not in a killed process.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    // The number text follows the user's locale as it is when the program starts.
    const tavrel::NumberFormat format = tavrel::NumberFormatFromUserLocale();

    const tavrel::ui::Form1Owner owner(format);
    tavrel::ui::Form1->ShowCentred();
    return QApplication::exec();
}
