#include "each_sheet.h"

#include "file_reader.h"
#include "measured_loading.h"
#include "run_error.h"
#include "workbook_sheet.h"

#include <map>

namespace tavrel::cli {

namespace {

// Whether the file's first bytes are a workbook's; a file that cannot be read is not.
bool IsWorkbook(FileReader& files, const std::string& file)
{
    bool workbook = false;
    try {
        files.read(file, [&workbook](std::string_view piece) {
            workbook = LooksLikeWorkbook(piece);
            return NeedOfBytes::None;
        });
    } catch (const FitError&) {
        return false;
    }
    return workbook;
}

// The workbook's sheets in tab order; none when it cannot be read.
std::vector<std::string> SheetNames(FileReader& files, const std::string& file)
{
    try {
        return WorkbookSheetNames(ReadWholeTable(files, file, "workbook"), file);
    } catch (const FitError&) {
        return {};
    }
}

} // namespace

SheetSpecimens EachSheet(const std::vector<std::string>& files, const FitInputs& options)
{
    LockedRead disk;
    SheetSpecimens specimens;
    for (const std::string& file : files) {
        FitInputs inputs = options;
        inputs.file = file;
        const std::vector<std::string> sheets =
            IsWorkbook(disk, file) ? SheetNames(disk, file) : std::vector<std::string>{};
        if (sheets.empty()) {
            specimens.inputs.push_back(inputs);
            specimens.groups.emplace_back();
            continue;
        }
        for (const std::string& sheet : sheets) {
            FitInputs fromSheet = inputs;
            TableReading& reading =
                fromSheet.measured.table.emplace(options.measured.table.value_or(TableReading{}));
            reading.sheet = sheet;
            fromSheet.namedSheet = sheet;
            specimens.inputs.push_back(std::move(fromSheet));
            specimens.groups.push_back(file);
        }
    }
    return specimens;
}

void NameSharedFileSheets(std::vector<FitInputs>& specimens)
{
    std::map<std::string, std::size_t> readFrom;
    for (const FitInputs& specimen : specimens) {
        ++readFrom[specimen.file];
    }
    for (FitInputs& specimen : specimens) {
        const std::optional<TableReading>& table = specimen.measured.table;
        if (readFrom[specimen.file] > 1 && table && table->sheet) {
            specimen.namedSheet = *table->sheet;
        }
    }
}

} // namespace tavrel::cli
