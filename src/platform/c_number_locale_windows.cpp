// The C runtime's per-thread locale: this thread alone switches LC_NUMERIC to "C" and back.
#include "c_number_locale.h"

#include <clocale>
#include <locale.h>
#include <string>

namespace tavrel {

struct CNumberLocale::Saved {
    int perThread = -1;
    std::string numbers;
};

CNumberLocale::CNumberLocale() : saved_(std::make_unique<Saved>())
{
    saved_->perThread = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    saved_->numbers = current != nullptr ? current : "C";
    std::setlocale(LC_NUMERIC, "C");
}

CNumberLocale::~CNumberLocale()
{
    std::setlocale(LC_NUMERIC, saved_->numbers.c_str());
    if (saved_->perThread != -1) {
        _configthreadlocale(saved_->perThread);
    }
}

} // namespace tavrel
