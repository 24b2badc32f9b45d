// The shared strings of a workbook (xl/sharedStrings.xml): a sheet's text cells hold an
// index into this list instead of their text.
#pragma once

#include "zip_archive.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// Every item's text in one buffer and where each ends: a part of millions of empty items
// (<si/>) then costs four bytes for each item's five, where a string apiece cost thirty-two.
class SharedStrings {
public:
    void Add(std::string_view text);
    [[nodiscard]] std::size_t Size() const { return ends_.size(); }
    [[nodiscard]] std::string_view At(std::size_t index) const;
    // The bytes held, capacity included, for the reader's memory bound.
    [[nodiscard]] std::size_t HeldBytes() const
    {
        return text_.capacity() + ends_.capacity() * sizeof(std::uint32_t);
    }

private:
    std::string text_;
    std::vector<std::uint32_t> ends_; // the text fits a part, far below 4 GiB
};

// Each <si> item's text, in order. Throws FitError when the part is damaged or too large.
[[nodiscard]] SharedStrings ReadSharedStrings(ZipArchive& archive, const std::string& partName,
                                              const std::string& fileName);

} // namespace tavrel
