#include "shown_name.h"

#include "quoted_bytes.h"

#include <cstddef>

namespace tavrel::cli {

namespace {

// One character of UTF-8 text: its code point and its length in bytes, 0 when the byte it
// starts at does not begin a valid character.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 0;
};

unsigned char ByteAt(std::string_view text, std::size_t at)
{
    return static_cast<unsigned char>(text[at]);
}

// The well-formed sequences of the Unicode standard: the second byte's range depends on the
// first, which rules out overlong forms, surrogates and code points beyond U+10FFFF.
Utf8Char CharAt(std::string_view text, std::size_t at)
{
    const unsigned char lead = ByteAt(text, at);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0FU;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07U;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    if (text.size() - at < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = ByteAt(text, at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return {};
        }
        code = (code << 6U) | (next & 0x3FU);
    }
    return {code, length};
}

bool IsControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// A character a name may show as it stands: printable in a terminal and allowed in XML.
bool IsCleanChar(const Utf8Char& c)
{
    return c.length > 0 && !IsControl(c.code) && c.code != 0xFFFE && c.code != 0xFFFF;
}

// The character at `at`, or the single byte there when it begins none, as C escapes.
std::size_t AppendEscaped(std::string& shown, std::string_view text, std::size_t at,
                          const Utf8Char& c)
{
    const std::size_t length = c.length > 0 ? c.length : 1;
    for (std::size_t i = 0; i < length; ++i) {
        shown += EscapedByte(ByteAt(text, at + i));
    }
    return length;
}

} // namespace

bool IsUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = CharAt(text, at);
        if (c.length == 0) {
            return false;
        }
        at += c.length;
    }
    return true;
}

bool IsCleanName(std::string_view name)
{
    if (name.starts_with('\'') || name.starts_with("$'")) {
        return false;
    }
    for (std::size_t at = 0; at < name.size();) {
        const Utf8Char c = CharAt(name, at);
        if (!IsCleanChar(c)) {
            return false;
        }
        at += c.length;
    }
    return true;
}

std::string ShownName(std::string_view name)
{
    if (IsCleanName(name)) {
        return std::string(name);
    }
    // Runs of clean characters go inside '…', runs of the rest inside $'…'; a quote closes
    // either, stands as \' and opens '…' again.
    std::string shown = "'";
    bool inEscapes = false;
    for (std::size_t at = 0; at < name.size();) {
        const Utf8Char c = CharAt(name, at);
        if (!IsCleanChar(c)) {
            shown += inEscapes ? "" : "'$'";
            inEscapes = true;
            at += AppendEscaped(shown, name, at, c);
            continue;
        }
        if (name[at] == '\'') {
            shown += "'\\''";
        } else {
            shown += inEscapes ? "''" : "";
            shown.append(name.substr(at, c.length));
        }
        inEscapes = false;
        at += c.length;
    }
    return shown + "'";
}

std::string TerminalText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = CharAt(text, at);
        if (c.length > 0 && !IsControl(c.code)) {
            shown.append(text.substr(at, c.length));
            at += c.length;
        } else {
            at += AppendEscaped(shown, text, at, c);
        }
    }
    return shown;
}

std::string HexBytes(std::string_view bytes)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        hex += kDigits[value >> 4U];
        hex += kDigits[value & 0xFU];
    }
    return hex;
}

} // namespace tavrel::cli
