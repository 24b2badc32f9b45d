// The start button: a fit run with the controls as inputs, started by mouse or keyboard,
// the result in edX, the fitted file in the current directory, errors in the dialog.
#include "file_bytes.h"
#include "fitted_label_text.h"
#include "form_fixture.h"
#include "modal_answerer.h"
#include "scratch_dir.h"
#include "utf8_path.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace tavrel::testing {
namespace {

using namespace tavrel::ui;

constexpr const char* kExample = TAVREL_EXAMPLE_PROFILE;
constexpr const char* kFitted = "fitted_distribution_for_profile.csv";

TEST(StartButton, ClickFitsTheWorkedExampleAndWritesTheFileHere)
{
    ScratchDir dir;
    FormFixture fixture;
    TForm1& form = fixture.Form();
    form.FileNameEdit1->setText(kExample);

    QTest::mouseClick(form.Button1, Qt::LeftButton);

    EXPECT_EQ(form.edX->text(), "Tortuosity = 0.500");
    const std::string csv = ReadBytes(dir.Path() / kFitted);
    EXPECT_EQ(csv.substr(0, 39), "0.25, 0.040\r\n0.75, 0.049\r\n1.25, 0.068\r\n");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 20);
    EXPECT_EQ(fixture.pauses,
              std::vector<std::chrono::milliseconds>(17, std::chrono::milliseconds(100)));
}

// Folder and file names as users write them: the box's text reaches the file system as it
// is, and the fitted file is named after the measured one, on every system.
TEST(StartButton, FitsAFileWhoseFolderAndNameAreOutsideAscii)
{
    ScratchDir dir;
    const std::filesystem::path folder =
        dir.Path() / PathFromUtf8("Mes données") / PathFromUtf8("試料 2026");
    std::filesystem::create_directories(folder);
    const std::filesystem::path measured = folder / PathFromUtf8("échantillon 試料.txt");
    std::filesystem::copy_file(kExample, measured);
    FormFixture fixture;
    TForm1& form = fixture.Form();

    form.FileNameEdit1->setText(kExample);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    form.FileNameEdit1->setText(QString::fromStdString(Utf8FromPath(measured)));
    QTest::mouseClick(form.Button1, Qt::LeftButton);

    EXPECT_EQ(form.edX->text(), "Tortuosity = 0.500");
    EXPECT_EQ(ReadBytes(dir.Path() / PathFromUtf8("fitted_distribution_for_échantillon 試料.csv")),
              ReadBytes(dir.Path() / kFitted));
}

TEST(StartButton, SpaceAndEnterOnTheFocusedButtonStartAFitButEnterElsewhereDoesNot)
{
    ScratchDir dir;
    FormFixture fixture;
    TForm1& form = fixture.Form();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.FileNameEdit1->setText(kExample);

    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        form.edX->clear();
        form.Button1->setFocus();
        QTest::keyClick(form.Button1, key);
        EXPECT_EQ(form.edX->text(), "Tortuosity = 0.500") << key;
    }
    form.edX->clear();
    for (QWidget* other : std::initializer_list<QWidget*>{form.Button2, form.FileNameEdit1,
                                                          form.fse_t_end, form.chkDescending}) {
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Return);
        EXPECT_EQ(form.edX->text(), "") << other->objectName().toStdString();
    }
}

TEST(StartButton, ReadsEveryInputFromItsControl)
{
    struct Case {
        const char* what;
        std::function<void(TForm1&)> set;
        const char* result;
    };
    const std::vector<Case> cases{
        {"CaCl2 picked", [](TForm1& f) { f.cbSolute->setCurrentIndex(1); }, "0.624"},
        // The entry's solute counts, not its place: an entry put in front moves both down.
        {"NaCl picked below an added entry",
         [](TForm1& f) {
             f.cbSolute->insertItem(0, "KCl");
             f.cbSolute->setCurrentIndex(1);
         },
         "0.500"},
        {"CaCl2 picked below an added entry",
         [](TForm1& f) {
             f.cbSolute->insertItem(0, "KCl");
             f.cbSolute->setCurrentIndex(2);
         },
         "0.624"},
        {"0 °C", [](TForm1& f) { f.fseT->setValue(0); }, "0.545"},
        {"100 °C", [](TForm1& f) { f.fseT->setValue(100); }, "0.399"},
        {"50 hours", [](TForm1& f) { f.fse_t_end->setValue(50); }, "0.999"},
        {"descending", [](TForm1& f) { f.chkDescending->setChecked(true); }, "1.100"},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        FormFixture fixture;
        TForm1& form = fixture.Form();
        form.FileNameEdit1->setText(kExample);
        c.set(form);
        form.Button1->click();
        EXPECT_EQ(form.edX->text(), QString("Tortuosity = ") + c.result) << c.what;
    }
}

