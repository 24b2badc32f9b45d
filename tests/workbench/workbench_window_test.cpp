// The workbench window driven as a user drives it, offscreen: files opened and fitted on the
// runner's thread with the numbers of the batch's own entry, fields that cannot be read named,
// a value left out and brought back with Ctrl+Z, and the exports written.
#include "column_guess.h"
#include "conditions_form.h"
#include "file_bytes.h"
#include "fit_file.h"
#include "fit_state.h"
#include "results_panel.h"
#include "scratch_dir.h"
#include "table_layout.h"
#include "workbench_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableWidget>
#include <QUndoStack>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace tavrel::workbench {
namespace {

using tavrel::testing::ReadBytes;
using tavrel::testing::ScratchDir;

// Drives a real WorkbenchWindow through its own calls and its widgets, then checks the series, the
// reports and the written files it ends up with. Each test gets a fresh fixture, which moves the
// settings into a scratch folder, builds the window, answers the column question in place of the
// dialog and collects the complaints. A change to the series starts a fit that ends in the signal
// FitShown, so a test makes its change, calls Fitted() and only then reads Reports(). FromDisk()
// gives the figure to compare with: it fits the chosen specimen's file again through
// cli::FitOneFile, without the window.
const std::filesystem::path kExamples = TAVREL_EXAMPLES;

QString Path(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

class WorkbenchWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings of the test's own, never the user's.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // Set before the window is built, because setPath does not move QSettings objects that
        // already exist. Windows a test opens later read the same folder, which is how they find
        // what the first one stored.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           Path(scratch_.Path() / "settings"));
        QCoreApplication::setOrganizationName(QStringLiteral("TavrelTest"));
        window_ = std::make_unique<WorkbenchWindow>();
        // The columns the mapping dialog offers first, taken without the dialog.
        window_->SetReadingChooser([](const SourceData& source, const std::string& name,
                                      const DelimitedTextFormat& declared) {
            // A plain profile has no columns to choose, so it gets a default answer with no table.
            // Anything else has its layout read in the declared text format and its columns
            // guessed from that.
            if (IsPlainProfile(source.bytes)) {
                return SourceReading{};
            }
            TableReading format;
            format.text = declared;
            return SourceReading{.answer = ReadingAnswer::Table,
                                 .table =
                                     GuessedReading(ReadTableLayout(source.bytes, name, format))};
        });
        // The complaints add up over the whole test, so a count checked late includes the earlier
        // ones.
        QObject::connect(window_.get(), &WorkbenchWindow::Complained,
                         [this](const QString& message) { complaints_ << message; });
    }

    // Waits for the fit the last change started; false when none came.
    bool Fitted()
    {
        // The spy hears only what is emitted after this line, so Fitted() must directly follow the
        // change. Were events processed in between, the fit could be shown unseen and the wait
        // would run its full ten seconds and fail.
        QSignalSpy shown(window_.get(), &WorkbenchWindow::FitShown);
        return shown.wait(10000);
    }

    // The chosen specimen as tavrel-fit's entry fits its file from the disk.
    cli::FileReport FromDisk(const std::filesystem::path& file) const
    {
        // Works on whichever specimen is chosen now, so a test must select the right row first;
        // at() throws when nothing is open.
        const Series& series = window_->CurrentSeries();
        FitInputs inputs = FittedInputs(series.specimens.at(window_->Chosen()), series.model);
        // A specimen opened from a folder holds only the bare file name, such as profile.txt, so
        // the full path is put in for the fit to find the file.
        inputs.file = file.string();
        cli::FileOutputs outputs;
        outputs.stage = true;
        return cli::FitOneFile(inputs, outputs);
    }

    // Declared before window_ and so destroyed after it: the folder holding the settings outlives
    // the window that uses them.
    ScratchDir scratch_{ScratchDir::Cwd::Stay};
    std::unique_ptr<WorkbenchWindow> window_;
    QStringList complaints_;
};

TEST_F(WorkbenchWindowTest, OpensAPlainProfileAndFitsItAsTheCommandLineDoes)
{
    ASSERT_TRUE(window_->OpenFiles({Path(kExamples / "profile.txt")}));
    ASSERT_TRUE(Fitted());
    ASSERT_EQ(window_->Reports().size(), 1U);
    const cli::FileReport& shown = window_->Reports().front();
    ASSERT_TRUE(shown.Fitted()) << shown.error.value_or("");
    // Compares the result as printed, so a difference in rounding or wording counts as well as one
    // in the factor.
    EXPECT_EQ(shown.resultText, FromDisk(kExamples / "profile.txt").resultText);
    EXPECT_EQ(window_->CurrentSeries().model.kind, ModelKind::Continuous);
    EXPECT_TRUE(window_->Results()->ChosenText().contains(QStringLiteral("factor")));
}

