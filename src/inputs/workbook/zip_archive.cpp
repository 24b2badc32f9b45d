/*
 * Lets minizip read an archive out of a byte view and inflates one part at a time into a caller's
 * function. The callbacks share one MemoryFile, whose position each read and seek moves, and
 * minizip keeps its address for as long as the archive is open. The bytes are viewed, not copied,
 * so they must outlive the ZipArchive. Has selects the entry that Read then opens, so `take` must
 * not call either on the same archive.
 */
#include "zip_archive.h"

#include "workbook_faults.h"
#include "workbook_limits.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <utility>

namespace tavrel {
namespace {

// minizip's file functions over a MemoryFile; the "file name" minizip passes is unused, the
// opaque pointer is the MemoryFile itself. None of them may throw: they run inside C code.
voidpf ZCALLBACK OpenMemory(voidpf opaque, const void* /*name*/, int /*mode*/)
{
    // What is returned here comes back as `stream` in the other callbacks; null would tell minizip
    // that the open failed.
    return opaque;
}

uLong ZCALLBACK ReadMemory(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size)
{
    auto* file = static_cast<ZipArchive::MemoryFile*>(stream);
    // The inner min keeps the subtraction from wrapping. With 100 bytes, position 90 and size 64,
    // 10 are left and 10 are copied.
    const std::uint64_t left =
        file->bytes.size() - std::min<std::uint64_t>(file->position, file->bytes.size());
    const auto count = static_cast<uLong>(std::min<std::uint64_t>(size, left));
    std::copy_n(file->bytes.data() + file->position, count, static_cast<char*>(buffer));
    file->position += count;
    return count;
}

uLong ZCALLBACK WriteNothing(voidpf /*opaque*/, voidpf /*stream*/, const void* /*buffer*/,
                             uLong /*size*/)
{
    return 0;
}

ZPOS64_T ZCALLBACK TellMemory(voidpf /*opaque*/, voidpf stream)
{
    return static_cast<ZipArchive::MemoryFile*>(stream)->position;
}

long ZCALLBACK SeekMemory(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* file = static_cast<ZipArchive::MemoryFile*>(stream);
    std::uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
        base = file->position;
    } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
        base = file->bytes.size();
    }
    // Compared this way round because base + offset could wrap. Of 100 bytes, base 60 and offset
    // 50 fail since 60 > 50; landing exactly on the end is allowed.
    if (offset > file->bytes.size() || base > file->bytes.size() - offset) {
        return -1;
    }
    file->position = base + offset;
    return 0;
}

int ZCALLBACK CloseMemory(voidpf /*opaque*/, voidpf /*stream*/)
{
    return 0;
}

int ZCALLBACK NoError(voidpf /*opaque*/, voidpf /*stream*/)
{
    return 0;
}

// Minizip reports its own allocations failing as an internal error, zlib's as Z_MEM_ERROR:
// the archive is not damaged, the memory ran short.
void ThrowIfOutOfMemory(int status)
{
    if (status == UNZ_INTERNALERROR || status == Z_MEM_ERROR) {
        throw std::bad_alloc();
    }
}

} // namespace

ZipArchive::ZipArchive(std::string_view bytes, std::string fileName)
    : file_{bytes, 0}, fileName_(std::move(fileName))
{
    // The table may be local because minizip copies it; only file_ has to stay where it is.
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenMemory;
    functions.zread_file = ReadMemory;
    functions.zwrite_file = WriteNothing;
    functions.ztell64_file = TellMemory;
    functions.zseek64_file = SeekMemory;
    functions.zclose_file = CloseMemory;
    functions.zerror_file = NoError;
    functions.opaque = &file_;
    zip_ = unzOpen2_64("", &functions);
    if (zip_ == nullptr) {
        throw CorruptWorkbook(fileName_, "it is not a ZIP archive");
    }
}

ZipArchive::~ZipArchive()
{
    // Closing goes through the callbacks, and file_ still exists while this body runs.
    unzClose(zip_);
}

bool ZipArchive::Has(const std::string& partName)
{
    constexpr int kCaseInsensitive = 2;
    // A match also becomes minizip's current entry, which Read depends on.
    return unzLocateFile(zip_, partName.c_str(), kCaseInsensitive) == UNZ_OK;
}

void ZipArchive::Read(const std::string& partName,
                      const std::function<void(std::string_view)>& take)
{
    if (!Has(partName)) {
        throw CorruptWorkbook(fileName_, "it has no " + partName);
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        throw CorruptWorkbook(fileName_, partName + " is damaged");
    }
    // Refuses early on the stated size; the running total below catches a header that understates
    // it.
    if (info.uncompressed_size > kMaxWorkbookPartBytes) {
        throw PartTooLarge(fileName_, partName);
    }
    if (const int opened = unzOpenCurrentFile(zip_); opened != UNZ_OK) {
        ThrowIfOutOfMemory(opened);
        throw CorruptWorkbook(fileName_, partName + " cannot be inflated");
    }
    // Reused for each piece, so the view `take` gets is good only during that call.
    std::array<char, 64 * 1024> buffer{};
    std::uint64_t total = 0;
    for (;;) {
        const int count = unzReadCurrentFile(zip_, buffer.data(), buffer.size());
        if (count < 0) {
            unzCloseCurrentFile(zip_);
            ThrowIfOutOfMemory(count);
            throw CorruptWorkbook(fileName_, partName + " cannot be inflated");
        }
        if (count == 0) {
            break;
        }
        // Counted before the piece is handed on, so `take` never receives more than the limit.
        total += static_cast<std::uint64_t>(count);
        if (total > kMaxWorkbookPartBytes) {
            unzCloseCurrentFile(zip_);
            throw PartTooLarge(fileName_, partName);
        }
        try {
            take(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        } catch (...) {
            // minizip's open entry has no destructor to release it during unwinding, so it is
            // closed here before the exception goes on.
            unzCloseCurrentFile(zip_);
            throw;
        }
    }
    // Reports a checksum that does not match what was inflated.
    if (unzCloseCurrentFile(zip_) != UNZ_OK) {
        // By now `take` has had every piece, so what it built counts only once Read returns.
        throw CorruptWorkbook(fileName_, partName + " is damaged (its checksum does not match)");
    }
}

} // namespace tavrel
