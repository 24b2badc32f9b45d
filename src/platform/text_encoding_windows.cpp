#include "text_encoding.h"

#include <windows.h>

#include <climits>
#include <functional>
#include <stdexcept>

namespace tavrel {

namespace {

constexpr UINT kWindows1252 = 1252;
constexpr UINT kLatin1 = 28591;

int LengthOf(std::size_t size)
{
    if (size > static_cast<std::size_t>(INT_MAX)) {
        throw std::length_error("A text too long for the system's conversion");
    }
    return static_cast<int>(size);
}

// UTF-16 from a code page; nothing when a byte begins no character of it.
std::optional<std::wstring> WideFromCodePage(std::string_view bytes, UINT codePage)
{
    if (bytes.empty()) {
        return std::wstring();
    }
    const int length = LengthOf(bytes.size());
    const int size =
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (size <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, wide.data(), size);
    return wide;
}

// UTF-8 from UTF-16; nothing for an unpaired surrogate.
std::optional<std::string> Utf8FromWide(std::wstring_view wide)
{
    if (wide.empty()) {
        return std::string();
    }
    const int length = LengthOf(wide.size());
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length,
                                         nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return std::nullopt;
    }
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

// The length of the longest prefix of a text of `length` units (the whole of which does not
// convert) that converts, found by bisection: no prefix reaching past the first fault
// converts, and within `longest` units (the longest character) of any shorter length lies a
// character's end that does. The system says only that a text fails, not where.
std::size_t ConvertingPrefix(std::size_t length, std::size_t longest,
                             const std::function<bool(std::size_t)>& converts)
{
    const auto someEndFrom = [&](std::size_t from) {
        for (std::size_t end = from; end < from + longest && end < length; ++end) {
            if (converts(end)) {
                return true;
            }
        }
        return false;
    };
    std::size_t low = 0; // someEndFrom(low) holds: the empty prefix converts
    std::size_t high = length;
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        (someEndFrom(middle) ? low : high) = middle;
    }
    std::size_t end = low;
    for (std::size_t next = low; next < low + longest && next < length; ++next) {
        if (converts(next)) {
            end = next;
        }
    }
    return end;
}

Utf8Text FromCodePage(std::string_view bytes, UINT codePage)
{
    std::optional<std::wstring> wide = WideFromCodePage(bytes, codePage);
    std::optional<std::size_t> faultAt;
    if (!wide) {
        // Only UTF-8 has characters of several bytes, up to four.
        faultAt = ConvertingPrefix(bytes.size(), codePage == CP_UTF8 ? 4 : 1, [&](std::size_t n) {
            return WideFromCodePage(bytes.substr(0, n), codePage).has_value();
        });
        wide = WideFromCodePage(bytes.substr(0, *faultAt), codePage);
    }
    if (codePage == kWindows1252) {
        // Windows gives the five bytes 1252 leaves undefined (81, 8D, 8F, 90, 9D) as the C1
        // controls of the same number, where glibc refuses them; every byte that 1252 does
        // define in 80 to 9F is a printable character, so a C1 control here is such a byte.
        for (std::size_t at = 0; at < wide->size(); ++at) {
            if ((*wide)[at] >= 0x80 && (*wide)[at] <= 0x9F) {
                faultAt = at;
                wide->resize(at);
                break;
            }
        }
    }
    return {.text = Utf8FromWide(*wide).value_or(std::string()), .faultAt = faultAt};
}

Utf8Text FromUtf16(std::string_view bytes, bool bigEndian)
{
    std::wstring wide(bytes.size() / 2, L'\0');
    for (std::size_t unit = 0; unit < wide.size(); ++unit) {
        const auto first = static_cast<unsigned char>(bytes[2 * unit]);
        const auto second = static_cast<unsigned char>(bytes[2 * unit + 1]);
        wide[unit] =
            static_cast<wchar_t>(bigEndian ? (first << 8U) | second : (second << 8U) | first);
    }
    // A last byte alone is half a unit.
    std::optional<std::size_t> faultAt;
    if (bytes.size() % 2 != 0) {
        faultAt = bytes.size() - 1;
    }
    std::optional<std::string> utf8 = Utf8FromWide(wide);
    if (!utf8) {
        // A surrogate pair is the longest character: two units.
        const std::size_t units = ConvertingPrefix(wide.size(), 2, [&](std::size_t n) {
            return Utf8FromWide(std::wstring_view(wide).substr(0, n)).has_value();
        });
        faultAt = 2 * units;
        utf8 = Utf8FromWide(std::wstring_view(wide).substr(0, units));
    }
    return {.text = utf8.value_or(std::string()), .faultAt = faultAt};
}

} // namespace

Utf8Text Utf8FromEncoding(std::string_view bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16LittleEndian:
        return FromUtf16(bytes, false);
    case TextEncoding::Utf16BigEndian:
        return FromUtf16(bytes, true);
    case TextEncoding::Windows1252:
        return FromCodePage(bytes, kWindows1252);
    case TextEncoding::Latin1:
        return FromCodePage(bytes, kLatin1);
    case TextEncoding::Utf8:
        break;
    }
    return FromCodePage(bytes, CP_UTF8);
}

} // namespace tavrel
