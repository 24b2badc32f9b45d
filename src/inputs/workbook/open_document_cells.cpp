// One sheet of an OpenDocument spreadsheet as a table. content.xml writes each row and cell
// in order, a run of equal ones once with its count (table:number-rows-repeated,
// table:number-columns-repeated): a sheet saved by a spreadsheet program ends in a row of
// empty cells repeated to the last of a million rows, so an empty run only moves the count
// on, and a run with a value is copied only after the table's limits allow every copy.
#include "open_document.h"

#include "cell_reference.h"
#include "open_document_tabs.h"
#include "open_document_text.h"
#include "workbook_faults.h"
#include "workbook_limits.h"
#include "xml_part.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavrel {
namespace {

constexpr const char* kContentPart = "content.xml";
constexpr std::string_view kOfficeNamespace = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
// The namespace in which spreadsheet programs mark a formula's error result, stored as a
// number beside its error text.
constexpr std::string_view kCalcExtensionNamespace =
    "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

// More than any sheet has rows or columns, and little enough that a sum of them cannot
// overflow: a part of 64 MiB holds fewer than 2^26 elements.
constexpr std::uint64_t kMaxRepeat = std::uint64_t{1} << 31U;

class SheetCells final : public XmlHandler {
public:
    // Reads the sheet named `wanted`, or the first visible one, as `tables` lists them.
    SheetCells(TableList& tables, const std::optional<std::string>& wanted,
               const std::string& fileName)
        : tables_(tables), wanted_(wanted), fileName_(fileName)
    {
    }

    TextTable table;

    void Start(std::string_view name, const XmlAttributes& attributes) override
    {
        tables_.Start(name, attributes);
        ++depth_;
        if (tableDepth_ == 0) {
            FindTable();
        } else if (cellDepth_ == 0) {
            if (rowDepth_ == 0 && name == "table-row") {
                StartRow(attributes);
            } else if (rowDepth_ != 0 && depth_ == rowDepth_ + 1 &&
                       (name == "table-cell" || name == "covered-table-cell")) {
                StartCell(attributes);
            }
        } else if (paragraphDepth_ == 0) {
            // Only the cell's own paragraphs: a comment's or a shape's are its children's.
            if (depth_ == cellDepth_ + 1 && (name == "p" || name == "h")) {
                paragraphDepth_ = depth_;
                text_.StartParagraph();
            }
        } else if (skipDepth_ == 0) {
            InParagraph(name, attributes);
        }
    }

    void End(std::string_view name) override
    {
        tables_.End(name);
        if (depth_ == skipDepth_) {
            skipDepth_ = 0;
        } else if (depth_ == paragraphDepth_) {
            paragraphDepth_ = 0;
            text_.EndParagraph();
        } else if (depth_ == cellDepth_) {
            cellDepth_ = 0;
            EndCell();
        } else if (depth_ == rowDepth_) {
            rowDepth_ = 0;
            EndRow();
        } else if (depth_ == tableDepth_) {
            tableDepth_ = 0;
        }
        --depth_;
    }

    void Text(std::string_view text) override
    {
        if (paragraphDepth_ != 0 && skipDepth_ == 0) {
            CheckText(text.size());
            text_.Text(text);
        }
    }

    [[nodiscard]] bool Found() const { return found_; }

    std::string Place() const override
    {
        return cellDepth_ != 0 ? "cell " + CellName({Clamped(column_ + 1), Clamped(row_)})
                               : std::string();
    }

private:
    // The first table that is the sheet wanted, as ChosenSheet picks it from the whole list.
    void FindTable()
    {
        if (found_ || !tables_.AtTable()) {
            return;
        }
        const SheetTab& tab = tables_.Tabs().back();
        if (wanted_ ? tab.name == *wanted_ : !tab.hidden) {
            found_ = true;
            tableDepth_ = depth_;
            table.sheet = tab.name;
        }
    }

    void StartRow(const XmlAttributes& attributes)
    {
        rowDepth_ = depth_;
        ++row_;
        rowRepeat_ = Repeat(attributes.Get("number-rows-repeated"));
        column_ = 0;
        cells_.clear();
        rowText_ = 0;
    }

