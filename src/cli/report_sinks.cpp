#include "report_sinks.h"

#include "file_and_sheet_name.h"
#include "report_text.h"
#include "shown_name.h"
#include "summary_records.h"

namespace tavrel::cli {

namespace {

class SingleResult final : public ReportSink {
public:
    SingleResult(std::ostream& out, std::ostream& err, char decimalSeparator)
        : out_(out), err_(err), decimalSeparator_(decimalSeparator)
    {
    }

    void Report(const FileReport& report, const FitInputs& inputs) override
    {
        // The result text is shown before the fitted file is written, so a failed write
        // still shows it, as the window does.
        if (!report.resultText.empty()) {
            out_ << report.resultText << std::endl;
        }
        // The interval and the notes go beside the result, not into it: the result line
        // stays the window's text.
        if (report.quality && report.factor) {
            err_ << IntervalLine(report.quality->interval, inputs.model.range, decimalSeparator_,
                                 FewestForInterval(report))
                 << '\n';
        }
        if (report.details) {
            for (const std::string& line : DetailLines(*report.details, report.fittedLevels)) {
                err_ << line << '\n';
            }
        }
        for (const std::string& note : report.notes) {
            err_ << "note: " << note << '\n';
        }
        if (report.error) {
            err_ << TerminalText(*report.error) << '\n';
            if (!report.hint.empty()) {
                err_ << TerminalText(report.hint) << '\n';
            }
        }
    }

    void Finish(std::size_t /*files*/, std::size_t /*failed*/) override {}

private:
    std::ostream& out_;
    std::ostream& err_;
    char decimalSeparator_;
};

// "FILE: Tortuosity = 0.500, interval 0.452 to 0.550", with the fit's notes in parentheses
// where a plain number would hide that it should not be trusted; or "FILE: error: MESSAGE". A
// count at the end. Names and messages are escaped where they hold line breaks or escape
// sequences: every file keeps exactly one line, and none can speak to the terminal. The
// interval and the notes' numbers take the result text's decimal separator: one per line.
class BatchLines final : public ReportSink {
public:
    BatchLines(std::ostream& out, char decimalSeparator)
        : out_(out), decimalSeparator_(decimalSeparator)
    {
    }

    void Report(const FileReport& report, const FitInputs& inputs) override
    {
        if (report.error) {
            out_ << ShownSpecimenName(report.file, report.sheet)
                 << ": error: " << TerminalText(*report.error)
                 << (report.hint.empty() ? "" : "; " + TerminalText(report.hint)) << '\n';
            return;
        }
        const std::string note = WithDecimalSeparator(JoinedNotes(report.notes), decimalSeparator_);
        const bool interval = report.quality && report.quality->interval;
        out_ << ShownSpecimenName(report.file, report.sheet) << ": " << report.resultText
             << (interval ? ", interval " + IntervalText(*report.quality->interval,
                                                         inputs.model.range, decimalSeparator_)
                          : "")
             << (note.empty() ? "" : " (" + note + ")") << '\n';
    }

    void Finish(std::size_t files, std::size_t failed) override
    {
        out_ << (files - failed) << " fitted, " << failed << " failed\n";
    }

private:
    std::ostream& out_;
    char decimalSeparator_;
};

class JsonLines final : public ReportSink {
public:
    JsonLines(std::ostream& out, RecordExtras extras) : out_(out), extras_(extras) {}

    void Report(const FileReport& report, const FitInputs& inputs) override
    {
        out_ << SummaryJsonLine(report, inputs, extras_) << '\n';
    }

    void Finish(std::size_t /*files*/, std::size_t /*failed*/) override {}

private:
    std::ostream& out_;
    RecordExtras extras_;
};

} // namespace

bool IsSingleResult(const BatchOptions& batch)
{
    return batch.files.size() == 1 && !batch.json;
}

std::unique_ptr<ReportSink> MakeReportSink(const BatchOptions& batch, char decimalSeparator,
                                           std::ostream& out, std::ostream& err,
                                           RecordExtras extras)
{
    if (batch.json) {
        return std::make_unique<JsonLines>(out, extras);
    }
    if (IsSingleResult(batch)) {
        return std::make_unique<SingleResult>(out, err, decimalSeparator);
    }
    return std::make_unique<BatchLines>(out, decimalSeparator);
}

} // namespace tavrel::cli
