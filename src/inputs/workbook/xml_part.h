// A workbook's XML part parsed with expat as it is inflated, never held whole. Names reach
// the handler without their namespace: writers differ in the prefixes they use ("x:row").
#pragma once

#include "zip_archive.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// An element's attributes as expat hands them: name and value pairs, null-terminated.
class XmlAttributes {
public:
    explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}

    // The value of the attribute whose name without namespace is `localName`.
    [[nodiscard]] std::optional<std::string_view> Get(std::string_view localName) const;
    // The value of the attribute `localName` of the namespace `namespaceName`, where two
    // namespaces use the same local name (office:value-type and calcext:value-type).
    [[nodiscard]] std::optional<std::string_view> Get(std::string_view namespaceName,
                                                      std::string_view localName) const;

private:
    const char** pairs_;
};

class XmlHandler {
public:
    XmlHandler() = default;
    XmlHandler(const XmlHandler&) = delete;
    XmlHandler& operator=(const XmlHandler&) = delete;
    virtual ~XmlHandler() = default;

    virtual void Start(std::string_view name, const XmlAttributes& attributes) = 0;
    virtual void End(std::string_view name) = 0;
    // Character data in pieces: one text may arrive in several calls.
    virtual void Text(std::string_view text) = 0;
    // The place being read in the user's terms ("cell B7"), or nothing: a sheet is often one
    // line of XML, so the line number of a fault alone finds nothing.
    [[nodiscard]] virtual std::string Place() const { return {}; }
};

// Parses the part `partName` of `archive` into `handler`. Throws the corrupt-workbook
// FitError naming the part, the line and the handler's place when it is not well-formed
// XML; a FitError the handler throws passes through unchanged.
void ParseXmlPart(ZipArchive& archive, const std::string& partName, XmlHandler& handler,
                  const std::string& fileName);

} // namespace tavrel
