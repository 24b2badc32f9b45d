// Workbooks made part by part for the reader's tests: ZIP archives written with minizip's
// writer from XML text, so every layout and every fault can be built exactly, on Linux and
// on Windows alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel::testing {

struct ZipPart {
    std::string name;
    std::string bytes;
};

// A ZIP archive holding `parts`, deflated.
[[nodiscard]] std::string ZipOf(const std::vector<ZipPart>& parts);

// A ZIP archive whose one part `name` inflates to `realSize` zero bytes while its headers
// state `statedSize`: what a ZIP bomb's headers may claim.
[[nodiscard]] std::string ZipWithStatedSize(const std::string& name, std::uint64_t realSize,
                                            std::uint64_t statedSize);

struct SheetPart {
    std::string name; // as the workbook lists it
    std::string xml;  // the worksheet's whole XML
};

// The parts of a workbook listing `sheets` in order, each sheet's part numbered from 1, with
// `sharedStrings` as xl/sharedStrings.xml where it is not empty.
[[nodiscard]] std::vector<ZipPart> WorkbookParts(const std::vector<SheetPart>& sheets,
                                                 const std::string& sharedStrings = "");

// A worksheet's XML with `rows` (the <row> elements) as its sheetData.
[[nodiscard]] std::string SheetXml(const std::string& rows);

// The shared strings' XML with `items` (the <si> elements).
[[nodiscard]] std::string SharedStringsXml(const std::string& items);

// The parts of an OpenDocument spreadsheet as a spreadsheet program writes them: the
// mimetype entry first, a manifest, and content.xml whose automatic styles are
// `automaticStyles` (<style:style> elements) and whose spreadsheet holds `tables`
// (<table:table> elements); styles.xml holds `commonStyles` where they are not empty.
[[nodiscard]] std::vector<ZipPart> OpenDocumentParts(const std::string& tables,
                                                     const std::string& automaticStyles = "",
                                                     const std::string& commonStyles = "");

// A <table:table> named `name` with the style `style` (none where empty), holding `rows`
// (<table:table-row> elements) after a column description as spreadsheet programs write it.
[[nodiscard]] std::string OpenDocumentTable(const std::string& name, const std::string& rows,
                                            const std::string& style = "");

// An automatic table style named `name` that shows its table or hides it.
[[nodiscard]] std::string OpenDocumentTableStyle(const std::string& name, bool shown);

} // namespace tavrel::testing
