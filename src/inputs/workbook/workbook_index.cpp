/*
 * Works out which archive part holds each sheet. The workbook part gives the sheets' names, order
 * and relationship ids; the relationships part maps those ids to targets, which PartName turns
 * into names within the archive. ReadWorkbookIndex parses both in turn, joins them by id, and
 * picks out the shared strings by relationship type.
 */
#include "workbook_index.h"

#include "workbook_faults.h"
#include "xml_part.h"

#include <map>
#include <string_view>

namespace tavrel {
namespace {

constexpr const char* kWorkbookPart = "xl/workbook.xml";
constexpr const char* kWorkbookRelations = "xl/_rels/workbook.xml.rels";

// A sheet as the workbook part lists it, kept until its relationship id can be looked up.
struct ListedSheet {
    std::string name;
    std::string relationId;
    bool hidden = false;
};

class SheetList final : public XmlHandler {
public:
    std::vector<ListedSheet> sheets;

    void Start(std::string_view name, const XmlAttributes& attributes) override
    {
        if (name == "sheet") {
            // A sheet is visible unless its state says otherwise.
            const std::string_view state = attributes.Get("state").value_or("visible");
            // Get matches local names, so "id" finds the relationship id written as r:id, while
            // the sheet's own sheetId is a different name and is not taken for it.
            sheets.push_back({std::string(attributes.Get("name").value_or("")),
                              std::string(attributes.Get("id").value_or("")),
                              state == "hidden" || state == "veryHidden"});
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
            // The strings are copied because the attributes are gone once the callback returns. An
            // id given twice keeps the later entry.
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
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml". "../data/a.xml" drops "xl" from
    // the folder and becomes "data/a.xml"; a further "../" finds the folder already empty and
    // stays at the archive's root.
    std::string folder = "xl";
    while (target.starts_with("../")) {
        target.remove_prefix(3);
        const std::size_t slash = folder.rfind('/');
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
    }
    return folder.empty() ? std::string(target) : folder + "/" + std::string(target);
}

} // namespace

WorkbookIndex ReadWorkbookIndex(ZipArchive& archive, const std::string& fileName)
{
    if (!archive.Has(kWorkbookPart)) {
        throw CorruptWorkbook(fileName, std::string("it has no ") + kWorkbookPart);
    }
    SheetList sheetList;
    ParseXmlPart(archive, kWorkbookPart, sheetList, fileName);
    if (sheetList.sheets.empty()) {
        throw CorruptWorkbook(fileName, std::string(kWorkbookPart) + " lists no sheet");
    }
    RelationList relations;
    // Without this part the map stays empty, and the lookup below then fails at the first sheet
    // with a message that names it.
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
        index.sheets.push_back({sheet.name, PartName(relation->second.target), sheet.hidden});
    }
    for (const auto& [id, relation] : relations.byId) {
        // The type is a URI whose leading part differs between the transitional and strict forms
        // of the format, so only its ending is compared.
        if (relation.type.ends_with("/sharedStrings")) {
            index.sharedStrings = PartName(relation.target);
        }
    }
    return index;
}

} // namespace tavrel
