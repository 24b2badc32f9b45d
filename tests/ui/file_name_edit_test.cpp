// The file-name box's browse dialog: where it starts, the one file type that lists every
// file, and the chosen file's full path put into the box.
#include "file_name_edit.h"
#include "modal_answerer.h"
#include "scratch_dir.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tavrel::testing {
namespace {

using namespace tavrel::ui;

TEST(FileNameEdit, TheDialogStartsFromTheBoxText)
{
    struct Case {
        QString text;
        QString folder;
        QString file;
    };
    const QString here = QDir::currentPath();
    for (const Case& c : {Case{"", here, ""}, Case{"/data/run/", "/data/run/", ""},
                          Case{"/data/run/profile.txt", "/data/run", "profile.txt"},
                          Case{"profile.txt", here, "profile.txt"}}) {
        const BrowseStart start = BrowseStartFor(c.text);
        EXPECT_EQ(start.folder, c.folder) << c.text.toStdString();
        EXPECT_EQ(start.file, c.file) << c.text.toStdString();
    }
}

TEST(FileNameEdit, EveryFileIsListedUnderAllFileTypesAndTheChoiceFillsTheBox)
{
    ScratchDir dir;
    dir.Write("profile", "0.5\n"); // no dot: a pattern *.* would hide it
    dir.Write("other.txt", "0.5\n");
    QWidget window;
    auto* edit = new TFileNameEdit(&window);
    edit->setGeometry(40, 88, 304, 23);
    edit->setText(QString::fromStdString((dir.Path() / "other.txt").string()));
    window.show();

    QStringList types;
    QStringList listed;
    QString startFolder;
    bool listedInTime = false;
    ModalAnswerer answerer([&](QWidget& widget) {
        auto& dialog = dynamic_cast<QFileDialog&>(widget);
        startFolder = dialog.directory().absolutePath();
        if (auto* combo = dialog.findChild<QComboBox*>("fileTypeCombo")) {
            for (int i = 0; i < combo->count(); ++i)
                types << combo->itemText(i);
        }
        auto* view = dialog.findChild<QListView*>("listView");
        listedInTime = QTest::qWaitFor(
            [&] { return view != nullptr && view->model()->rowCount(view->rootIndex()) >= 2; },
            5000);
        for (int row = 0; view != nullptr && row < view->model()->rowCount(view->rootIndex());
             ++row) {
            listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
        }
        dialog.selectFile("profile");
        static_cast<QDialog&>(dialog).accept(); // public as a QDialog
    });
    edit->BrowseButton()->click();

    ASSERT_EQ(answerer.answered, 1);
    EXPECT_TRUE(listedInTime);
    EXPECT_EQ(startFolder, QString::fromStdString(dir.Path().string()));
    EXPECT_EQ(types, QStringList{"All File Types(*.*)"});
    EXPECT_TRUE(listed.contains("profile")) << listed.join(',').toStdString();
    EXPECT_TRUE(listed.contains("other.txt")) << listed.join(',').toStdString();
    EXPECT_EQ(edit->text(), QString::fromStdString((dir.Path() / "profile").string()));
}

} // namespace
} // namespace tavrel::testing
