#include "workbook_index.h"

#include "workbook_faults.h"
#include "xml_part.h"

#include <map>
#include <string_view>

namespace tavrel {
namespace {

constexpr const char* kWorkbookPart = "xl/workbook.xml";
constexpr const char* kWorkbookRelations = "xl/_rels/workbook.xml.rels";
// An OpenDocument package names its kind in an entry of its own, stored first.
constexpr const char* kMimeTypePart = "mimetype";
constexpr std::string_view kOpenDocumentSpreadsheet =
    "application/vnd.oasis.opendocument.spreadsheet";

struct ListedSheet {
    std::string name;
    std::string relationId;
};

class SheetList final : public XmlHandler {
public:
    std::vector<ListedSheet> sheets;

    void Start(std::string_view name, const XmlAttributes& attributes) override
    {
        if (name == "sheet") {
            sheets.push_back({std::string(attributes.Get("name").value_or("")),
                              std::string(attributes.Get("id").value_or(""))});
        }
    }
    void End(std::string_view /*name*/) override {}
    void Text(std::string_view /*text*/) override {}
};

// cppcheck does not follow the members through the map that holds them.
struct Relation {
    std::string target; // cppcheck-suppress unusedStructMember
    std::string type;   // cppcheck-suppress unusedStructMember
};

class RelationList final : public XmlHandler {
public:
    std::map<std::string, Relation, std::less<>> byId;

    void Start(std::string_view name, const XmlAttributes& attributes) override
    {
        // External targets (links to other files) name no part of this archive.
        if (name == "Relationship" && attributes.Get("TargetMode") != "External") {
            byId[std::string(attributes.Get("Id").value_or(""))] = {
                std::string(attributes.Get("Target").value_or("")),
                std::string(attributes.Get("Type").value_or(""))};
        }
    }
    void End(std::string_view /*name*/) override {}
    void Text(std::string_view /*text*/) override {}
};

// A relationship's target as a part name: "/xl/x.xml" from the archive's root, anything
// else from the folder of xl/workbook.xml, with any "../" taken back.
std::string PartName(std::string_view target)
{
    if (target.starts_with('/')) {
        return std::string(target.substr(1));
    }
    std::string folder = "xl";
    while (target.starts_with("../")) {
        target.remove_prefix(3);
        const std::size_t slash = folder.rfind('/');
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
    }
    return folder.empty() ? std::string(target) : folder + "/" + std::string(target);
}

// Whether the archive is an OpenDocument spreadsheet (.ods), another ZIP that holds a sheet.
bool IsOpenDocumentSpreadsheet(ZipArchive& archive)
{
    if (!archive.Has(kMimeTypePart)) {
        return false;
    }
    std::string mimeType;
    archive.Read(kMimeTypePart, [&mimeType](std::string_view piece) {
        // Enough to compare; a longer entry is some other kind.
        if (mimeType.size() <= kOpenDocumentSpreadsheet.size()) {
            mimeType.append(piece.substr(0, kOpenDocumentSpreadsheet.size() + 1));
        }
    });
    return mimeType == kOpenDocumentSpreadsheet;
}

} // namespace

WorkbookIndex ReadWorkbookIndex(ZipArchive& archive, const std::string& fileName)
{
    if (!archive.Has(kWorkbookPart) && IsOpenDocumentSpreadsheet(archive)) {
        throw FitError(Quoted(fileName) + " is an OpenDocument spreadsheet, which this program " +
                       "cannot read: save it as .xlsx or CSV");
    }
    if (!archive.Has(kWorkbookPart)) {
        throw CorruptWorkbook(fileName, std::string("it has no ") + kWorkbookPart);
    }
    SheetList sheetList;
    ParseXmlPart(archive, kWorkbookPart, sheetList, fileName);
    if (sheetList.sheets.empty()) {
        throw CorruptWorkbook(fileName, std::string(kWorkbookPart) + " lists no sheet");
    }
    RelationList relations;
    if (archive.Has(kWorkbookRelations)) {
        ParseXmlPart(archive, kWorkbookRelations, relations, fileName);
    }

    WorkbookIndex index;
    for (const ListedSheet& sheet : sheetList.sheets) {
        const auto relation = relations.byId.find(sheet.relationId);
        if (relation == relations.byId.end()) {
            throw CorruptWorkbook(fileName, "sheet " + Quoted(sheet.name) + " has no part in " +
                                                kWorkbookRelations);
        }
        index.sheets.push_back({sheet.name, PartName(relation->second.target)});
    }
    for (const auto& [id, relation] : relations.byId) {
        if (relation.type.ends_with("/sharedStrings")) {
            index.sharedStrings = PartName(relation.target);
        }
    }
    return index;
}

} // namespace tavrel