TEST(StartButton, WithoutASelectedSoluteTheRunEndsWithItsMessage)
{
    struct Case {
        const char* what;
        std::function<void(QComboBox&)> set;
    };
    const std::vector<Case> cases{
        {"no entry selected", [](QComboBox& box) { box.setCurrentIndex(-1); }},
        {"an entry naming no solute",
         [](QComboBox& box) {
             box.addItem("KCl");
             box.setCurrentIndex(box.count() - 1);
         }},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        FormFixture fixture;
        TForm1& form = fixture.Form();
        form.FileNameEdit1->setText(kExample);
        QString message;
        form.Guard() = HandlerGuard(
            [&](const QString& text) {
                message = text;
                return ErrorChoice::GoOn;
            },
            [] { FAIL() << "the program must go on"; });
        c.set(*form.cbSolute);

        form.Button1->click();

        EXPECT_EQ(message, "No solute selected: choose NaCl or CaCl2") << c.what;
        EXPECT_EQ(form.edX->text(), "") << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / kFitted)) << c.what;
    }
}

TEST(StartButton, NotesOnTheFitStandBelowTheResultUntilTheNextResult)
{
    ScratchDir dir;
    FormFixture fixture;
    TForm1& form = fixture.Form();
    form.FileNameEdit1->setText(kExample);

    form.chkDescending->setChecked(true);
    form.Button1->click();
    EXPECT_EQ(form.edX->text(), "Tortuosity = 1.100");
    // The tooltip holds every note whole; the label shows them shrunk to its size, and what
    // it shows is the tooltip's text or its beginning.
    const QString whole = form.lblNotes->toolTip();
    const QStringList notes = whole.split('\n');
    ASSERT_EQ(notes.size(), 3) << whole.toStdString();
    EXPECT_TRUE(notes[0].startsWith("the measured profile runs against the initial step"));
    EXPECT_TRUE(notes[1].startsWith("RMS misfit above 0.1"));
    EXPECT_TRUE(notes[2].startsWith("factor at the upper end of the search range"));
    const QString shown = form.lblNotes->text();
    EXPECT_TRUE(shown == whole ||
                (shown.endsWith(QChar(0x2026)) && whole.startsWith(shown.chopped(1))))
        << shown.toStdString();
    EXPECT_TRUE(FitsInBox(shown, form.lblNotes->font(), form.lblNotes->size()));
    EXPECT_GE(form.lblNotes->font().pointSizeF(), kSmallestNotePointSize);

    form.chkDescending->setChecked(false);
    form.Button1->click();
    EXPECT_EQ(form.edX->text(), "Tortuosity = 0.500");
    EXPECT_EQ(form.lblNotes->text(), "") << "the worked example gives no reason for doubt";
    EXPECT_EQ(form.lblNotes->font(), form.font()) << "the next notes start from the full size";
}

TEST(StartButton, TheFileNameIsReadAgainWhenTheFittedFileIsWritten)
{
    ScratchDir dir;
    FormFixture fixture;
    TForm1& form = fixture.Form();
    form.FileNameEdit1->setText(kExample);
    form.SetPause([&](std::chrono::milliseconds) { form.FileNameEdit1->setText("renamed.txt"); });

    form.Button1->click();

    EXPECT_EQ(form.edX->text(), "Tortuosity = 0.500");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "fitted_distribution_for_renamed.csv"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / kFitted));
}

TEST(StartButton, AnUnreadableFileShowsTheDialogAndOkLeavesTheResultAsItWas)
{
    ScratchDir dir;
    FormFixture fixture;
    TForm1& form = fixture.Form();
    form.edX->setText("Tortuosity = 0.123");
    const std::string missing = (dir.Path() / "missing.txt").string();
    form.FileNameEdit1->setText(QString::fromStdString(missing));

    SeenDialog seen;
    ModalAnswerer answerer(ClickButton(seen, "&OK"));
    form.Button1->click();

    ASSERT_EQ(answerer.answered, 1);
    EXPECT_EQ(seen.caption, QCoreApplication::applicationName());
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.text.toStdString(), "Unable to open file \"" + missing +
                                           "\".\n\nPress Ok to ignore and risk data corruption.\n"
                                           "Press Cancel to kill the program.");
    EXPECT_EQ(form.edX->text(), "Tortuosity = 0.123");
    EXPECT_TRUE(fixture.pauses.empty()); // nothing drawn
    EXPECT_TRUE(form.isVisible());
}

TEST(StartButton, AnEmptyBoxFailsQuotingTheEmptyName)
{
    ScratchDir dir;
    FormFixture fixture;
    QString message;
    fixture.Form().Guard() = HandlerGuard(
        [&](const QString& text) {
            message = text;
            return ErrorChoice::GoOn;
        },
        [] { FAIL() << "the program must go on"; });

    fixture.Form().Button1->click();

    EXPECT_EQ(message, "Unable to open file \"\"");
}

} // namespace
} // namespace tavrel::testing