    void StartCell(const XmlAttributes& attributes)
    {
        cellDepth_ = depth_;
        cellRepeat_ = Repeat(attributes.Get("number-columns-repeated"));
        const auto copy = [&](std::string_view localName) {
            const auto value = attributes.Get(localName);
            return value ? std::optional<std::string>(*value) : std::nullopt;
        };
        type_ = std::string(attributes.Get(kOfficeNamespace, "value-type").value_or(""));
        error_ = attributes.Get(kCalcExtensionNamespace, "value-type") == "error";
        formula_ = attributes.Get("formula").has_value();
        if (type_ == "float" || type_ == "percentage" || type_ == "currency") {
            stored_ = copy("value");
        } else if (type_ == "date") {
            stored_ = copy("date-value");
        } else if (type_ == "time") {
            stored_ = copy("time-value");
        } else if (type_ == "boolean") {
            stored_ = copy("boolean-value");
        } else if (type_ == "string") {
            stored_ = copy("string-value");
        } else {
            stored_.reset();
        }
    }

    void InParagraph(std::string_view name, const XmlAttributes& attributes)
    {
        if (name == "note-body" || name == "ruby-text" || name == "annotation") {
            skipDepth_ = depth_;
        } else if (name == "s") {
            const std::uint64_t count = Repeat(attributes.Get("c"));
            CheckText(count);
            text_.Kept(static_cast<std::size_t>(count), ' ');
        } else if (name == "tab") {
            CheckText(1);
            text_.Kept(1, '\t');
        } else if (name == "line-break") {
            CheckText(1);
            text_.Kept(1, '\n');
        }
    }

    void EndCell()
    {
        std::string text = CellValue();
        const std::uint64_t first = column_ + 1;
        column_ += cellRepeat_;
        if (text.empty()) {
            return;
        }
        if (column_ > kMaxWorkbookColumn) {
            throw FitError(Quoted(fileName_) + ", sheet " + Quoted(table.sheet) + ", row " +
                           std::to_string(row_) + ": a value beyond column " +
                           kMaxWorkbookColumnName + ", the last a sheet may have");
        }
        const auto last = static_cast<std::size_t>(column_);
        const auto copies = static_cast<std::size_t>(cellRepeat_);
        AddText(text.size(), copies);
        rowText_ += text.size() * copies;
        if (last > cells_.size()) {
            AddCells(last - cells_.size());
            cells_.resize(last);
        }
        for (auto column = static_cast<std::size_t>(first); column < last; ++column) {
            cells_[column - 1] = text;
        }
        cells_[last - 1] = std::move(text);
    }

    // What the cell holds: a number, date, time or yes/no as stored, not as displayed (which
    // may be rounded or written with a decimal comma); text as shown.
    std::string CellValue()
    {
        std::string shown = text_.Take();
        if (error_) {
            return shown; // "#DIV/0!", "Err:502": refused as a value, never read as 0
        }
        if (type_ == "boolean" && stored_) {
            return *stored_ == "true" ? "TRUE" : *stored_ == "false" ? "FALSE" : *stored_;
        }
        if (stored_) {
            return std::move(*stored_);
        }
        if (formula_ && type_ != "string") {
            throw FormulaWithoutResult(fileName_, table.sheet,
                                       CellName({Clamped(column_ + 1), Clamped(row_)}));
        }
        return shown;
    }

    void EndRow()
    {
        const std::uint64_t first = row_;
        row_ += rowRepeat_ - 1;
        if (cells_.empty()) {
            return;
        }
        const auto copies = static_cast<std::size_t>(rowRepeat_);
        if (copies > kMaxTableRows - table.rows.size()) {
            throw TooManySheetRows(fileName_, table.sheet);
        }
        AddCells(cells_.size() * (copies - 1));
        AddText(rowText_, copies - 1);
        for (std::size_t copy = 1; copy < copies; ++copy) {
            table.rows.push_back({static_cast<std::size_t>(first + copy - 1), cells_});
        }
        table.rows.push_back({static_cast<std::size_t>(row_), std::move(cells_)});
        cells_.clear();
    }

