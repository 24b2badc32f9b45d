/*
 * Gathers the text of each <si> item into one buffer. While an item is open, the handler passes
 * its elements and text to a RichText; the closing tag adds the result, so an item's index is its
 * place in the part.
 */
#include "shared_strings.h"

#include "rich_text.h"
#include "workbook_limits.h"
#include "xml_part.h"

namespace tavrel {

static_assert(kMaxWorkbookPartBytes <= UINT32_MAX, "an item's end must fit its offset");

void SharedStrings::Add(std::string_view text)
{
    text_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
}

std::string_view SharedStrings::At(std::size_t index) const
{
    // An item begins where the one before it ends: after "ab", "" and "c" the ends are 2, 2 and 3,
    // so At(1) is empty and At(2) is "c". The index must be below Size().
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
}

namespace {

class SharedStringList final : public XmlHandler {
public:
    SharedStrings strings;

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
            // An empty item is added too, or the items after it would answer to the wrong index.
            strings.Add(item_.Take());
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

SharedStrings ReadSharedStrings(ZipArchive& archive, const std::string& partName,
                                const std::string& fileName)
{
    SharedStringList list;
    ParseXmlPart(archive, partName, list, fileName);
    return std::move(list.strings);
}

} // namespace tavrel
