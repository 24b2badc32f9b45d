#include "shared_strings.h"

#include "rich_text.h"
#include "xml_part.h"

namespace tavrel {
namespace {

class SharedStringList final : public XmlHandler {
public:
    std::vector<std::string> strings;

    void Start(std::string_view name, const XmlAttributes& /*attributes*/) override
    {
        if (name == "si") {
            inItem_ = true;
            item_.Clear();
        } else if (inItem_) {
            item_.Start(name);
        }
    }
    void End(std::string_view name) override
    {
        if (name == "si") {
            inItem_ = false;
            strings.push_back(item_.Take());
        } else if (inItem_) {
            item_.End(name);
        }
    }
    void Text(std::string_view text) override
    {
        if (inItem_) {
            item_.Text(text);
        }
    }

private:
    RichText item_;
    bool inItem_ = false;
};

} // namespace

std::vector<std::string> ReadSharedStrings(ZipArchive& archive, const std::string& partName,
                                           const std::string& fileName)
{
    SharedStringList list;
    ParseXmlPart(archive, partName, list, fileName);
    return std::move(list.strings);
}

} // namespace tavrel
