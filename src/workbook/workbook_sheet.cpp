#include "workbook_sheet.h"

#include "run_error.h"
#include "shared_strings.h"
#include "sheet_table.h"
#include "workbook_index.h"
#include "zip_archive.h"

#include <algorithm>
#include <vector>

namespace tavrel {
namespace {

constexpr std::string_view kZipSignature("PK\x03\x04", 4);
// Office keeps a password-protected workbook inside an OLE compound file, as old .xls was.
constexpr std::string_view kOleSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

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

} // namespace

bool LooksLikeWorkbook(std::string_view firstBytes)
{
    return firstBytes.starts_with(kZipSignature) || firstBytes.starts_with(kOleSignature);
}

TextTable ReadWorkbookSheet(std::string_view bytes, const std::optional<std::string>& sheet,
                            const std::string& fileName)
{
    if (bytes.starts_with(kOleSignature)) {
        throw FitError(Quoted(fileName) +
                       " is an encrypted workbook or an old .xls file: save it as an "
                       "unprotected .xlsx workbook");
    }
    ZipArchive archive(bytes, fileName);
    const WorkbookIndex index = ReadWorkbookIndex(archive, fileName);
    const SheetEntry& chosen = ChosenSheet(index, sheet, fileName);
    std::vector<std::string> sharedStrings;
    if (index.sharedStrings && archive.Has(*index.sharedStrings)) {
        sharedStrings = ReadSharedStrings(archive, *index.sharedStrings, fileName);
    }
    return ReadSheetTable(archive, chosen, sharedStrings, fileName);
}

} // namespace tavrel
