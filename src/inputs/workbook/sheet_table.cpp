/*
 * Builds a table from one worksheet part while its XML is parsed. StartCell works out where a cell
 * stands, Text gathers its value, and EndCell turns that value into text and places it in the row
 * being read; EndRow then moves a row that has a value into the table. Limits are checked as cells
 * and rows arrive, so an oversized sheet stops the parse instead of being built first. The shared
 * strings must be read beforehand, because an index is resolved as its cell ends.
 */
#include "sheet_table.h"

#include "cell_reference.h"
#include "rich_text.h"
#include "workbook_faults.h"
#include "workbook_limits.h"
#include "xml_part.h"

#include <optional>
#include <vector>

namespace tavrel {
namespace {

class SheetCells final : public XmlHandler {
public:
    SheetCells(const SheetEntry& sheet, const SharedStrings& sharedStrings,
               const std::string& fileName)
        : sheet_(sheet), sharedStrings_(sharedStrings), fileName_(fileName)
    {
    }

    TextTable table;

    void Start(std::string_view name, const XmlAttributes& attributes) override
    {
        // Within an <is> the elements belong to the string's runs, so they go to RichText and are
        // not taken for parts of the cell.
        if (inInline_) {
            inline_.Start(name);
        } else if (name == "row") {
            StartRow(attributes);
        } else if (name == "c") {
            StartCell(attributes);
        } else if (name == "v") {
            inValue_ = true;
            // The element itself counts as a stored result, so a formula with an empty <v/> passes
            // the check in EndCell.
            stored_ = true;
        } else if (name == "f") {
            formula_ = true;
        } else if (name == "is") {
            inInline_ = true;
            stored_ = true;
            inline_.Clear();
        }
    }

    void End(std::string_view name) override
    {
        // The closing </is> is tested before inInline_: handed to RichText instead, it would leave
        // the handler inside the string for the rest of the sheet.
        if (name == "is") {
            inInline_ = false;
            value_ = inline_.Take();
        } else if (inInline_) {
            inline_.End(name);
        } else if (name == "v") {
            inValue_ = false;
        } else if (name == "c") {
            EndCell();
        } else if (name == "row") {
            EndRow();
        }
    }

    void Text(std::string_view text) override
    {
        if (inInline_) {
            inline_.Text(text);
        } else if (inValue_) {
            // Expat may deliver one value in several pieces, so they are appended.
            value_.append(text);
        }
    }

    std::string Place() const override
    {
        return inCell_ ? "cell " + CellName(cell_) : std::string();
    }

private:
    void StartRow(const XmlAttributes& attributes)
    {
        cells_.clear();
        column_ = 0;
        rowNumber_.reset();
        // Clearing just the marked columns costs three writes after a row of three cells, not one
        // for each of the 16384 columns a sheet can have.
        for (const std::size_t column : columnsUsed_) {
            columnSeen_[column] = false;
        }
        columnsUsed_.clear();
        if (const auto r = attributes.Get("r")) {
            rowNumber_ = ParseRowNumber(*r);
            if (!rowNumber_) {
                throw Corrupt("a row numbered " + Quoted(std::string(*r)));
            }
        }
    }

    void StartCell(const XmlAttributes& attributes)
    {
        value_.clear();
        // The attribute's characters belong to expat and last only for the callback, so the type
        // is copied for CellText to use at the cell's end. A cell without a type is a number.
        type_ = std::string(attributes.Get("t").value_or("n"));
        formula_ = false;
        stored_ = false;
        // A cell without a reference follows the one before it.
        ++column_;
        cell_ = {column_, rowNumber_.value_or(previousRow_ + 1)};
        if (const auto r = attributes.Get("r")) {
            const std::optional<CellPlace> place = ParseCellReference(*r);
            if (!place) {
                throw Corrupt("a cell reference " + Quoted(std::string(*r)));
            }
            column_ = place->column;
            cell_ = *place;
            // A row without a number of its own takes it from the first cell that has a reference.
            if (!rowNumber_) {
                rowNumber_ = place->row;
            }
        }
        inCell_ = true;
        // A cell written twice holds two values, of which a reader could only pick one.
        if (column_ <= kMaxWorkbookColumn) {
            if (columnSeen_[column_]) {
                throw Corrupt("cell " + CellName(cell_) + " twice");
            }
            columnSeen_[column_] = true;
            columnsUsed_.push_back(column_);
        }
    }

    void EndCell()
    {
        inCell_ = false;
        if (formula_ && !stored_) {
            throw FormulaWithoutResult(fileName_, sheet_.name, CellName(cell_));
        }
        PlaceCell(CellText());
    }

