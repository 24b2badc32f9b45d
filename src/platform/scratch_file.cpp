#include "scratch_file.h"

#include "run_error.h"

#include <array>

namespace tavrel {

ScratchFile::ScratchFile() : file_(OpenScratchFile())
{
    if (!file_) {
        throw FitError("Unable to create a temporary file");
    }
}

void ScratchFile::Append(std::string_view bytes)
{
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
        throw FitError(kStreamWriteError);
    }
}

void ScratchFile::ReadBack(const std::function<void(std::string_view)>& take)
{
    if (std::fflush(file_.get()) != 0 || std::fseek(file_.get(), 0, SEEK_SET) != 0) {
        throw FitError(kStreamWriteError);
    }
    std::array<char, 65536> piece{};
    while (const std::size_t count = std::fread(piece.data(), 1, piece.size(), file_.get())) {
        take(std::string_view(piece.data(), count));
    }
    if (std::ferror(file_.get()) != 0) {
        throw FitError(kStreamWriteError);
    }
    // Appending goes on at the end.
    std::fseek(file_.get(), 0, SEEK_END);
}

} // namespace tavrel