TEST_F(WorkbenchWindowTest, AnEditedFieldRefitsWithIt)
{
    ASSERT_TRUE(window_->OpenFiles({Path(kExamples / "profile.txt")}));
    ASSERT_TRUE(Fitted());
    const std::string before = window_->Reports().front().resultText;
    // Takes the first spin box in child order; the check on inputs.hours below shows that it was
    // the hours.
    auto* hours = window_->Form()->findChildren<QDoubleSpinBox*>().front();
    // setValue signals only a real change. The profile opens with 10 hours, as its row in the
    // summary export shows, so 250 does start a fit.
    hours->setValue(250);
    ASSERT_TRUE(Fitted());
    EXPECT_EQ(window_->CurrentSeries().specimens.front().inputs.hours, 250);
    EXPECT_NE(window_->Reports().front().resultText, before);
    EXPECT_EQ(window_->Reports().front().resultText,
              FromDisk(kExamples / "profile.txt").resultText);
}

// The form's boxes end where the engine's limits do: a time the fit would refuse cannot be
// typed, and the longest one it takes can.
TEST_F(WorkbenchWindowTest, TheTimeAndTemperatureBoxesEndAtTheEnginesLimits)
{
    const auto* hours = window_->Form()->findChild<QDoubleSpinBox*>(QStringLiteral("hours"));
    const auto* temperature =
        window_->Form()->findChild<QDoubleSpinBox*>(QStringLiteral("temperature"));
    ASSERT_NE(hours, nullptr);
    ASSERT_NE(temperature, nullptr);
    // QDoubleSpinBox rounds its limits to the decimals it shows, so exact equality also requires
    // the box to have enough decimals for the engine's limit.
    EXPECT_EQ(hours->maximum(), kLongestElapsedHours);
    EXPECT_EQ(temperature->minimum(), kMinTemperature);
    EXPECT_EQ(temperature->maximum(), kMaxTemperature);
}

TEST_F(WorkbenchWindowTest, FieldsThatCannotBeReadAreNamed)
{
    ASSERT_TRUE(window_->OpenFiles({Path(kExamples / "profile.txt")}));
    ASSERT_TRUE(Fitted());
    struct Case {
        const char* field;
        QString text;
        QString named;
    };
    // Only abc is no number at all. 3.2 is accepted in the lab tables test, where a low level is
    // typed too, so here the levels are named as a pair. -1 is readable but negative, and 1e999 is
    // beyond what a double holds, about 1.8e308.
    const Case cases[] = {{"high", QStringLiteral("abc"), QStringLiteral("High level")},
                          {"high", QStringLiteral("3.2"), QStringLiteral("Levels")},
                          {"uncertainty", QStringLiteral("-1"), QStringLiteral("Uncertainty")},
                          {"uncertainty", QStringLiteral("1e999"), QStringLiteral("Uncertainty")},
                          {"name", QString(), QStringLiteral("Name")}};
    // setText neither emits editingFinished nor leaves the field marked as modified; it clears
    // that mark. Both are therefore done by hand, the mark after the text, to look like typing.
    const auto type = [](QLineEdit* edit, const QString& text) {
        edit->setText(text);
        edit->setModified(true);
        emit edit->editingFinished();
    };
    for (const Case& bad : cases) {
        auto* edit = window_->Form()->findChild<QLineEdit*>(QString::fromLatin1(bad.field));
        ASSERT_NE(edit, nullptr) << bad.field;
        const QString kept = edit->text();
        type(edit, bad.text);
        // Read without waiting: the fault must be named by the edit itself, not by a later fit.
        EXPECT_TRUE(window_->Results()->ChosenText().contains(bad.named))
            << bad.named.toStdString() << ": " << window_->Results()->ChosenText().toStdString();
        // Putting the old text back starts a fit, and waiting for it lets the next case begin from
        // a readable form with no fit still to be shown.
        type(edit, kept);
        ASSERT_TRUE(Fitted());
    }
    EXPECT_EQ(window_->CurrentSeries().specimens.front().inputs.file, "profile.txt");
}

