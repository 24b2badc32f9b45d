// A ZIP archive read through minizip from bytes already in memory: the caller has read the
// file through the program's file port, so the archive never touches the disk again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tavrel {

class ZipArchive {
public:
    // Throws the corrupt-workbook FitError when `bytes` hold no ZIP archive.
    ZipArchive(std::string_view bytes, std::string fileName);
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive();

    // Part names compare without regard to case, as the packaging format has them.
    [[nodiscard]] bool Has(const std::string& partName);

    // Hands the part's inflated bytes to `take` in pieces. Throws FitError when the part is
    // missing or damaged, or inflates beyond kMaxWorkbookPartBytes: that is counted while
    // inflating, since a crafted archive's headers may state any size.
    void Read(const std::string& partName, const std::function<void(std::string_view)>& take);

    // The position minizip's file functions read at; public for those C callbacks only.
    struct MemoryFile {
        std::string_view bytes;
        std::uint64_t position = 0;
    };

private:
    MemoryFile file_;
    void* zip_ = nullptr; // minizip's unzFile
    std::string fileName_;
};

} // namespace tavrel
