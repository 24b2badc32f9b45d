#include "pdf_report.h"

#include "creation_date.h"
#include "file_and_sheet_name.h"
#include "page_flow.h"
#include "report_content.h"
#include "report_document.h"
#include "report_records.h"
#include "run_error.h"
#include "staged_pdf_device.h"

#include <QGuiApplication>
#include <QHashFunctions>
#include <QPainter>
#include <QPdfWriter>

#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

namespace tavrel::outputs_qt {

namespace {

// Qt's GUI half, started on first use: fonts need an application object, but no display.
class GuiSession {
public:
    void Start()
    {
        if (application_ || QGuiApplication::instance() != nullptr) {
            return;
        }
#ifndef _WIN32
        // Only fonts are wanted: no display is needed, nor looked for.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
#endif
        // Qt's own remarks (a missing runtime folder, font fallbacks) are no part of the
        // run's messages on stderr.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
            if (type == QtFatalMsg) {
                std::abort();
            }
        });
        // The writer keeps its fonts in a hash and writes them in the hash's order: with
        // Qt's per-process random seed two runs would order them differently.
        QHashSeed::setDeterministicGlobalSeed();
        application_ = std::make_unique<QGuiApplication>(argc_, argv_.data());
    }

private:
    std::array<char, 11> name_ = {'t', 'a', 'v', 'r', 'e', 'l', '-', 'f', 'i', 't', '\0'};
    int argc_ = 1;
    std::array<char*, 2> argv_ = {name_.data(), nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

} // namespace

PdfReport::PdfReport(const std::string& fileName, cli::ReportFacts facts, cli::RecordExtras extras)
    : document_(fileName), facts_(std::move(facts)), extras_(extras)
{
}

void PdfReport::Add(const cli::FileReport& report, const FitInputs& inputs)
{
    const std::size_t number = tally_.Add(report, inputs);
    rows_.Append(RowLine(cli::SummaryRowOf(report, inputs)));
    sections_.Append(
        SectionLine(SpecimenSection{.number = number,
                                    .file = cli::SpecimenName(report.file, report.sheet),
                                    .texts = cli::SpecimenTextsOf(report, inputs, extras_),
                                    .plot = report.plot}));
}

void PdfReport::Finish(std::size_t files, std::size_t failed)
{
    StagedPdfDevice device(document_, PdfDateOf(facts_.date).value_or(""));
    device.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&device);
        writer.setTitle(QString::fromStdString(std::string(cli::kReportTitle)));
        writer.setCreator(QString::fromStdString(facts_.program));
        const PageGeometry geometry = PrepareA4(writer);
        const ReportParts parts{.facts = cli::FactRows(facts_, files, failed),
                                .rows = rows_,
                                .sections = sections_,
                                .series = tally_.series,
                                .assumptions = cli::AssumptionsOf(tally_.models, tally_.laws),
                                .trustPointer = cli::TrustPointer()};
        // Laid out once to count the pages the feet name, then painted.
        PageFlow counting(writer, nullptr, geometry, 0);
        SetReport(counting, parts);
        const int pages = counting.Finish();
        QPainter painter;
        if (!painter.begin(&writer)) {
            throw FitError(kStreamWriteError);
        }
        PageFlow flow(writer, &painter, geometry, pages);
        SetReport(flow, parts);
        flow.Finish();
        if (!painter.end()) {
            throw FitError(kStreamWriteError);
        }
    }
    device.Flush();
    device.close();
    document_.Finish();
}

cli::RunReportMaker PdfReportMaker()
{
    auto session = std::make_shared<GuiSession>();
    return [session](const std::string& fileName, const cli::ReportFacts& facts,
                     cli::RecordExtras extras) -> std::unique_ptr<cli::RunReport> {
        session->Start();
        return std::make_unique<PdfReport>(fileName, facts, extras);
    };
}

} // namespace tavrel::outputs_qt
