#include "error_dialog.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tavrel::ui {

QString ErrorDialogText(const QString& message)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.'))) {
        text += QLatin1Char('.');
    }
    return text + QStringLiteral("\n\nPress Ok to ignore and risk data corruption.\n"
                                 "Press Cancel to kill the program.");
}

void SetUpErrorDialog(QMessageBox& box, const QString& message)
{
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setTextFormat(Qt::PlainText);
    box.setText(ErrorDialogText(message));
    QPushButton* ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel); // also what closing the dialog clicks
}

ErrorChoice ShowErrorDialog(const QString& message)
{
    // No parent: centred on the screen rather than over the window.
    QMessageBox box;
    SetUpErrorDialog(box, message);
    box.exec();
    return box.clickedButton() == box.defaultButton() ? ErrorChoice::GoOn : ErrorChoice::EndProgram;
}

} // namespace tavrel::ui
