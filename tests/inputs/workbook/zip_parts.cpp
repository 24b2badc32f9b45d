/*
 * Builds spreadsheet files in memory: XML text is assembled into named parts, and the parts are
 * packed into a ZIP archive returned as a string of bytes. WorkbookParts and OpenDocumentParts
 * wrap XML fragments, such as the smaller helpers here produce, into a part list that ZipOf can
 * pack. Both archive writers go through ArchiveBytes, which has minizip write a file in a scratch
 * folder and reads it back. Fragments and names are pasted in without escaping, so a well-formed
 * result needs input that is already valid XML.
 */
#include "zip_parts.h"

#include "file_bytes.h"
#include "scratch_dir.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace tavrel::testing {
namespace {

constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Bound to the prefix r on the workbook's root, so that each listed sheet's r:id resolves. The
// root of the .rels part takes the package namespace instead.
constexpr const char* kRelationNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Turns a failed zlib or minizip call into an exception that names the step, as in "zip writer:
// cannot add a part".
void Check(bool ok, const char* what)
{
    if (!ok) {
        throw std::runtime_error(std::string("zip writer: ") + what);
    }
}

// Writes the archive into a scratch folder with `write` and returns its bytes.
template <typename Write> std::string ArchiveBytes(Write write)
{
    const ScratchDir scratch(ScratchDir::Cwd::Stay);
    const std::string path = (scratch.Path() / "parts.zip").string();
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    Check(zip != nullptr, "cannot create the archive");
    write(zip);
    // Closing must come before reading: minizip writes the central directory, which lists the
    // entries, only in zipClose.
    Check(zipClose(zip, nullptr) == ZIP_OK, "cannot close the archive");
    return ReadBytes(path);
}

// Raw deflate data of `size` zero bytes, as a ZIP entry holds it.
std::string DeflatedZeros(std::uint64_t size)
{
    z_stream stream{};
    // Negative window bits ask zlib for raw deflate without its own header and checksum, since a
    // ZIP entry keeps its CRC and sizes in the ZIP headers.
    Check(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9,
                       Z_DEFAULT_STRATEGY) == Z_OK,
          "deflateInit2");
    // The same 1 MiB is fed repeatedly, so the input is never held whole: 2.5 MiB goes in as 1
    // MiB, 1 MiB and 512 KiB.
    const std::string zeros(1 << 20, '\0');
    std::string out;
    std::string buffer(1 << 16, '\0');
    std::uint64_t left = size;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const auto piece = static_cast<uInt>(std::min<std::uint64_t>(left, zeros.size()));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = piece;
        // Subtracted before deflate is called, so that the last piece already goes in with
        // Z_FINISH. A `size` of 0 finishes on the first pass and yields a valid empty stream.
        left -= piece;
        // A full output buffer may mean that more is pending, so deflate runs again until it
        // leaves room; only then is the piece used up and next_in free to be reset.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = static_cast<uInt>(buffer.size());
            status = deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer.data(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

} // namespace

std::string ZipOf(const std::vector<ZipPart>& parts)
{
    // Entries keep the order of `parts`, which is how a mimetype part listed first stays first in
    // the archive. Names are not compared here.
    return ArchiveBytes([&](zipFile zip) {
        for (const ZipPart& part : parts) {
            Check(zipOpenNewFileInZip(zip, part.name.c_str(), nullptr, nullptr, 0, nullptr, 0,
                                      nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION) == ZIP_OK,
                  "cannot add a part");
            Check(zipWriteInFileInZip(zip, part.bytes.data(),
                                      static_cast<unsigned>(part.bytes.size())) == ZIP_OK,
                  "cannot write a part");
            Check(zipCloseFileInZip(zip) == ZIP_OK, "cannot close a part");
        }
    });
}

// The data are deflated beforehand and added raw, because minizip counts the size itself for
// entries it compresses, while the raw close takes it from the caller. With 3 MiB real and 10
// stated, the headers say 10 and the data inflate to 3,145,728 bytes.
std::string ZipWithStatedSize(const std::string& name, std::uint64_t realSize,
                              std::uint64_t statedSize)
{
    const std::string deflated = DeflatedZeros(realSize);
    // The CRC covers the real zeros, so it matches the inflated data whatever size is stated. For
    // a `realSize` of 0 the loop is skipped and the starting value stands.
    uLong crc = crc32(0, nullptr, 0);
    const std::string zeros(1 << 20, '\0');
    for (std::uint64_t done = 0; done < realSize;) {
        const auto piece =
            static_cast<uInt>(std::min<std::uint64_t>(realSize - done, zeros.size()));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(zeros.data()), piece);
        done += piece;
    }
    return ArchiveBytes([&](zipFile zip) {
        constexpr int kRaw = 1;
        Check(zipOpenNewFileInZip2(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                   Z_DEFLATED, Z_BEST_COMPRESSION, kRaw) == ZIP_OK,
              "cannot add the part");
        Check(zipWriteInFileInZip(zip, deflated.data(), static_cast<unsigned>(deflated.size())) ==
                  ZIP_OK,
              "cannot write the part");
        Check(zipCloseFileInZipRaw64(zip, statedSize, crc) == ZIP_OK, "cannot close the part");
    });
}

