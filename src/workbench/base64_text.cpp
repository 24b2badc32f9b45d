#include "base64_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tavrel::workbench {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each character's six bits; -1 for a character outside the alphabet.
constexpr std::array<int, 256> SextetTable()
{
    std::array<int, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table.at(static_cast<unsigned char>(kAlphabet[i])) = static_cast<int>(i);
    }
    return table;
}

constexpr std::array<int, 256> kSextets = SextetTable();

} // namespace

std::string Base64Text(std::string_view bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto byte = i < count ? static_cast<unsigned char>(bytes[at + i]) : 0U;
            group = (group << 8U) | byte;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            const std::uint32_t sextet = (group >> (18U - 6U * i)) & 0x3FU;
            text += i <= count ? kAlphabet[sextet] : '=';
        }
    }
    return text;
}

std::optional<std::string> BytesOfBase64(std::string_view text)
{
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        // Only the last group may be padded, and by one or two '=' at its end.
        std::size_t padding = 0;
        if (last && text[at + 3] == '=') {
            padding = text[at + 2] == '=' ? 2 : 1;
        }
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            int sextet = 0;
            if (i < 4 - padding) {
                sextet = kSextets.at(static_cast<unsigned char>(text[at + i]));
                if (sextet < 0) {
                    return std::nullopt;
                }
            }
            group = (group << 6U) | static_cast<std::uint32_t>(sextet);
        }
        // Padding leaves 2 or 4 bits of the last character unused; they must be zero.
        if ((padding == 1 && (group & 0xFFU) != 0) || (padding == 2 && (group & 0xFFFFU) != 0)) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < 3 - padding; ++i) {
            bytes += static_cast<char>((group >> (16U - 8U * i)) & 0xFFU);
        }
    }
    return bytes;
}

} // namespace tavrel::workbench
