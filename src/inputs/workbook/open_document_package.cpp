// Telling an OpenDocument spreadsheet apart from an Excel workbook, and refusing one whose
// parts are encrypted before any of them is parsed as XML.
#include "open_document.h"

#include "run_error.h"
#include "xml_part.h"

#include <string_view>

namespace tavrel {
namespace {

// An OpenDocument package names its kind in an entry of its own, stored first.
constexpr const char* kMimeTypePart = "mimetype";
constexpr std::string_view kOpenDocumentSpreadsheet =
    "application/vnd.oasis.opendocument.spreadsheet";
constexpr const char* kManifestPart = "META-INF/manifest.xml";
constexpr const char* kExcelWorkbookPart = "xl/workbook.xml";

// A password-protected document keeps its manifest in the clear and gives each encrypted
// entry a <manifest:encryption-data>.
class EncryptionFinder final : public XmlHandler {
public:
    bool encrypted = false;

    void Start(std::string_view name, const XmlAttributes& /*attributes*/) override
    {
        encrypted = encrypted || name == "encryption-data";
    }
    void End(std::string_view /*name*/) override {}
    void Text(std::string_view /*text*/) override {}
};

} // namespace

bool IsOpenDocumentSpreadsheet(ZipArchive& archive)
{
    if (archive.Has(kExcelWorkbookPart)) {
        return false;
    }
    if (!archive.Has(kMimeTypePart)) {
        return archive.Has("content.xml");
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

void RefusePasswordProtected(ZipArchive& archive, const std::string& fileName)
{
    if (!archive.Has(kManifestPart)) {
        return;
    }
    EncryptionFinder finder;
    ParseXmlPart(archive, kManifestPart, finder, fileName);
    if (finder.encrypted) {
        throw FitError(Quoted(fileName) +
                       " is a password-protected spreadsheet: save it again without a password, "
                       "or save its sheet as CSV");
    }
}

} // namespace tavrel
