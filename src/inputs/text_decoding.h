// The encodings a delimited file is read in, their names for --encoding, and the guess made
// when none is given: a byte-order mark says UTF-8 or UTF-16; other text is UTF-8 where its
// bytes are valid UTF-8, else Windows-1252, which western Windows systems save CSV in.
#pragma once

#include "text_encoding.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// An encoding as a user declares it: UTF-16 alone takes its byte order from the mark.
enum class DeclaredEncoding {
    Utf8,
    Utf16, // by its byte-order mark; little-endian without one
    Utf16LittleEndian,
    Utf16BigEndian,
    Windows1252,
    Latin1,
};

inline constexpr std::array kDeclaredEncodings{
    DeclaredEncoding::Utf8,
    DeclaredEncoding::Utf16,
    DeclaredEncoding::Utf16LittleEndian,
    DeclaredEncoding::Utf16BigEndian,
    DeclaredEncoding::Windows1252,
    DeclaredEncoding::Latin1,
};

// The encoding a name declares, in any letter case: utf-8, utf-16, utf-16le, utf-16be,
// windows-1252 (cp1252), iso-8859-1 (latin1).
[[nodiscard]] std::optional<DeclaredEncoding> EncodingNamed(std::string_view name);
// The name EncodingNamed takes for `encoding`, the first of its list: "windows-1252".
[[nodiscard]] std::string EncodingName(DeclaredEncoding encoding);
// "utf-8, utf-16, utf-16le, utf-16be, windows-1252 (cp1252) or iso-8859-1 (latin1)".
[[nodiscard]] std::string EncodingNameList();

// The byte order a UTF-16 byte-order mark at the start of `bytes` gives: FF FE or FE FF.
[[nodiscard]] std::optional<TextEncoding> Utf16ByMark(std::string_view bytes);
// The byte order of text that looks like UTF-16 without a byte-order mark: its first line,
// read as bytes, has a NUL in every other byte, which no 8-bit text has.
[[nodiscard]] std::optional<TextEncoding> Utf16WithoutMark(std::string_view bytes);
// "little-endian" or "big-endian"; and the name that declares it, "utf-16le" or "utf-16be".
[[nodiscard]] std::string ByteOrderName(TextEncoding utf16);
[[nodiscard]] std::string Utf16Name(TextEncoding utf16);

struct DecodedText {
    std::string text; // UTF-8, without a byte-order mark
    // The encoding named in messages where it was a guess that may be wrong: "Windows-1252"
    // for text that is not UTF-8; empty for a declared encoding, UTF-8 or a byte-order mark.
    std::string guessed;
};

// `bytes` as UTF-8 text. Throws FitError naming the file and the line of the first byte
// that does not decode, and UTF-16 without a byte-order mark unless declared.
[[nodiscard]] DecodedText DecodeText(std::string_view bytes,
                                     std::optional<DeclaredEncoding> declared,
                                     const std::string& fileName);

// The file's name in a message, with the encoding guessed where there was a guess:
// "\"a.csv\" (read as Windows-1252)".
[[nodiscard]] std::string FileAsRead(const std::string& fileName, std::string_view guessed);

} // namespace tavrel