TEST_F(WorkbenchWindowTest, AFileThatCannotBeReadIsNamedAndNothingOpens)
{
    EXPECT_FALSE(window_->OpenFiles({Path(scratch_.Path() / "missing.txt")}));
    ASSERT_EQ(complaints_.size(), 1);
    EXPECT_TRUE(complaints_.front().contains(QStringLiteral("missing.txt")));
    EXPECT_TRUE(window_->CurrentSeries().specimens.empty());
}

TEST_F(WorkbenchWindowTest, AValueLeftOutComesBackWithUndo)
{
    ASSERT_TRUE(window_->OpenFiles({Path(kExamples / "profile.txt")}));
    ASSERT_TRUE(Fitted());
    const cli::FileReport& all = window_->Reports().front();
    // The count and the text are copied now, to be compared with the reports of later fits.
    const int values = all.valueCount.value_or(0);
    const std::string before = all.resultText;

    // Values are counted from 0 and rows from 1, so value 2 is row 3: that is the row found in
    // excludeRows, and the number BringBackRow takes below.
    window_->LeaveOutValue(2);
    ASSERT_TRUE(Fitted());
    EXPECT_EQ(window_->Reports().front().valueCount, values - 1);
    const auto& table = window_->CurrentSeries().specimens.front().inputs.measured.table;
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->request.excludeRows, std::vector<std::size_t>{3});

    window_->UndoStack()->undo();
    ASSERT_TRUE(Fitted());
    EXPECT_EQ(window_->Reports().front().valueCount, values);
    EXPECT_EQ(window_->Reports().front().resultText, before);

    // The value is left out again so that BringBackRow has a row to restore; this second way back
    // must give the same result as undo.
    window_->UndoStack()->redo();
    ASSERT_TRUE(Fitted());
    EXPECT_EQ(window_->Reports().front().valueCount, values - 1);
    window_->BringBackRow(3);
    ASSERT_TRUE(Fitted());
    EXPECT_EQ(window_->Reports().front().resultText, before);
}

TEST_F(WorkbenchWindowTest, ExportsWriteTheReportTheSummaryAndThePlot)
{
    ASSERT_TRUE(window_->OpenFiles({Path(kExamples / "profile.txt")}));
    ASSERT_TRUE(Fitted());
    const std::filesystem::path out = scratch_.Path();
    ASSERT_TRUE(window_->ExportReportTo(Path(out / "report.html")));
    ASSERT_TRUE(window_->ExportSummaryTo(Path(out / "summary.csv")));
    ASSERT_TRUE(window_->ExportPlotTo(Path(out / "plot.svg")));
    // "Tortuosity = " is 13 characters long, so "Tortuosity = 0.351" leaves "0.351", which is
    // looked for in both files.
    const std::string factor = window_->Reports().front().resultText.substr(13);
    EXPECT_NE(ReadBytes(out / "report.html").find(factor), std::string::npos);
    EXPECT_NE(ReadBytes(out / "summary.csv").find(factor), std::string::npos);
    EXPECT_NE(ReadBytes(out / "plot.svg").find("<svg"), std::string::npos);
    EXPECT_TRUE(complaints_.isEmpty()) << complaints_.join('\n').toStdString();

    // Both must fail with a complaint each: an ending the report export does not take, and a
    // folder that does not exist and is not created.
    EXPECT_FALSE(window_->ExportReportTo(Path(out / "report.doc")));
    EXPECT_FALSE(window_->ExportSummaryTo(Path(out / "no-such-folder" / "summary.csv")));
    EXPECT_EQ(complaints_.size(), 2);

    // The dialog's "CSV for semicolon spreadsheets": semicolons, and the factor's decimal comma.
    ASSERT_TRUE(window_->ExportSummaryTo(Path(out / "semicolon.csv"), cli::CsvStyle::Semicolon));
    const std::string semicolon = ReadBytes(out / "semicolon.csv");
    // 22 bytes are the 3 of the UTF-8 byte order mark and the 19 of the header's start. The
    // literal is in two pieces because the f of file is a hex digit and would otherwise be read as
    // part of the last escape.
    EXPECT_EQ(semicolon.substr(0, 22), "\xEF\xBB\xBF"
                                       "file;solute;hours;t")
        << semicolon;
    // Keeps five characters, so a factor of 0.351 is looked for as 0,351 between its semicolons.
    std::string commaFactor = factor.substr(0, 5);
    std::replace(commaFactor.begin(), commaFactor.end(), '.', ',');
    EXPECT_NE(semicolon.find("ascending;10;" + commaFactor + ";"), std::string::npos) << semicolon;
}

