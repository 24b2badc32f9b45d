#include "xml_check.h"

#include <expat.h>

#include <memory>

namespace tavrel::testing {

std::optional<std::string> XmlError(std::string_view document)
{
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate(nullptr), &XML_ParserFree);
    if (!parser) {
        return "expat could not make a parser";
    }
    // Fed in pieces that fit its int length, the last one marked final.
    constexpr std::size_t kPiece = 1 << 20;
    do {
        const std::string_view piece = document.substr(0, kPiece);
        document.remove_prefix(piece.size());
        if (XML_Parse(parser.get(), piece.data(), static_cast<int>(piece.size()),
                      document.empty() ? 1 : 0) != XML_STATUS_OK) {
            return std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
                   std::to_string(XML_GetCurrentLineNumber(parser.get()));
        }
    } while (!document.empty());
    return std::nullopt;
}

} // namespace tavrel::testing
