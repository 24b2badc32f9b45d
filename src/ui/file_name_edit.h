// A file-name box: a line edit the user may type or paste into, with a square browse button
// right against its right edge that opens the open-file dialog on the box's text.
#pragma once

#include <QLineEdit>
#include <QString>

class QToolButton;

namespace tavrel::ui {

class TFileNameEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TFileNameEdit(QWidget* parent = nullptr);

    [[nodiscard]] QToolButton* BrowseButton() const { return browseButton_; }

    // Opens the open-file dialog; OK puts the chosen file's full path into the box.
    void Browse();

protected:
    // The button is a sibling in the same window, kept against the box wherever it goes.
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PlaceBrowseButton();

    QToolButton* browseButton_;
};

// The dialog's one file type. Its label names the pattern "*.*", but on systems where
// that pattern would hide files without a dot the type matches every file.
[[nodiscard]] QString AllFileTypesFilter();

// Where the dialog starts for a box text: a text ending in a folder separator is the start
// folder; any other text is the start file, in its folder.
struct BrowseStart {
    QString folder;
    QString file;
};
[[nodiscard]] BrowseStart BrowseStartFor(const QString& boxText);

} // namespace tavrel::ui
