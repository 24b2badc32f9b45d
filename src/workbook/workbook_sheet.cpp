#include "workbook_sheet.h"

#include "measured_form.h"
#include "run_error.h"
#include "shared_strings.h"
#include "sheet_table.h"
#include "workbook_faults.h"
#include "workbook_index.h"
#include "zip_archive.h"

#include <algorithm>
#include <new>
#include <vector>

namespace tavrel {
namespace {

const SheetEntry& ChosenSheet(const WorkbookIndex& index, const std::optional<std::string>& sheet,
                              const std::string& fileName)
{
    if (!sheet) {
        return index.sheets.front();
    }
    const auto found = std::find_if(index.sheets.begin(), index.sheets.end(),
                                    [&](const SheetEntry& entry) { return entry.name == *sheet; });
    if (found != index.sheets.end()) {
        return *found;
    }
    std::string names;
    for (const SheetEntry& entry : index.sheets) {
        names += (names.empty() ? "" : ", ") + Quoted(entry.name);
    }
    throw FitError(Quoted(fileName) + " has no sheet " + Quoted(*sheet) + ": its sheets are " +
                   names);
}

void RefuseCompoundFile(std::string_view bytes, const std::string& fileName)
{
    if (bytes.starts_with(kCompoundFileSignature)) {
        throw FitError(Quoted(fileName) +
                       " is an encrypted workbook or an old .xls file: save it as an "
                       "unprotected .xlsx workbook");
    }
}

TextTable ReadSheet(std::string_view bytes, const std::optional<std::string>& sheet,
                    const std::string& fileName)
{
    RefuseCompoundFile(bytes, fileName);
    ZipArchive archive(bytes, fileName);
    const WorkbookIndex index = ReadWorkbookIndex(archive, fileName);
    const SheetEntry& chosen = ChosenSheet(index, sheet, fileName);
    SharedStrings sharedStrings;
    if (index.sharedStrings && archive.Has(*index.sharedStrings)) {
        sharedStrings = ReadSharedStrings(archive, *index.sharedStrings, fileName);
    }
    return ReadSheetTable(archive, chosen, sharedStrings, fileName);
}

std::vector<std::string> SheetNames(std::string_view bytes, const std::string& fileName)
{
    RefuseCompoundFile(bytes, fileName);
    ZipArchive archive(bytes, fileName);
    const WorkbookIndex index = ReadWorkbookIndex(archive, fileName);
    std::vector<std::string> names;
    names.reserve(index.sheets.size());
    for (const SheetEntry& entry : index.sheets) {
        names.push_back(entry.name);
    }
    return names;
}

// Memory running short anywhere in the reading ends in the reader's message, naming the
// file, rather than in a bare std::bad_alloc; what was allocated is freed by then.
template <typename Read> auto WithinMemory(const std::string& fileName, Read read)
{
    try {
        return read();
    } catch (const std::bad_alloc&) {
        throw WorkbookTooLargeForMemory(fileName);
    }
}

} // namespace

TextTable ReadWorkbookSheet(std::string_view bytes, const std::optional<std::string>& sheet,
                            const std::string& fileName)
{
    return WithinMemory(fileName, [&] { return ReadSheet(bytes, sheet, fileName); });
}

std::vector<std::string> WorkbookSheetNames(std::string_view bytes, const std::string& fileName)
{
    return WithinMemory(fileName, [&] { return SheetNames(bytes, fileName); });
}

} // namespace tavrel