TEST_F(WorkbenchWindowTest, TheResultsTableCopiesAsTabSeparatedLines)
{
    ASSERT_TRUE(window_->OpenFiles(
        {Path(kExamples / "batch" / "sample-A.txt"), Path(kExamples / "batch" / "sample-B.txt")}));
    ASSERT_TRUE(Fitted());
    window_->Results()->CopyTable();
    const QStringList lines =
        QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The header and one line for each of the two files.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("sample-A.txt\t")));
    // Equal numbers of tabs mean equal numbers of cells, so a pasted table keeps its columns
    // aligned even where a cell is empty.
    EXPECT_EQ(lines.at(2).count(QLatin1Char('\t')), lines.at(0).count(QLatin1Char('\t')));
}

TEST_F(WorkbenchWindowTest, LabTablesOpenWithTheirColumnsAndShareAFactor)
{
    ASSERT_TRUE(window_->OpenFiles(
        {Path(kExamples / "lab" / "mortar-A.csv"), Path(kExamples / "lab" / "mortar-C.csv")}));
    ASSERT_TRUE(Fitted());
    // The lab's conditions, typed into the form for each specimen.
    const auto type = [this](const char* field, const QString& text) {
        auto* edit = window_->Form()->findChild<QLineEdit*>(QString::fromLatin1(field));
        edit->setText(text);
        edit->setModified(true);
        emit edit->editingFinished();
    };
    struct Conditions {
        std::size_t specimen;
        double hours;
        double temperature;
        const char* length;
    };
    for (const Conditions& lab : {Conditions{0, 48, 20, ""}, Conditions{1, 120, 10, "40"}}) {
        window_->Results()->Table()->selectRow(static_cast<int>(lab.specimen));
        // The form edits the chosen specimen, so a selection that failed would put these
        // conditions on the wrong one.
        ASSERT_EQ(window_->Chosen(), lab.specimen);
        window_->Form()->findChild<QDoubleSpinBox*>(QStringLiteral("hours"))->setValue(lab.hours);
        window_->Form()
            ->findChild<QDoubleSpinBox*>(QStringLiteral("temperature"))
            ->setValue(lab.temperature);
        type("high", QStringLiteral("3.2"));
        type("low", QStringLiteral("0.05"));
        type("specimenLength", QString::fromLatin1(lab.length));
        // No wait stands between the edits above, so this one covers them all.
        ASSERT_TRUE(Fitted());
        const cli::FileReport& report = window_->Reports().at(lab.specimen);
        ASSERT_TRUE(report.Fitted()) << report.error.value_or("");
        const char* file = lab.specimen == 0 ? "mortar-A.csv" : "mortar-C.csv";
        EXPECT_EQ(report.resultText, FromDisk(kExamples / "lab" / file).resultText);
    }
    // The two agree to the three decimals printed, which does not make the factors themselves
    // equal. Only after sharing is the unrounded factor compared.
    EXPECT_EQ(window_->Reports().at(0).resultText, "Tortuosity = 0.351");
    EXPECT_EQ(window_->Reports().at(1).resultText, "Tortuosity = 0.351");

    window_->findChild<QCheckBox*>(QStringLiteral("shareFactor"))->setChecked(true);
    ASSERT_TRUE(Fitted());
    ASSERT_TRUE(window_->Reports().at(0).shared.has_value());
    EXPECT_EQ(window_->Reports().at(0).factor, window_->Reports().at(1).factor);
}

TEST_F(WorkbenchWindowTest, APastedTableIsASpecimen)
{
    // Tabs part the columns, commas are decimal marks and lines end as on Windows. The heading is
    // not a value, so four remain.
    ASSERT_TRUE(window_->AddPastedTable(QStringLiteral("depth\tCl\r\n1\t0,81\r\n2\t0,85\r\n"
                                                       "3\t0,94\r\n4\t1,03\r\n")));
    ASSERT_TRUE(Fitted());
    ASSERT_EQ(window_->CurrentSeries().specimens.size(), 1U);
    const Specimen& pasted = window_->CurrentSeries().specimens.front();
    // There is no file behind a pasted table, so its origin stays empty and FromDisk() is of no
    // use here.
    EXPECT_TRUE(pasted.source.origin.empty());
    ASSERT_TRUE(pasted.inputs.measured.table.has_value());
    EXPECT_EQ(window_->Reports().front().valueCount, 4);

    EXPECT_FALSE(window_->AddPastedTable(QStringLiteral("  \n")));
    EXPECT_EQ(complaints_.size(), 1);
}

