// The separators of the user's locale as the C library sees it: LC_ALL and LANG from the
// environment.
#include "user_locale.h"

#include <clocale>
#include <cstring>
#include <string>

namespace tavrel {

namespace {

// A separator from the locale is usable when it is exactly one byte.
char SingleByteOr(const char* text, char fallback)
{
    return (text != nullptr && std::strlen(text) == 1) ? text[0] : fallback;
}

} // namespace

NumberFormat NumberFormatFromUserLocale()
{
    NumberFormat format;
    const char* current = std::setlocale(LC_ALL, nullptr);
    const std::string saved = current != nullptr ? current : "C";
    if (std::setlocale(LC_ALL, "") != nullptr) {
        const std::lconv* conventions = std::localeconv();
        format.decimalSeparator = SingleByteOr(conventions->decimal_point, '.');
        format.thousandsSeparator = SingleByteOr(conventions->thousands_sep, ',');
    }
    std::setlocale(LC_ALL, saved.c_str());
    return format;
}

} // namespace tavrel
