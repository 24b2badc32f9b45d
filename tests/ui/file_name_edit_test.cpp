// The file-name box's browse dialog: where it starts, the one file type that lists every
// file, and the file the user picks, by click or by typing, put into the box with its path.
#include "file_name_edit.h"
#include "modal_answerer.h"
#include "scratch_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tavrel::testing {
namespace {

using namespace tavrel::ui;

// Plays the user at the browse dialog: `act` runs on the first pass of the event loop at
// which `ready` holds of it.
struct DialogUser {
    DialogUser(const std::function<bool(QFileDialog&)>& ready,
               const std::function<void(QFileDialog&)>& act)
        : answerer([act](QWidget& modal) { act(dynamic_cast<QFileDialog&>(modal)); },
                   [ready](QWidget& modal) {
                       auto* dialog = qobject_cast<QFileDialog*>(&modal);
                       return dialog != nullptr && ready(*dialog);
                   })
    {
    }
    [[nodiscard]] int Acted() const { return answerer.answered; }

    ModalAnswerer answerer;
};

QListView* ListOf(QFileDialog& dialog)
{
    return dialog.findChild<QListView*>("listView");
}
QLineEdit* NameBoxOf(QFileDialog& dialog)
{
    return dialog.findChild<QLineEdit*>("fileNameEdit");
}

QPushButton* ButtonOf(QFileDialog& dialog, QDialogButtonBox::StandardButton which)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    return buttons != nullptr ? buttons->button(which) : nullptr;
}

// The row showing `name` once the list has laid it out where a click can reach it.
QModelIndex ShownRow(QFileDialog& dialog, const QString& name)
{
    QListView* view = ListOf(dialog);
    if (view == nullptr) {
        return {};
    }
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        if (index.data().toString() == name && !view->visualRect(index).isEmpty()) {
            return index;
        }
    }
    return {};
}

// Clicks through the dialog's window, as the mouse does: a click sent to the list widget
// itself skips the focus change a real click makes, and the dialog's name box, keeping
// the focus, would not follow the list.
void ClickRow(QFileDialog& dialog, const QString& name)
{
    QListView* view = ListOf(dialog);
    const QPoint inList = view->visualRect(ShownRow(dialog, name)).center();
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {},
                      view->viewport()->mapTo(&dialog, inList));
}

// What the dialog still does on its own once it is up: its window activated, the folder
// listed and laid out. The listing's end is signalled right after its rows, so one more
// pass of the event loop delivers it too.
bool Settled(QFileDialog& dialog)
{
    return dialog.isActiveWindow() && ShownRow(dialog, "profile").isValid() &&
           ShownRow(dialog, "other.txt").isValid();
}

std::string Std(const QString& text)
{
    return text.toStdString();
}

// A folder holding the file the box names and the one the user picks instead.
struct TwoFiles {
    TwoFiles()
    {
        dir.Write("profile", "0.5\n"); // no dot: a pattern *.* would hide it
        dir.Write("other.txt", "0.5\n");
        edit->setGeometry(40, 88, 304, 23);
        edit->setText(Native("other.txt"));
        window.show();
    }
    [[nodiscard]] QString Native(const std::string& name) const
    {
        return QDir::toNativeSeparators(QString::fromStdString((dir.Path() / name).string()));
    }

    ScratchDir dir;
    QWidget window;
    TFileNameEdit* edit = new TFileNameEdit(&window);
};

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
    TwoFiles files;
    QStringList types;
    QStringList listed;
    QString startFolder;
    QString preselected;
    DialogUser user(
        [](QFileDialog& dialog) { return Settled(dialog); },
        [&](QFileDialog& dialog) {
            startFolder = dialog.directory().absolutePath();
            if (auto* combo = dialog.findChild<QComboBox*>("fileTypeCombo")) {
                for (int i = 0; i < combo->count(); ++i)
                    types << combo->itemText(i);
            }
            QListView* view = ListOf(dialog);
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
                listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
            }
            preselected = NameBoxOf(dialog)->text();
            ClickRow(dialog, "profile");
            QTest::mouseClick(ButtonOf(dialog, QDialogButtonBox::Open), Qt::LeftButton);
        });
    files.edit->BrowseButton()->click();

    ASSERT_EQ(user.Acted(), 1);
    EXPECT_EQ(startFolder, QString::fromStdString(files.dir.Path().string()));
    EXPECT_EQ(types, QStringList{"All File Types(*.*)"});
    EXPECT_TRUE(listed.contains("profile")) << Std(listed.join(','));
    EXPECT_TRUE(listed.contains("other.txt")) << Std(listed.join(','));
    EXPECT_EQ(Std(preselected), "other.txt");
    EXPECT_EQ(Std(files.edit->text()), Std(files.Native("profile")));
}

// The dialog opens with the box's file chosen, and may still be listing the folder or
// waiting for its window to be activated when the user picks another. The user's pick
// stands whatever the dialog does after it; Cancel leaves the box as it was.
TEST(FileNameEdit, TheUsersPickStandsHoweverEarlyItIsMade)
{
    struct Case {
        const char* what;
        std::function<bool(QFileDialog&)> ready; // the first moment a person could do it
        std::function<void(QFileDialog&)> pick;
        bool settleBeforeOk;
        std::function<void(QFileDialog&)> finish;
        std::string expected; // the file the box names afterwards
    };
    const auto listed = [](QFileDialog& d) { return ShownRow(d, "profile").isValid(); };
    const auto focused = [](QFileDialog& d) { return NameBoxOf(d)->hasFocus(); };
    const auto click = [](QFileDialog& d) { ClickRow(d, "profile"); };
    const auto type = [](QFileDialog& d) { QTest::keyClicks(NameBoxOf(d), "profile"); };
    const auto open = [](QFileDialog& d) {
        QTest::mouseClick(ButtonOf(d, QDialogButtonBox::Open), Qt::LeftButton);
    };
    const auto enter = [](QFileDialog& d) { QTest::keyClick(NameBoxOf(d), Qt::Key_Return); };
    const auto cancel = [](QFileDialog& d) {
        QTest::mouseClick(ButtonOf(d, QDialogButtonBox::Cancel), Qt::LeftButton);
    };
    for (const Case& c : {
             Case{"click, Open at once", listed, click, false, open, "profile"},
             Case{"click, Open once the dialog settled", listed, click, true, open, "profile"},
             Case{"type, Enter at once", focused, type, false, enter, "profile"},
             Case{"type, Open once the dialog settled", focused, type, true, open, "profile"},
             Case{"click, then Cancel", listed, click, true, cancel, "other.txt"},
         }) {
        TwoFiles files;
        QString shownBeforeOk;
        DialogUser user(c.ready, [&](QFileDialog& dialog) {
            c.pick(dialog);
            if (c.settleBeforeOk) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return Settled(dialog); })) << c.what;
                QCoreApplication::processEvents();
            }
            shownBeforeOk = NameBoxOf(dialog)->text();
            c.finish(dialog);
        });
        files.edit->BrowseButton()->click();

        ASSERT_EQ(user.Acted(), 1) << c.what;
        if (c.expected == "profile") {
            EXPECT_EQ(Std(shownBeforeOk), "profile") << c.what;
        }
        EXPECT_EQ(Std(files.edit->text()), Std(files.Native(c.expected))) << c.what;
    }
}

} // namespace
} // namespace tavrel::testing