TEST_F(WorkbenchWindowTest, DroppedFilesOpenAndAreRecentAfterwards)
{
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(Path(kExamples / "profile.txt"))});
    // As a drag arrives: it enters, then is dropped.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &enter);
    // sendEvent returns once the event is handled, so the answer can be read at once. Qt offers a
    // drop only to a widget that accepted the drag.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &drop);
    ASSERT_TRUE(Fitted()) << complaints_.join('\n').toStdString();
    EXPECT_EQ(window_->CurrentSeries().specimens.size(), 1U);
    delete data;

    // A window opened later offers the file among the recent ones.
    const WorkbenchWindow later;
    const auto* recent = later.findChild<QMenu*>(QStringLiteral("recentFiles"));
    ASSERT_NE(recent, nullptr);
    ASSERT_FALSE(recent->actions().isEmpty());
    EXPECT_EQ(recent->actions().front()->toolTip(), Path(kExamples / "profile.txt"));
}

TEST_F(WorkbenchWindowTest, TheWindowsSizeAndPanelsAreKept)
{
    window_->resize(1000, 640);
    auto* splitter = window_->findChild<QSplitter*>(QStringLiteral("mainSplitter"));
    splitter->setSizes({200, 500, 300});
    // The splitter fits the sizes asked for to the room it has, so the sizes it really took are
    // what the reopened window must match.
    const QList<int> sizes = splitter->sizes();
    // The window object lives on while the second is built, so closing it, not destroying it, must
    // store the layout.
    window_->close();

    const WorkbenchWindow reopened;
    EXPECT_EQ(reopened.size(), QSize(1000, 640));
    EXPECT_EQ(reopened.findChild<QSplitter*>(QStringLiteral("mainSplitter"))->sizes(), sizes);
}

TEST_F(WorkbenchWindowTest, AProjectReopensTheSameFit)
{
    ASSERT_TRUE(window_->OpenFiles(
        {Path(kExamples / "batch" / "sample-A.txt"), Path(kExamples / "batch" / "sample-B.txt")}));
    ASSERT_TRUE(Fitted());
    // Acts on the chosen specimen; no row was selected, and the checks below expect it to be the
    // second file.
    window_->LeaveOutValue(1);
    ASSERT_TRUE(Fitted());
    const std::string factorB = window_->Reports().at(1).resultText;
    const QString project = Path(scratch_.Path() / "series.tavrel");
    ASSERT_TRUE(window_->SaveProjectTo(project));

    WorkbenchWindow reopened;
    // Fitted() listens to window_ only, so the second window needs a spy of its own.
    QSignalSpy shown(&reopened, &WorkbenchWindow::FitShown);
    ASSERT_TRUE(reopened.OpenProject(project));
    ASSERT_TRUE(shown.wait(10000));
    ASSERT_EQ(reopened.Reports().size(), 2U);
    EXPECT_EQ(reopened.Chosen(), 1U);
    EXPECT_EQ(reopened.Reports().at(1).resultText, factorB);
    EXPECT_EQ(reopened.CurrentSeries().specimens.at(1).inputs.measured.table->request.excludeRows,
              window_->CurrentSeries().specimens.at(1).inputs.measured.table->request.excludeRows);
}

TEST_F(WorkbenchWindowTest, ADamagedProjectIsNamedAndTheSeriesKept)
{
    ASSERT_TRUE(window_->OpenFiles({Path(kExamples / "profile.txt")}));
    ASSERT_TRUE(Fitted());
    const std::filesystem::path damaged = scratch_.Path() / "damaged.tavrel";
    // Starts as a proper project and breaks off inside a key, so it cannot be parsed as JSON.
    tavrel::testing::WriteBytes(damaged, "{\"format\": \"tavrel-project\", \"version\": 1, \"ser");
    // A project goes through the same call as data files. Its failure must leave the open specimen
    // in place, not clear the series first.
    EXPECT_FALSE(window_->OpenFiles({Path(damaged)}));
    ASSERT_EQ(complaints_.size(), 1);
    EXPECT_TRUE(complaints_.front().contains(QStringLiteral("damaged.tavrel")));
    EXPECT_EQ(window_->CurrentSeries().specimens.size(), 1U);
}

} // namespace
} // namespace tavrel::workbench