    // Counts `count` more cells of the table, the empty ones before a value included.
    void AddCells(std::size_t count)
    {
        if (count > kMaxTableCells - cellCount_) {
            throw TooManySheetCells(fileName_, table.sheet);
        }
        cellCount_ += count;
    }

    // Counts `bytes` of text placed `copies` times.
    void AddText(std::size_t bytes, std::size_t copies)
    {
        if (bytes != 0 && copies > (kMaxWorkbookCellTextBytes - textBytes_) / bytes) {
            throw TooMuchSheetText(fileName_, table.sheet);
        }
        textBytes_ += bytes * copies;
    }

    // The cell being read may grow by `more` bytes: a text kept in one cell, or a run of
    // spaces, is bounded before it is held.
    void CheckText(std::uint64_t more) const
    {
        if (more > kMaxWorkbookCellTextBytes - textBytes_ ||
            text_.Size() > kMaxWorkbookCellTextBytes - textBytes_ - more) {
            throw TooMuchSheetText(fileName_, table.sheet);
        }
    }

    // A repeat count as written, 1 when there is none.
    std::uint64_t Repeat(std::optional<std::string_view> digits) const
    {
        if (!digits) {
            return 1;
        }
        std::uint64_t count = 0;
        for (const char digit : *digits) {
            if (digit < '0' || digit > '9' || count > kMaxRepeat) {
                count = 0;
                break;
            }
            count = count * 10 + static_cast<std::uint64_t>(digit - '0');
        }
        if (count == 0 || count > kMaxRepeat) {
            throw CorruptWorkbook(fileName_, std::string(kContentPart) + " holds a repeat count " +
                                                 Quoted(std::string(*digits)));
        }
        return count;
    }

    // A place for a message: rows and columns beyond a size_t's reach cannot occur within
    // the repeat bound, but are kept in range all the same.
    static std::size_t Clamped(std::uint64_t place)
    {
        return static_cast<std::size_t>(std::min<std::uint64_t>(place, SIZE_MAX));
    }

    TableList& tables_;
    const std::optional<std::string>& wanted_;
    const std::string& fileName_;

    bool found_ = false;
    std::size_t depth_ = 0;
    std::size_t tableDepth_ = 0;     // of the sheet's <table:table> while inside it
    std::size_t rowDepth_ = 0;       // of the row being read
    std::size_t cellDepth_ = 0;      // of the cell being read
    std::size_t paragraphDepth_ = 0; // of the cell's paragraph being read
    std::size_t skipDepth_ = 0;      // of an element whose text the cell does not show

    std::uint64_t row_ = 0; // the sheet's number of the row being read (its last copy's, once read)
    std::uint64_t column_ = 0; // the columns before the cell being read, then through it
    std::uint64_t rowRepeat_ = 1;
    std::uint64_t cellRepeat_ = 1;
    std::vector<std::string> cells_; // the row being read, up to its last value
    std::size_t rowText_ = 0;        // text in cells_
    std::size_t cellCount_ = 0;      // cells of every row so far, the empty ones between included
    std::size_t textBytes_ = 0;      // text of every cell so far

    std::string type_;                  // office:value-type
    std::optional<std::string> stored_; // the value the type stores, where the cell has it
    bool error_ = false;                // a formula's error, stored as a number
    bool formula_ = false;
    CellText text_;
};

} // namespace

TextTable ReadOpenDocumentSheet(ZipArchive& archive, const std::optional<std::string>& sheet,
                                const std::string& fileName)
{
    TableList tables;
    ReadCommonTableStyles(archive, tables, fileName);
    SheetCells cells(tables, sheet, fileName);
    ParseXmlPart(archive, kContentPart, cells, fileName);
    if (tables.Tabs().empty()) {
        throw NoSheetInContent(fileName);
    }
    if (!cells.Found()) {
        // No table was the one wanted: the message names the sheets there are.
        (void)ChosenSheet(tables.Tabs(), sheet, fileName);
        throw NoSheetInContent(fileName);
    }
    return std::move(cells.table);
}

} // namespace tavrel
