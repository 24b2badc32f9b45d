// The sheets of an OpenDocument spreadsheet as content.xml lists them, and which are hidden:
// a table is hidden by its style, whose table properties say display="false". Tables take
// automatic styles from content.xml, written before the tables, and common ones from
// styles.xml, read first; a style may take the property from the style it is based on. So
// each sheet's visibility is known as its table starts.
#pragma once

#include "run_error.h"
#include "sheet_tabs.h"
#include "xml_part.h"
#include "zip_archive.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

class TableList final : public XmlHandler {
public:
    // The sheets so far, in tab order.
    [[nodiscard]] const std::vector<SheetTab>& Tabs() const { return tabs_; }
    // Whether the element just started is a sheet's table (its tab the last of Tabs()).
    [[nodiscard]] bool AtTable() const { return atTable_; }

    void Start(std::string_view name, const XmlAttributes& attributes) override;
    void End(std::string_view name) override;
    void Text(std::string_view /*text*/) override {}

private:
    struct TableStyle {
        std::optional<bool> hidden; // none: as the style it is based on
        std::string parent;
    };

    [[nodiscard]] bool Hides(std::string_view style) const;

    std::map<std::string, TableStyle, std::less<>> styles_;
    std::vector<SheetTab> tabs_;
    TableStyle* style_ = nullptr; // the table style being read
    std::size_t depth_ = 0;
    std::size_t spreadsheetDepth_ = 0; // of <office:spreadsheet>, while inside it
    bool atTable_ = false;
};

// Reads the common table styles of styles.xml, where there is one, into `list`.
void ReadCommonTableStyles(ZipArchive& archive, TableList& list, const std::string& fileName);

// The corrupt-workbook FitError of a content.xml without a sheet.
[[nodiscard]] FitError NoSheetInContent(const std::string& fileName);

} // namespace tavrel
