// The summary as CSV rows streamed to their staged file, and the choice between it and the
// workbook.
#include "summary_writer.h"

#include "file_access.h"
#include "summary_workbook.h"

#include <algorithm>
#include <cctype>

namespace tavrel::cli {

namespace {

// The extras and style given at construction serve the header and every later row, so the columns
// and separators of a file agree throughout.
class CsvSummary final : public RunReport {
public:
    CsvSummary(const std::string& fileName, RecordExtras extras, CsvStyle style)
        : stream_(fileName), extras_(extras), style_(style)
    {
        stream_.Append(SummaryCsvHeader(extras, style));
    }

    void Add(const FileReport& report, const FitInputs& inputs) override
    {
        stream_.Append(SummaryCsvRow(report, inputs, extras_, style_));
    }

    // The counts go unused, since the CSV holds no totals.
    void Finish(std::size_t /*files*/, std::size_t /*failed*/) override { stream_.Finish(); }

private:
    StagedStream stream_;
    RecordExtras extras_;
    CsvStyle style_;
};

} // namespace

bool IsWorkbookName(std::string_view fileName)
{
    constexpr std::string_view kExtension = ".xlsx";
    // The size test comes first: for a name shorter than five characters the subtraction would
    // step before its start. "Run.XLSX" compares its last five characters, and ".xlsx" alone also
    // passes.
    return fileName.size() >= kExtension.size() &&
           std::equal(kExtension.begin(), kExtension.end(),
                      fileName.end() - static_cast<std::ptrdiff_t>(kExtension.size()),
                      [](char wanted, char given) {
                          // The cast matters for bytes above 127, which as negative chars would be
                          // undefined input to tolower.
                          return wanted == std::tolower(static_cast<unsigned char>(given));
                      });
}

std::unique_ptr<RunReport> OpenSummary(const std::string& fileName, RecordExtras extras,
                                       const SummaryFormat& format)
{
    // The name alone decides: a workbook ignores csvStyle, a CSV ignores workbookDate.
    if (IsWorkbookName(fileName)) {
        return OpenSummaryWorkbook(fileName, extras, format.workbookDate);
    }
    return std::make_unique<CsvSummary>(fileName, extras, format.csvStyle);
}

} // namespace tavrel::cli
