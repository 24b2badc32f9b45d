// Text in the encodings spreadsheets and lab programs save it in, turned into the UTF-8 the
// program keeps every text in by the system's own converters: the C library's iconv, or
// Windows' code pages.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

enum class TextEncoding {
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
    Windows1252,
    Latin1, // ISO-8859-1
};

// The encoding's name as its standard writes it, which messages show and iconv takes in any
// letter case: "UTF-16LE", "Windows-1252".
[[nodiscard]] constexpr std::string_view EncodingStandardName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16LittleEndian:
        return "UTF-16LE";
    case TextEncoding::Utf16BigEndian:
        return "UTF-16BE";
    case TextEncoding::Windows1252:
        return "Windows-1252";
    case TextEncoding::Latin1:
        return "ISO-8859-1";
    case TextEncoding::Utf8:
        break;
    }
    return "UTF-8";
}

struct Utf8Text {
    std::string text; // the whole text, or the part before the fault
    // The offset into the bytes of the first one that begins no character of the encoding
    // (a byte Windows-1252 leaves undefined, an unpaired surrogate, a sequence cut short).
    std::optional<std::size_t> faultAt;
};

// `bytes` decoded from `encoding` into UTF-8. A byte-order mark is a character like any
// other here (U+FEFF); whether it is one is the reader's to say.
[[nodiscard]] Utf8Text Utf8FromEncoding(std::string_view bytes, TextEncoding encoding);

} // namespace tavrel