std::vector<ZipPart> WorkbookParts(const std::vector<SheetPart>& sheets,
                                   const std::string& sharedStrings)
{
    std::string listed;
    std::string relations;
    std::vector<ZipPart> parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Index 0 gives rId1 and worksheets/sheet1.xml. The id joins the sheet's listing to its
        // relationship, and numbering by position gives two sheets of one name separate parts.
        const std::string id = "rId" + std::to_string(i + 1);
        const std::string part = "worksheets/sheet" + std::to_string(i + 1) + ".xml";
        listed += "<sheet name=\"" + sheets[i].name + "\" sheetId=\"" + std::to_string(i + 1) +
                  "\" r:id=\"" + id + "\"/>";
        relations += "<Relationship Id=\"";
        relations += id;
        relations += "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships/worksheet\" Target=\"";
        relations += part;
        relations += "\"/>";
        // Relationship targets are relative to the workbook's folder, so only the archive name
        // carries the xl/ prefix.
        parts.push_back({"xl/" + part, sheets[i].xml});
    }
    // The unnumbered id cannot collide with the sheets' rId1, rId2 and so on. Empty text leaves
    // out the relationship and the part together, so no target dangles.
    if (!sharedStrings.empty()) {
        relations += "<Relationship Id=\"rIdStrings\" Type=\"http://schemas.openxmlformats.org/"
                     "officeDocument/2006/relationships/sharedStrings\" "
                     "Target=\"sharedStrings.xml\"/>";
        parts.push_back({"xl/sharedStrings.xml", sharedStrings});
    }
    parts.push_back({"xl/workbook.xml", std::string("<?xml version=\"1.0\"?><workbook xmlns=\"") +
                                            kMainNamespace + "\" xmlns:r=\"" + kRelationNamespace +
                                            "\"><sheets>" + listed + "</sheets></workbook>"});
    parts.push_back({"xl/_rels/workbook.xml.rels",
                     "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats."
                     "org/package/2006/relationships\">" +
                         relations + "</Relationships>"});
    return parts;
}

std::string SheetXml(const std::string& rows)
{
    return std::string("<?xml version=\"1.0\"?><worksheet xmlns=\"") + kMainNamespace +
           "\"><sheetData>" + rows + "</sheetData></worksheet>";
}

std::string SharedStringsXml(const std::string& items)
{
    return std::string("<?xml version=\"1.0\"?><sst xmlns=\"") + kMainNamespace + "\">" + items +
           "</sst>";
}

namespace {

// The namespaces of an OpenDocument spreadsheet's parts, declared on each root element.
constexpr const char* kOpenDocumentNamespaces =
    R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
    R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
    R"( xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")"
    R"( xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2")"
    R"( xmlns:dc="http://purl.org/dc/elements/1.1/")"
    R"( xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0")";

} // namespace

std::vector<ZipPart> OpenDocumentParts(const std::string& tables,
                                       const std::string& automaticStyles,
                                       const std::string& commonStyles)
{
    std::vector<ZipPart> parts = {
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
        {"META-INF/manifest.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0")"
         R"( manifest:version="1.3"><manifest:file-entry manifest:full-path="/")"
         R"( manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>)"
         R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
         R"(</manifest:manifest>)"},
        {"content.xml", std::string(R"(<?xml version="1.0" encoding="UTF-8"?>)") +
                            "<office:document-content" + kOpenDocumentNamespaces +
                            R"( office:version="1.3"><office:automatic-styles>)" + automaticStyles +
                            "</office:automatic-styles><office:body><office:spreadsheet>" + tables +
                            "</office:spreadsheet></office:body></office:document-content>"}};
    // Unlike the automatic styles, whose element stands in content.xml even when empty, empty
    // common styles leave out their whole part.
    if (!commonStyles.empty()) {
        parts.push_back({"styles.xml", std::string(R"(<?xml version="1.0" encoding="UTF-8"?>)") +
                                           "<office:document-styles" + kOpenDocumentNamespaces +
                                           "><office:styles>" + commonStyles +
                                           "</office:styles></office:document-styles>"});
    }
    return parts;
}

std::string OpenDocumentTable(const std::string& name, const std::string& rows,
                              const std::string& style)
{
    // The parentheses around the conditional are needed because + binds tighter than ?:. With the
    // style "ta1" the attribute table:style-name="ta1" is added; an empty style adds nothing.
    return R"(<table:table table:name=")" + name + '"' +
           (style.empty() ? "" : R"( table:style-name=")" + style + '"') +
           R"(><table:table-column table:number-columns-repeated="1024"/>)" + rows +
           "</table:table>";
}

// The result belongs in the automatic styles of OpenDocumentParts; a table takes it up when
// OpenDocumentTable is given the same name as its style.
std::string OpenDocumentTableStyle(const std::string& name, bool shown)
{
    return R"(<style:style style:name=")" + name +
           R"(" style:family="table"><style:table-properties table:display=")" +
           (shown ? "true" : "false") + R"(" style:writing-mode="lr-tb"/></style:style>)";
}

} // namespace tavrel::testing
