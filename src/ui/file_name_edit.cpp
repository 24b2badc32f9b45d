#include "file_name_edit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QToolButton>

namespace tavrel::ui {

TFileNameEdit::TFileNameEdit(QWidget* parent)
    : QLineEdit(parent), browseButton_(new QToolButton(parent != nullptr ? parent : this))
{
    browseButton_->setObjectName("browseButton");
    browseButton_->setText(QStringLiteral("…"));
    browseButton_->setFocusPolicy(Qt::NoFocus); // not in the tab order, like the box's own parts
    connect(browseButton_, &QToolButton::clicked, this, &TFileNameEdit::Browse);
    PlaceBrowseButton();
}

void TFileNameEdit::PlaceBrowseButton()
{
    // Square, as high as the box, right against its right edge.
    browseButton_->setGeometry(geometry().right() + 1, geometry().top(), height(), height());
}

void TFileNameEdit::moveEvent(QMoveEvent* event)
{
    QLineEdit::moveEvent(event);
    PlaceBrowseButton();
}

void TFileNameEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    PlaceBrowseButton();
}

void TFileNameEdit::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    browseButton_->show();
}

void TFileNameEdit::hideEvent(QHideEvent* event)
{
    QLineEdit::hideEvent(event);
    browseButton_->hide();
}

void TFileNameEdit::Browse()
{
    const BrowseStart start = BrowseStartFor(text());
    QFileDialog dialog(window(), QString(), start.folder, AllFileTypesFilter());
    dialog.setFileMode(QFileDialog::AnyFile); // single selection, no check that it exists
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (!start.file.isEmpty()) {
        dialog.selectFile(start.file);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        setText(QDir::toNativeSeparators(
            QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath()));
    }
}

QString AllFileTypesFilter()
{
#ifdef Q_OS_WIN
    return QStringLiteral("All File Types(*.*)");
#else
    // The dialog reads the pattern from the last brackets and, with the details hidden,
    // shows the label before them: "All File Types(*.*)" listing every file.
    return QStringLiteral("All File Types(*.*) (*)");
#endif
}

BrowseStart BrowseStartFor(const QString& boxText)
{
    if (boxText.isEmpty()) {
        return {QDir::currentPath(), QString()};
    }
    if (boxText.endsWith(QLatin1Char('/')) || boxText.endsWith(QDir::separator())) {
        return {boxText, QString()};
    }
    const QFileInfo info(boxText);
    return {info.absolutePath(), info.fileName()};
}

} // namespace tavrel::ui
