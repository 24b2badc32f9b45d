/*
 * Turns a file's bytes into UTF-8 text without a byte-order mark, or refuses them with the line of
 * the first fault. DecodeText follows a declared encoding, then a UTF-16 mark, then refuses what
 * looks like unmarked UTF-16, then tries UTF-8 and last falls back to Windows-1252. Only that last
 * step is a guess, and its name is returned with the text so that FileAsRead can show it in
 * messages. One table of names serves both to recognise a declared encoding and to list the
 * choices.
 */
#include "text_decoding.h"
#include "ascii_case.h"
#include "quoted_bytes.h"
#include "run_error.h"

#include <algorithm>
#include <array>

namespace tavrel {

namespace {

struct NamedEncoding {
    std::string_view name;
    std::string_view alias; // empty for none
    DeclaredEncoding encoding;
};

constexpr std::array kNamedEncodings{
    NamedEncoding{"utf-8", "", DeclaredEncoding::Utf8},
    NamedEncoding{"utf-16", "", DeclaredEncoding::Utf16},
    NamedEncoding{"utf-16le", "", DeclaredEncoding::Utf16LittleEndian},
    NamedEncoding{"utf-16be", "", DeclaredEncoding::Utf16BigEndian},
    NamedEncoding{"windows-1252", "cp1252", DeclaredEncoding::Windows1252},
    NamedEncoding{"iso-8859-1", "latin1", DeclaredEncoding::Latin1},
};

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// A header line is a few hundred bytes at most: enough of the first line to judge by.
constexpr std::size_t kFirstLineLooked = 512;

// Only plain utf-16 consults the mark, and without one it falls back to little-endian.
// Declarations that name a byte order are taken at their word.
TextEncoding EncodingOf(DeclaredEncoding declared, std::string_view bytes)
{
    switch (declared) {
    case DeclaredEncoding::Utf16:
        return Utf16ByMark(bytes).value_or(TextEncoding::Utf16LittleEndian);
    case DeclaredEncoding::Utf16LittleEndian:
        return TextEncoding::Utf16LittleEndian;
    case DeclaredEncoding::Utf16BigEndian:
        return TextEncoding::Utf16BigEndian;
    case DeclaredEncoding::Windows1252:
        return TextEncoding::Windows1252;
    case DeclaredEncoding::Latin1:
        return TextEncoding::Latin1;
    case DeclaredEncoding::Utf8:
        break;
    }
    return TextEncoding::Utf8;
}

// The line the end of `text` is on: CR LF, CR and LF each end one, as the table's scanner
// counts them.
std::size_t LineAtEnd(std::string_view text)
{
    std::size_t line = 1;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' ||
            (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
            ++line;
        }
    }
    return line;
}

// The bytes at a fault that make the character in question: a UTF-16 unit, or a UTF-8 lead
// byte with the continuation bytes after it.
std::string_view FaultBytes(std::string_view bytes, std::size_t at, TextEncoding encoding)
{
    std::size_t length = 1;
    if (encoding == TextEncoding::Utf16LittleEndian || encoding == TextEncoding::Utf16BigEndian) {
        length = 2;
    } else if (encoding == TextEncoding::Utf8) {
        // Four bytes is the longest UTF-8 sequence. A stray E9 followed by a comma stops at once
        // and is shown alone.
        while (length < 4 && at + length < bytes.size() &&
               (static_cast<unsigned char>(bytes[at + length]) & 0xC0U) == 0x80U) {
            ++length;
        }
    }
    return bytes.substr(at, length);
}

// A byte-order mark says how the text is written, and is no part of it.
std::string WithoutMark(std::string text)
{
    // Runs after decoding, so one test serves UTF-16 too: its mark, U+FEFF, is these same three
    // bytes in UTF-8.
    if (std::string_view(text).starts_with(kUtf8Mark)) {
        text.erase(0, kUtf8Mark.size());
    }
    return text;
}

// `bytes` in `encoding`, or the refusal naming the line of the first fault.
std::string Decoded(std::string_view bytes, TextEncoding encoding, const std::string& fileName,
                    std::string_view guessed)
{
    Utf8Text decoded = Utf8FromEncoding(bytes, encoding);
    if (decoded.faultAt) {
        // Lines are counted in the decoded text, because in raw UTF-16 a byte 0A may be half of
        // another character.
        throw FitError(FileAsRead(fileName, guessed) + ", line " +
                       std::to_string(LineAtEnd(decoded.text)) + ": " +
                       QuotedBytes(FaultBytes(bytes, *decoded.faultAt, encoding)) + " is not " +
                       std::string(EncodingStandardName(encoding)) +
                       " text: name the file's encoding with --encoding");
    }
    return WithoutMark(std::move(decoded.text));
}

} // namespace

