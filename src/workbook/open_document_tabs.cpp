// The sheets of an OpenDocument spreadsheet and which are hidden: a table is hidden by its
// style, whose table properties say display="false". Tables take automatic styles from
// content.xml, written before the tables, and common ones from styles.xml; a style may take
// the property from the style it is based on.
#include "open_document.h"

#include "workbook_faults.h"
#include "xml_part.h"

#include <map>
#include <optional>
#include <string_view>

namespace tavrel {
namespace {

constexpr const char* kContentPart = "content.xml";
constexpr const char* kStylesPart = "styles.xml";

struct TableStyle {
    std::optional<bool> hidden; // none: as the style it is based on
    std::string parent;
};

struct ListedTable {
    std::string name;
    std::string style;
};

class TableList final : public XmlHandler {
public:
    std::map<std::string, TableStyle, std::less<>> styles;
    std::vector<ListedTable> tables;

    void Start(std::string_view name, const XmlAttributes& attributes) override
    {
        ++depth_;
        if (name == "style") {
            style_ = nullptr;
            if (attributes.Get("family") == "table") {
                style_ = &(styles[std::string(attributes.Get("name").value_or(""))] =
                               {std::nullopt, std::string(
                                                  attributes.Get("parent-style-name").value_or(""))});
            }
        } else if (name == "table-properties" && style_ != nullptr) {
            if (const auto display = attributes.Get("display")) {
                style_->hidden = *display == "false";
            }
        } else if (name == "spreadsheet" && spreadsheetDepth_ == 0) {
            spreadsheetDepth_ = depth_;
        } else if (name == "table" && spreadsheetDepth_ != 0 && depth_ == spreadsheetDepth_ + 1) {
            tables.push_back({std::string(attributes.Get("name").value_or("")),
                              std::string(attributes.Get("style-name").value_or(""))});
        }
    }
    void End(std::string_view name) override
    {
        if (name == "style") {
            style_ = nullptr;
        }
        if (depth_ == spreadsheetDepth_) {
            spreadsheetDepth_ = 0;
        }
        --depth_;
    }
    void Text(std::string_view /*text*/) override {}

    // Whether the style `name`, or the nearest style it is based on that says, hides its
    // table; a chain that loops back ends after as many steps as there are styles.
    [[nodiscard]] bool Hides(std::string_view name) const
    {
        for (std::size_t steps = 0; steps <= styles.size(); ++steps) {
            const auto style = styles.find(name);
            if (style == styles.end()) {
                return false;
            }
            if (style->second.hidden) {
                return *style->second.hidden;
            }
            name = style->second.parent;
        }
        return false;
    }

private:
    TableStyle* style_ = nullptr; // the table style being read
    std::size_t depth_ = 0;
    std::size_t spreadsheetDepth_ = 0; // of <office:spreadsheet>, while inside it
};

} // namespace

std::vector<SheetTab> ReadOpenDocumentTabs(ZipArchive& archive, const std::string& fileName)
{
    TableList list;
    if (archive.Has(kStylesPart)) {
        ParseXmlPart(archive, kStylesPart, list, fileName);
    }
    ParseXmlPart(archive, kContentPart, list, fileName);
    if (list.tables.empty()) {
        throw CorruptWorkbook(fileName, std::string(kContentPart) + " holds no sheet");
    }
    std::vector<SheetTab> tabs;
    tabs.reserve(list.tables.size());
    for (const ListedTable& table : list.tables) {
        tabs.push_back({table.name, list.Hides(table.style)});
    }
    return tabs;
}

} // namespace tavrel
