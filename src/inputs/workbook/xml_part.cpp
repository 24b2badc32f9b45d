/*
 * Runs expat over one archive part and passes its events to an XmlHandler. ParseXmlPart feeds the
 * part piece by piece; the callbacks strip namespaces from element names and call the handler
 * through Guarded, which holds back exceptions until expat has returned. Failures then leave as
 * the handler's own exception, as std::bad_alloc, or as a corrupt-workbook error that says where
 * the XML broke.
 */
#include "xml_part.h"

#include "workbook_faults.h"

#include <expat.h>

#include <exception>
#include <memory>
#include <new>

namespace tavrel {
namespace {

// Expat joins a name's namespace and local part with this; no namespace name holds it.
constexpr char kNamespaceSeparator = ' ';

// Expat reports a name in a namespace as the namespace, the separator and the local part, so
// "urn:x sheet" gives "sheet". A name without a namespace has no separator and is returned whole.
std::string_view LocalName(const char* name)
{
    const std::string_view whole(name);
    const std::size_t separator = whole.rfind(kNamespaceSeparator);
    return separator == std::string_view::npos ? whole : whole.substr(separator + 1);
}

// What the expat callbacks share. An exception must not unwind through expat's C frames:
// the first one is kept, the parser stopped, and the exception thrown again once expat has
// returned.
struct ParseState {
    XML_Parser parser = nullptr;
    XmlHandler* handler = nullptr;
    std::exception_ptr fault;
};

template <typename Call> void Guarded(void* data, Call call)
{
    auto* state = static_cast<ParseState*>(data);
    // Expat may still make a callback or two after being stopped; ignoring them keeps the first
    // exception and spares a handler that has already failed.
    if (state->fault) {
        return;
    }
    try {
        call(*state->handler);
    } catch (...) {
        state->fault = std::current_exception();
        // Stopping with XML_FALSE rules out resuming and makes XML_Parse return an error, which is
        // where feed picks up the kept exception.
        XML_StopParser(state->parser, XML_FALSE);
    }
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    Guarded(data, [&](XmlHandler& handler) {
        handler.Start(LocalName(name), XmlAttributes(attributes));
    });
}

void XMLCALL OnEnd(void* data, const XML_Char* name)
{
    Guarded(data, [&](XmlHandler& handler) { handler.End(LocalName(name)); });
}

void XMLCALL OnText(void* data, const XML_Char* text, int length)
{
    Guarded(data, [&](XmlHandler& handler) {
        // Expat's text is not null-terminated, so the length must go with it.
        handler.Text(std::string_view(text, static_cast<std::size_t>(length)));
    });
}

struct ParserFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

} // namespace

std::optional<std::string_view> XmlAttributes::Get(std::string_view localName) const
{
    // Expat passes the attributes as one array of alternating names and values that ends in a null
    // pointer, hence the step of two.
    for (const char** pair = pairs_; *pair != nullptr; pair += 2) {
        if (LocalName(pair[0]) == localName) {
            return std::string_view(pair[1]);
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> XmlAttributes::Get(std::string_view namespaceName,
                                                   std::string_view localName) const
{
    for (const char** pair = pairs_; *pair != nullptr; pair += 2) {
        const std::string_view whole(pair[0]);
        // The length is compared first: it keeps the separator's index within the name and stops
        // the two ends from overlapping.
        if (whole.size() == namespaceName.size() + 1 + localName.size() &&
            whole.starts_with(namespaceName) &&
            whole[namespaceName.size()] == kNamespaceSeparator && whole.ends_with(localName)) {
            return std::string_view(pair[1]);
        }
    }
    return std::nullopt;
}

void ParseXmlPart(ZipArchive& archive, const std::string& partName, XmlHandler& handler,
                  const std::string& fileName)
{
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser(
        XML_ParserCreateNS(nullptr, kNamespaceSeparator));
    if (!parser) {
        throw std::bad_alloc();
    }
    // Expat keeps a bare pointer to this state, so it has to live until the last XML_Parse call
    // has returned.
    ParseState state{parser.get(), &handler, nullptr};
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);

    const auto notWellFormed = [&] {
        std::string where = "line " + std::to_string(XML_GetCurrentLineNumber(parser.get()));
        // The handler can add its own position, such as the cell being read, to expat's line
        // number.
        if (const std::string place = handler.Place(); !place.empty()) {
            where += ", " + place;
        }
        return CorruptWorkbook(fileName, partName + " is not well-formed XML (" + where + ": " +
                                             XML_ErrorString(XML_GetErrorCode(parser.get())) + ")");
    };
    const auto feed = [&](std::string_view piece, bool last) {
        // Pieces come from a 64 KiB buffer, far below what an int holds.
        if (XML_Parse(parser.get(), piece.data(), static_cast<int>(piece.size()),
                      last ? XML_TRUE : XML_FALSE) == XML_STATUS_ERROR) {
            // A stopped parse also returns an error, so the kept exception is looked at first;
            // otherwise a handler's refusal would be reported as malformed XML.
            if (state.fault) {
                std::rethrow_exception(state.fault);
            }
            // Expat's own allocations failing is no fault of the XML.
            if (XML_GetErrorCode(parser.get()) == XML_ERROR_NO_MEMORY) {
                throw std::bad_alloc();
            }
            throw notWellFormed();
        }
    };
    archive.Read(partName, [&](std::string_view piece) { feed(piece, false); });
    // The empty last piece tells expat that the document is over. Only then can it report a part
    // that is empty or breaks off inside an element.
    feed({}, true);
}

} // namespace tavrel
