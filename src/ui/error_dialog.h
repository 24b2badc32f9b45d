// The error dialog: the message of an error that ended a handler, and the choice between
// going on with the window idle and ending the program.
#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace tavrel::ui {

enum class ErrorChoice { GoOn, EndProgram };

// "<message>.\n\nPress Ok to ignore and risk data corruption.\nPress Cancel to kill the
// program." with the full stop added only where the message lacks one.
[[nodiscard]] QString ErrorDialogText(const QString& message);

// Builds the dialog: critical icon, the application title as caption, "&OK" (Enter) and
// "Cancel" (Escape; closing the dialog counts as Cancel).
void SetUpErrorDialog(QMessageBox& box, const QString& message);

// Shows the dialog modally in the middle of the screen and returns the user's choice.
[[nodiscard]] ErrorChoice ShowErrorDialog(const QString& message);

} // namespace tavrel::ui
