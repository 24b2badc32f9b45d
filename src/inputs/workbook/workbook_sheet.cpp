/*
 * Reads one sheet, or the list of tabs, from a workbook's bytes. The bytes are first checked for
 * the compound file signature, then opened as a ZIP archive, and the archive's kind decides
 * between the OpenDocument readers and the Excel path. The Excel path goes from index to chosen
 * sheet to shared strings to table. The public functions run this inside WithinMemory, which turns
 * a failed allocation into an error about the file.
 */
#include "workbook_sheet.h"

#include "open_document.h"
#include "run_error.h"
#include "shared_strings.h"
#include "sheet_table.h"
#include "workbook_faults.h"
#include "workbook_index.h"
#include "workbook_signature.h"
#include "zip_archive.h"

#include <algorithm>
#include <new>
#include <vector>

namespace tavrel {
namespace {

// This has to run before the archive is opened: a compound file is no ZIP archive, and this
// message tells the user what to do about it.
void RefuseCompoundFile(std::string_view bytes, const std::string& fileName)
{
    if (bytes.starts_with(kCompoundFileSignature)) {
        throw FitError(Quoted(fileName) +
                       " is an encrypted workbook or an old .xls file: save it as an "
                       "unprotected .xlsx or .ods workbook");
    }
}

// The tabs keep the order of index.sheets, because ReadSheet uses the position ChosenSheet returns
// to index that list.
std::vector<SheetTab> TabsOf(const WorkbookIndex& index)
{
    std::vector<SheetTab> tabs;
    tabs.reserve(index.sheets.size());
    for (const SheetEntry& entry : index.sheets) {
        tabs.push_back({entry.name, entry.hidden});
    }
    return tabs;
}

TextTable ReadSheet(std::string_view bytes, const std::optional<std::string>& sheet,
                    const std::string& fileName)
{
    RefuseCompoundFile(bytes, fileName);
    ZipArchive archive(bytes, fileName);
    if (IsOpenDocumentSpreadsheet(archive)) {
        // The password check comes before any sheet content is read, so a protected file gets its
        // own refusal.
        RefusePasswordProtected(archive, fileName);
        return ReadOpenDocumentSheet(archive, sheet, fileName);
    }
    const WorkbookIndex index = ReadWorkbookIndex(archive, fileName);
    const SheetEntry& chosen = index.sheets[ChosenSheet(TabsOf(index), sheet, fileName)];
    SharedStrings sharedStrings;
    // A workbook may have no shared strings. The list then stays empty, and a cell that does refer
    // to one is refused while the sheet is read.
    if (index.sharedStrings && archive.Has(*index.sharedStrings)) {
        sharedStrings = ReadSharedStrings(archive, *index.sharedStrings, fileName);
    }
    return ReadSheetTable(archive, chosen, sharedStrings, fileName);
}

std::vector<SheetTab> SheetTabs(std::string_view bytes, const std::string& fileName)
{
    RefuseCompoundFile(bytes, fileName);
    ZipArchive archive(bytes, fileName);
    if (IsOpenDocumentSpreadsheet(archive)) {
        RefusePasswordProtected(archive, fileName);
        return ReadOpenDocumentTabs(archive, fileName);
    }
    return TabsOf(ReadWorkbookIndex(archive, fileName));
}

// Memory running short anywhere in the reading ends in the reader's message, naming the
// file, rather than in a bare std::bad_alloc; what was allocated is freed by then.
template <typename Read> auto WithinMemory(const std::string& fileName, Read read)
{
    try {
        // Only std::bad_alloc is translated; a FitError from the reading passes through with its
        // own message.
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

std::vector<SheetTab> WorkbookSheetTabs(std::string_view bytes, const std::string& fileName)
{
    return WithinMemory(fileName, [&] { return SheetTabs(bytes, fileName); });
}

std::vector<std::string> WorkbookSheetNames(std::string_view bytes, const std::string& fileName)
{
    return WithinMemory(fileName, [&] {
        std::vector<std::string> names;
        for (SheetTab& tab : SheetTabs(bytes, fileName)) {
            if (!tab.hidden) {
                // The list is a temporary that the loop keeps alive until it ends, so its names
                // can be moved out.
                names.push_back(std::move(tab.name));
            }
        }
        return names;
    });
}

} // namespace tavrel
