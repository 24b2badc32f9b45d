// While one of these lives, its thread reads and writes numbers with the C locale's '.',
// whatever locale the process set (Qt sets the user's at start): for C libraries, such as
// the workbook writer, that print doubles with printf.
#pragma once

#include <memory>

namespace tavrel {

class CNumberLocale {
public:
    CNumberLocale();
    ~CNumberLocale();
    CNumberLocale(const CNumberLocale&) = delete;
    CNumberLocale& operator=(const CNumberLocale&) = delete;
    CNumberLocale(CNumberLocale&&) = delete;
    CNumberLocale& operator=(CNumberLocale&&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

} // namespace tavrel
