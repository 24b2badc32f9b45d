#include "name_folding.h"

#include "utf16_windows.h"

#include <windows.h>

#include <optional>

namespace tavrel {

namespace {

// `text` in normal form C; nothing when the system cannot normalise it (unpaired
// surrogates, for instance).
std::optional<std::wstring> Composed(const std::wstring& text)
{
    int size =
        NormalizeString(NormalizationC, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    // The first answer is an estimate: the buffer grows while the system asks for more.
    for (int attempt = 0; attempt < 4 && size > 0; ++attempt) {
        std::wstring composed(static_cast<std::size_t>(size), L'\0');
        const int length = NormalizeString(NormalizationC, text.c_str(),
                                           static_cast<int>(text.size()), composed.data(), size);
        if (length > 0) {
            composed.resize(static_cast<std::size_t>(length));
            return composed;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            return std::nullopt;
        }
        size = -length;
    }
    return std::nullopt;
}

// Each UTF-16 unit upper-cased as NTFS and FAT compare names, by the invariant locale.
std::optional<std::wstring> UpperCased(const std::wstring& text)
{
    std::wstring upper(text.size(), L'\0');
    const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.c_str(),
                                     static_cast<int>(text.size()), upper.data(),
                                     static_cast<int>(upper.size()), nullptr, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    upper.resize(static_cast<std::size_t>(length));
    return upper;
}

} // namespace

std::string FoldedName(std::string_view name)
{
    const auto wide = WideFromUtf8(name);
    if (!wide || wide->empty()) {
        return std::string(name);
    }
    // Composed before and after: upper-casing a composed letter may leave a form that
    // composes otherwise.
    const auto composed = Composed(*wide);
    const auto upper = composed ? UpperCased(*composed) : std::nullopt;
    const auto folded = upper ? Composed(*upper) : std::nullopt;
    return folded ? Utf8FromWide(*folded) : std::string(name);
}

} // namespace tavrel