    std::string CellText() const
    {
        if (type_ == "s" && !value_.empty()) {
            const std::optional<std::size_t> index = SharedIndex();
            if (!index) {
                throw Corrupt("a shared string " + Quoted(value_) + " that does not exist");
            }
            return std::string(sharedStrings_.At(*index));
        }
        if (type_ == "b") {
            return value_ == "1" ? "TRUE" : value_ == "0" ? "FALSE" : value_;
        }
        // Numbers as stored ("0.513", "1.5E-3"), a formula's cached result, an error's text
        // ("#DIV/0!") and inline strings all stand as they are.
        return value_;
    }

    std::optional<std::size_t> SharedIndex() const
    {
        std::size_t index = 0;
        for (const char digit : value_) {
            // The size test comes before each further digit, which keeps a long run of digits from
            // overflowing the index. With 12 strings, "120" reaches 12 after two digits and is
            // refused at the third; "12" ends the loop at 12 and is refused below.
            if (digit < '0' || digit > '9' || index >= sharedStrings_.Size()) {
                return std::nullopt;
            }
            index = index * 10 + static_cast<std::size_t>(digit - '0');
        }
        if (index >= sharedStrings_.Size()) {
            return std::nullopt;
        }
        return index;
    }

    void PlaceCell(std::string text)
    {
        // A cell without text adds nothing to the row, so cells that carry only formatting neither
        // widen it nor count towards the limits.
        if (text.empty()) {
            return;
        }
        if (column_ > kMaxWorkbookColumn) {
            throw Corrupt("a cell beyond the last column");
        }
        textBytes_ += text.size();
        if (textBytes_ > kMaxWorkbookCellTextBytes) {
            throw TooMuchSheetText(fileName_, sheet_.name);
        }
        // With two cells held, a value in column 5 adds three to the count and resizes the row to
        // five, leaving columns 3 and 4 empty. A value whose column is already within the row
        // needs no growth.
        if (column_ > cells_.size()) {
            cellCount_ += column_ - cells_.size();
            if (cellCount_ > kMaxTableCells) {
                throw TooManySheetCells(fileName_, sheet_.name);
            }
            cells_.resize(column_);
        }
        cells_[column_ - 1] = std::move(text);
    }

    void EndRow()
    {
        const std::size_t number = rowNumber_.value_or(previousRow_ + 1);
        // Rows without values move the count on too, so an unnumbered row after them still gets
        // its right number.
        previousRow_ = number;
        // A row number given twice would make one row of the sheet two rows of the table.
        if (number <= kMaxWorkbookRow) {
            if (rowSeen_[number]) {
                throw Corrupt("row " + std::to_string(number) + " twice");
            }
            rowSeen_[number] = true;
        }
        // A row without values is left out of the table; the sheet's row number stored with the
        // others still shows the gap.
        if (cells_.empty()) {
            return;
        }
        if (table.rows.size() == kMaxTableRows) {
            throw TooManySheetRows(fileName_, sheet_.name);
        }
        table.rows.push_back({number, std::move(cells_)});
        cells_.clear();
    }

    FitError Corrupt(const std::string& what) const
    {
        return CorruptWorkbook(fileName_, sheet_.partName + " holds " + what);
    }

    const SheetEntry& sheet_;
    const SharedStrings& sharedStrings_;
    const std::string& fileName_;

    std::vector<std::string> cells_; // the row being read, up to its last value
    std::optional<std::size_t> rowNumber_;
    std::size_t previousRow_ = 0;
    std::size_t column_ = 0;
    std::size_t cellCount_ = 0; // cells of every row so far, the empty ones between included
    std::size_t textBytes_ = 0; // text of every cell so far
    // One element more than the last row, so that a row number serves as the index without
    // subtracting one.
    std::vector<bool> rowSeen_ = std::vector<bool>(kMaxWorkbookRow + 1);
    std::vector<bool> columnSeen_ = std::vector<bool>(kMaxWorkbookColumn + 1); // in this row
    std::vector<std::size_t> columnsUsed_; // the columns marked in columnSeen_, to clear them
    CellPlace cell_;                       // the cell being read, for messages
    std::string type_;
    std::string value_;
    bool inCell_ = false;
    bool formula_ = false; // the cell holds an <f>
    bool stored_ = false;  // the cell holds a <v> or an <is>, even an empty one
    bool inValue_ = false;
    bool inInline_ = false;
    RichText inline_;
};

} // namespace

TextTable ReadSheetTable(ZipArchive& archive, const SheetEntry& sheet,
                         const SharedStrings& sharedStrings, const std::string& fileName)
{
    SheetCells cells(sheet, sharedStrings, fileName);
    ParseXmlPart(archive, sheet.partName, cells, fileName);
    cells.table.sheet = sheet.name;
    return std::move(cells.table);
}

} // namespace tavrel
