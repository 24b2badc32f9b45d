// The workbook is written by libxlsxwriter in its constant-memory mode: each row goes to a
// temporary file as it is complete, so a batch of any length holds one row in memory. The
// library writes the workbook by name, into a temporary staged beside the summary. It prints
// numbers with printf, in the locale's decimal separator, so every call into it runs with the
// C locale's.
#include "summary_workbook.h"

#include "c_number_locale.h"
#include "file_access.h"
#include "run_error.h"
#include "shown_name.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string_view>
#include <utility>

namespace tavrel::cli {

namespace {

// The fields whose values carry a unit, named without the unit the CSV's name spells out.
struct Heading {
    std::string_view field;
    std::string_view heading;
};

constexpr std::array kHeadings = {
    Heading{"hours", "hours (h)"},
    Heading{"temperature", "temperature (°C)"},
    // Coefficients in squared slices per hour, as the search counts them.
    Heading{"free_solution_coefficient", "free_solution_coefficient (slice²/h)"},
    Heading{"effective_coefficient", "effective_coefficient (slice²/h)"},
    Heading{"slice_length_cm", "slice_length (cm)"},
    Heading{"effective_coefficient_m2_s", "effective_coefficient (m²/s)"},
    Heading{"free_solution_coefficient_m2_s", "free_solution_coefficient (m²/s)"},
};

// A sheet's text is XML, which holds no control character but tab and line breaks, no byte
// that is not UTF-8 and neither U+FFFE nor U+FFFF: a message quoting such a name shows the
// first two as C escapes, as the terminal does, and the last two as U+FFFD. Other text stands
// as it is.
std::string XmlText(const std::string& text)
{
    const bool clean =
        IsUtf8(text) && std::none_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
        });
    std::string xml = clean ? text : TerminalText(text);
    for (const std::string_view noncharacter : {"\xEF\xBF\xBE", "\xEF\xBF\xBF"}) {
        for (std::size_t at = xml.find(noncharacter); at != std::string::npos;
             at = xml.find(noncharacter, at)) {
            xml.replace(at, noncharacter.size(), "\xEF\xBF\xBD");
        }
    }
    return xml;
}

class WorkbookSummary final : public RunReport {
public:
    WorkbookSummary(const std::string& fileName, RecordExtras extras,
                    std::optional<std::int64_t> created)
        : staged_(fileName), extras_(extras)
    {
        const CNumberLocale numbers;
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        workbook_ = workbook_new_opt(staged_.TemporaryName().c_str(), &options);
        sheet_ = workbook_ != nullptr ? workbook_add_worksheet(workbook_, "summary") : nullptr;
        if (sheet_ == nullptr) {
            if (workbook_ != nullptr) {
                lxw_workbook_free(workbook_);
            }
            throw UnableToCreate(fileName);
        }
        if (created) {
            SetCreationDate(*created);
        }
        // Frozen before any row: constant-memory mode writes the sheet's view first.
        worksheet_freeze_panes(sheet_, 1, 0);
        lxw_col_t column = 0;
        for (const SummaryField& field : SummaryFields(FileReport{}, FitInputs{}, extras)) {
            Check(worksheet_write_string(sheet_, 0, column++, WorkbookHeading(field.name).c_str(),
                                         nullptr));
        }
    }

    WorkbookSummary(const WorkbookSummary&) = delete;
    WorkbookSummary& operator=(const WorkbookSummary&) = delete;

    ~WorkbookSummary() override
    {
        // Never closed: nothing is packed, and the staged temporary goes with `staged_`.
        if (workbook_ != nullptr) {
            lxw_workbook_free(workbook_);
        }
    }

    void Add(const FileReport& report, const FitInputs& inputs) override
    {
        // A row is printed when the next one starts, or at close.
        const CNumberLocale numbers;
        ++row_;
        lxw_col_t column = 0;
        for (const SummaryField& field : SummaryFields(report, inputs, extras_)) {
            if (field.text) {
                WriteCell(column, *field.text, field.number);
            }
            ++column;
        }
    }

    void Finish(std::size_t /*files*/, std::size_t /*failed*/) override
    {
        const CNumberLocale numbers;
        const lxw_error closed = workbook_close(std::exchange(workbook_, nullptr));
        if (failed_ || closed != LXW_NO_ERROR) {
            throw FitError(kStreamWriteError);
        }
        staged_.Finish();
    }

private:
    // Text is written as a string cell, never as a formula, whatever it begins with.
    void WriteCell(lxw_col_t column, const std::string& text, bool number)
    {
        if (number && (text == "true" || text == "false")) {
            Check(worksheet_write_boolean(sheet_, row_, column, text == "true" ? 1 : 0, nullptr));
            return;
        }
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (number && error == std::errc{} && end == text.data() + text.size()) {
            Check(worksheet_write_number(sheet_, row_, column, value, nullptr));
            return;
        }
        Check(worksheet_write_string(sheet_, row_, column, XmlText(text).c_str(), nullptr));
    }

    void Check(lxw_error error) { failed_ = failed_ || error != LXW_NO_ERROR; }

    // The library stamps the workbook's properties with the clock's time unless given one,
    // which it writes as both dcterms:created and dcterms:modified. It takes 0 for "now", so
    // the first second of 1970 is written as the next one.
    void SetCreationDate(std::int64_t seconds)
    {
        lxw_doc_properties properties{};
        properties.created = static_cast<time_t>(std::max<std::int64_t>(seconds, 1));
        Check(workbook_set_properties(workbook_, &properties));
    }

    StagedNamedFile staged_;
    RecordExtras extras_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_row_t row_ = 0;
    bool failed_ = false;
};

} // namespace

std::string WorkbookHeading(std::string_view fieldName)
{
    for (const Heading& heading : kHeadings) {
        if (heading.field == fieldName) {
            return std::string(heading.heading);
        }
    }
    return std::string(fieldName);
}

std::unique_ptr<RunReport> OpenSummaryWorkbook(const std::string& fileName, RecordExtras extras,
                                               std::optional<std::int64_t> created)
{
    return std::make_unique<WorkbookSummary>(fileName, extras, created);
}

} // namespace tavrel::cli
