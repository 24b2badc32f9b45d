/*
 * Lists a spreadsheet's sheets and settles whether each is hidden while the XML is being parsed.
 * Start files table styles by name and, at each sheet's table, has Hides look up the style at
 * once. One TableList therefore has to take in styles.xml before content.xml, as a style that
 * arrives after a table no longer changes its tab.
 */
#include "open_document_tabs.h"

#include "open_document.h"
#include "workbook_faults.h"

namespace tavrel {

void TableList::Start(std::string_view name, const XmlAttributes& attributes)
{
    ++depth_;
    atTable_ = false;
    if (name == "style") {
        style_ = nullptr;
        if (attributes.Get("family") == "table") {
            // A later style of the same name replaces the earlier one, so content.xml overrides
            // styles.xml. The pointer stays good because std::map does not move its elements on
            // insertion.
            style_ =
                &(styles_[std::string(attributes.Get("name").value_or(""))] = {
                      std::nullopt, std::string(attributes.Get("parent-style-name").value_or(""))});
        }
    } else if (name == "table-properties" && style_ != nullptr) {
        if (const auto display = attributes.Get("display")) {
            style_->hidden = *display == "false";
        }
    } else if (name == "spreadsheet" && spreadsheetDepth_ == 0) {
        spreadsheetDepth_ = depth_;
    } else if (name == "table" && spreadsheetDepth_ != 0 && depth_ == spreadsheetDepth_ + 1) {
        // Only a direct child of the spreadsheet element counts as a sheet; a table nested deeper
        // adds no tab.
        tabs_.push_back({std::string(attributes.Get("name").value_or("")),
                         Hides(attributes.Get("style-name").value_or(""))});
        atTable_ = true;
    }
}

void TableList::End(std::string_view name)
{
    atTable_ = false;
    if (name == "style") {
        style_ = nullptr;
    }
    if (depth_ == spreadsheetDepth_) {
        spreadsheetDepth_ = 0;
    }
    --depth_;
}

// A chain of styles that loops back ends after as many steps as there are styles.
bool TableList::Hides(std::string_view style) const
{
    for (std::size_t steps = 0; steps <= styles_.size(); ++steps) {
        const auto found = styles_.find(style);
        if (found == styles_.end()) {
            return false;
        }
        // The nearest style that states its display decides: a style saying "true" shows its table
        // even if its parent says "false".
        if (found->second.hidden) {
            return *found->second.hidden;
        }
        style = found->second.parent;
    }
    return false;
}

void ReadCommonTableStyles(ZipArchive& archive, TableList& list, const std::string& fileName)
{
    if (archive.Has("styles.xml")) {
        ParseXmlPart(archive, "styles.xml", list, fileName);
    }
}

FitError NoSheetInContent(const std::string& fileName)
{
    return CorruptWorkbook(fileName, "content.xml holds no sheet");
}

std::vector<SheetTab> ReadOpenDocumentTabs(ZipArchive& archive, const std::string& fileName)
{
    TableList list;
    ReadCommonTableStyles(archive, list, fileName);
    ParseXmlPart(archive, "content.xml", list, fileName);
    if (list.Tabs().empty()) {
        throw NoSheetInContent(fileName);
    }
    return list.Tabs();
}

} // namespace tavrel
