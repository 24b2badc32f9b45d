#include "Unit1.h"

#include "fitted_label_text.h"
#include "manual_opener.h"
#include "solute_box.h"
#include "version.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <filesystem>
#include <thread>

namespace tavrel::ui {

TForm1* Form1 = nullptr;

namespace {

void PumpPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void SleepFor(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

// Counts a run for as long as it lasts, however it ends.
class RunScope {
public:
    explicit RunScope(int& depth) : depth_(depth) { ++depth_; }
    ~RunScope() { --depth_; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    int& depth_;
};

} // namespace

TForm1::TForm1(const tavrel::NumberFormat& format, QWidget* parent)
    : QWidget(parent), format_(format), pump_(PumpPendingEvents), pause_(SleepFor)
{
    setupUi(this);
    setWindowTitle(QStringLiteral("Tavrel ver.") + QString::fromLatin1(tavrel::kVersion));
    // The window colour is the button face, as on the buttons.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);

    Label1->adjustSize();
    Label2->adjustSize();
    edX->setFixedSize(edX->size());
    // The fit takes the selected entry's solute, whatever the entry's place in the list.
    AttachSolutes(*cbSolute);
    // Enter on the focused start button starts a fit; no button reacts when it lacks focus.
    Button1->setAutoDefault(true);
    Button2->setAutoDefault(false);

    connect(Button1, &QPushButton::clicked, this, [this] { Handle(&TForm1::Button1Click); });
    connect(Button2, &QPushButton::clicked, this, [this] { Handle(&TForm1::Button2Click); });
    Button1->setFocus();
}

void TForm1::Handle(void (TForm1::*handler)())
{
    guard_.Run([this, handler] { (this->*handler)(); });
    if (closeRequested_ && runDepth_ == 0) {
        close();
    }
}

void TForm1::Button1Click()
{
    const RunScope scope(runDepth_);
    tavrel::LockedRead read;
    const tavrel::FitSources sources{
        // The engine takes every name as UTF-8, on Windows too, where the ANSI code page
        // (QFile::encodeName) cannot spell most of the names users give their folders.
        .fileName = [this] { return FileNameEdit1->text().toStdString(); },
        .elapsedHours = [this] { return fse_t_end->value(); },
        .temperature = [this] { return fseT->value(); },
        .solute = [this] { return SelectedSolute(*cbSolute); },
        .descending = [this] { return chkDescending->isChecked(); },
        .files = read,
    };
    tavrel::AtomicReplace replace;
    tavrel::RunFit(
        sources, format_,
        {.showResult =
             [this](const std::string& result) { edX->setText(QString::fromStdString(result)); },
         .showNotes = [this](const std::vector<std::string>& notes) { ShowNotes(notes); },
         .plotHook = [this](const tavrel::TFitRun& run) { DrawGraph(run); },
         .files = replace});
}

void TForm1::ShowNotes(const std::vector<std::string>& notes)
{
    QStringList lines;
    for (const std::string& note : notes) {
        lines << QString::fromStdString(note);
    }
    // The label is small: the notes are shrunk to fit it, and cut only where even the
    // smallest legible font is too large; the tooltip always holds them whole.
    const QString whole = lines.join('\n');
    const FittedLabelText fitted = FitTextIntoBox(whole, font(), lblNotes->size());
    lblNotes->setFont(fitted.font);
    lblNotes->setText(fitted.text);
    lblNotes->setToolTip(whole);
}

// A handler of the window, though it needs nothing of the window itself.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
void TForm1::Button2Click()
{
    // The executable's folder, found by the system rather than from argv[0], so a start from
    // the desktop menu or through a link finds the installed manual too.
    OpenManual(std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String()));
}

void TForm1::DrawGraph(const tavrel::TFitRun& run)
{
    bvlFigure->ShowProfiles(run, WindowColour());
    pump_();
    pause_(std::chrono::milliseconds(100));
}

QColor TForm1::WindowColour() const
{
    return palette().color(QPalette::Window);
}

void TForm1::ShowCentred()
{
    const QSize clientArea = size();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize desktop = screen != nullptr ? screen->virtualSize() : clientArea;
    setGeometry(QRect(CentredClientOrigin(desktop, clientArea), clientArea));
    show();
    Button1->setFocus();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (runDepth_ > 0) {
        closeRequested_ = true;
        guard_.RequestTermination();
        event->ignore();
        return;
    }
    event->accept();
}

Form1Owner::Form1Owner(const tavrel::NumberFormat& format) : form_(std::make_unique<TForm1>(format))
{
    Form1 = form_.get();
}

Form1Owner::~Form1Owner()
{
    Form1 = nullptr;
}

} // namespace tavrel::ui
