#include "quoted_bytes.h"

namespace tavrel {

namespace {

unsigned char ByteAt(std::string_view text, std::size_t at)
{
    return static_cast<unsigned char>(text[at]);
}

// The length of the well-formed UTF-8 character at `at` that is not a control character;
// 0 when the byte there begins none. The second byte's range rules out overlong forms,
// surrogates and code points beyond U+10FFFF.
std::size_t PrintableCharAt(std::string_view text, std::size_t at)
{
    const unsigned char lead = ByteAt(text, at);
    if (lead < 0x80) {
        return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        // C1 controls are U+0080 to U+009F: C2 80 to C2 9F.
        low = lead == 0xC2 ? 0xA0 : 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - at < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = ByteAt(text, at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::string EscapedByte(unsigned char byte)
{
    switch (byte) {
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\v':
        return "\\v";
    case '\f':
        return "\\f";
    case '\r':
        return "\\r";
    default:
        return {'\\', static_cast<char>('0' + (byte >> 6U)),
                static_cast<char>('0' + ((byte >> 3U) & 7U)), static_cast<char>('0' + (byte & 7U))};
    }
}

std::string QuotedBytes(std::string_view bytes)
{
    const bool cut = bytes.size() > kQuotedBytesLength;
    std::string quoted = "\"";
    for (std::size_t at = 0; at < bytes.size() && at < kQuotedBytesLength;) {
        const std::size_t length = PrintableCharAt(bytes, at);
        if (length == 0) {
            quoted += EscapedByte(ByteAt(bytes, at));
            ++at;
        } else {
            quoted.append(bytes.substr(at, length));
            at += length;
        }
    }
    return quoted + (cut ? "...\"" : "\"");
}

} // namespace tavrel