std::optional<DeclaredEncoding> EncodingNamed(std::string_view name)
{
    const auto* const found =
        std::ranges::find_if(kNamedEncodings, [name](const NamedEncoding& named) {
            // Without the test for an empty alias, an empty name would match the first encoding
            // that has none.
            return SameIgnoringCase(name, named.name) ||
                   (!named.alias.empty() && SameIgnoringCase(name, named.alias));
        });
    if (found == kNamedEncodings.end()) {
        return std::nullopt;
    }
    return found->encoding;
}

std::string EncodingName(DeclaredEncoding encoding)
{
    const auto* const found =
        std::ranges::find(kNamedEncodings, encoding, &NamedEncoding::encoding);
    // Relies on the encoding having an entry in the table: the six that EncodingOf handles all do,
    // and a new one needs its own.
    return std::string(found->name);
}

std::string EncodingNameList()
{
    std::string list;
    for (const NamedEncoding& named : kNamedEncodings) {
        if (!list.empty()) {
            list += &named == &kNamedEncodings.back() ? " or " : ", ";
        }
        list += named.name;
        if (!named.alias.empty()) {
            list += " (" + std::string(named.alias) + ")";
        }
    }
    return list;
}

std::optional<TextEncoding> Utf16WithoutMark(std::string_view bytes)
{
    const std::string_view line = bytes.substr(0, std::min(bytes.find('\n'), kFirstLineLooked));
    std::size_t evenNuls = 0;
    std::size_t oddNuls = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '\0') {
            ++(at % 2 == 0 ? evenNuls : oddNuls);
        }
    }
    // Characters beyond Latin-1 have no NUL byte: most of the units must have one, on one
    // side only.
    const std::size_t units = line.size() / 2;
    // ASCII characters in UTF-16 have their NUL second in little-endian and first in big-endian.
    // The word depth in little-endian has 5 NULs at odd offsets in 5 units, and 2 * 5 > 5 decides
    // it.
    if (evenNuls == 0 && 2 * oddNuls > units) {
        return TextEncoding::Utf16LittleEndian;
    }
    if (oddNuls == 0 && 2 * evenNuls > units) {
        return TextEncoding::Utf16BigEndian;
    }
    return std::nullopt;
}

std::optional<TextEncoding> Utf16ByMark(std::string_view bytes)
{
    if (bytes.starts_with(kUtf16LittleEndianMark)) {
        return TextEncoding::Utf16LittleEndian;
    }
    if (bytes.starts_with(kUtf16BigEndianMark)) {
        return TextEncoding::Utf16BigEndian;
    }
    return std::nullopt;
}

std::string ByteOrderName(TextEncoding utf16)
{
    return utf16 == TextEncoding::Utf16BigEndian ? "big-endian" : "little-endian";
}

std::string Utf16Name(TextEncoding utf16)
{
    return EncodingName(utf16 == TextEncoding::Utf16BigEndian
                            ? DeclaredEncoding::Utf16BigEndian
                            : DeclaredEncoding::Utf16LittleEndian);
}

DecodedText DecodeText(std::string_view bytes, std::optional<DeclaredEncoding> declared,
                       const std::string& fileName)
{
    // A declaration is final: a fault in the bytes is then refused with its line, and no other
    // encoding is tried.
    if (declared) {
        return {.text = Decoded(bytes, EncodingOf(*declared, bytes), fileName, ""), .guessed = {}};
    }
    if (const std::optional<TextEncoding> utf16 = Utf16ByMark(bytes)) {
        return {.text = Decoded(bytes, *utf16, fileName, ""), .guessed = {}};
    }
    // Must come before the UTF-8 attempt: NUL is a valid UTF-8 byte, so ASCII text in unmarked
    // UTF-16 would pass there with a NUL beside each character.
    if (const std::optional<TextEncoding> utf16 = Utf16WithoutMark(bytes)) {
        throw FitError(Quoted(fileName) + " looks like UTF-16 text (" + ByteOrderName(*utf16) +
                       ") without a byte-order mark: read it with --encoding " + Utf16Name(*utf16));
    }
    Utf8Text utf8 = Utf8FromEncoding(bytes, TextEncoding::Utf8);
    if (!utf8.faultAt) {
        return {.text = WithoutMark(std::move(utf8.text)), .guessed = {}};
    }
    // Tried last because nearly any bytes can be read as Windows-1252, so success proves little.
    // Returning the name lets messages say that the encoding was guessed.
    const std::string guessed(EncodingStandardName(TextEncoding::Windows1252));
    return {.text = Decoded(bytes, TextEncoding::Windows1252, fileName, guessed),
            .guessed = guessed};
}

std::string FileAsRead(const std::string& fileName, std::string_view guessed)
{
    return guessed.empty() ? Quoted(fileName)
                           : Quoted(fileName) + " (read as " + std::string(guessed) + ")";
}

} // namespace tavrel
