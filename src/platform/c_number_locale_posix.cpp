// The thread's own locale (uselocale): the thread's locale with LC_NUMERIC set to "C", so
// other threads, and the thread's other categories, are left as they are.
#include "c_number_locale.h"

#include <locale.h> // NOLINT(modernize-deprecated-headers): newlocale and uselocale are POSIX

namespace tavrel {

struct CNumberLocale::Saved {
    locale_t previous = nullptr;
    locale_t numbers = nullptr;
};

CNumberLocale::CNumberLocale() : saved_(std::make_unique<Saved>())
{
    const locale_t base = duplocale(uselocale(nullptr));
    // newlocale takes `base` over, on success and on failure alike.
    saved_->numbers = base != nullptr ? newlocale(LC_NUMERIC_MASK, "C", base) : nullptr;
    if (saved_->numbers == nullptr) {
        // "C" always exists; only a failed allocation lands here, and then the full C locale.
        saved_->numbers = newlocale(LC_ALL_MASK, "C", nullptr);
    }
    if (saved_->numbers != nullptr) {
        saved_->previous = uselocale(saved_->numbers);
    }
}

CNumberLocale::~CNumberLocale()
{
    if (saved_->numbers != nullptr) {
        uselocale(saved_->previous);
        freelocale(saved_->numbers);
    }
}

} // namespace tavrel
