// The separators of the Windows user locale (Region settings), which the C library's locale
// does not follow: it starts as "C" whatever the user chose.
#include "user_locale.h"
#include "utf16_windows.h"

#include <windows.h>

namespace tavrel {

namespace {

// The locale's text for `item` when it is one byte in UTF-8; a separator such as U+00A0
// (a no-break space, as French uses for thousands) is more than one byte and not usable.
char SingleByteOr(LCTYPE item, char fallback)
{
    wchar_t text[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text, 8) <= 0) {
        return fallback;
    }
    const std::string utf8 = Utf8FromWide(text);
    return utf8.size() == 1 ? utf8[0] : fallback;
}

} // namespace

NumberFormat NumberFormatFromUserLocale()
{
    return {.decimalSeparator = SingleByteOr(LOCALE_SDECIMAL, '.'),
            .thousandsSeparator = SingleByteOr(LOCALE_STHOUSAND, ',')};
}

} // namespace tavrel
