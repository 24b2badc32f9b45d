// Bytes too many to keep in memory that a run reads back once, in the order written: the
// pieces of a long report gathered while a batch runs. The bytes live in an unnamed
// temporary file that the system removes when it is closed or the process ends, however it
// ends: a stopped run leaves nothing behind.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>

namespace tavrel {

class ScratchFile {
public:
    // "Unable to create a temporary file" when the system makes none.
    ScratchFile();

    // "Stream write error" when the bytes could not be written.
    void Append(std::string_view bytes);

    // Hands every byte appended so far to `take`, in pieces of at most 64 KiB, from the
    // first; "Stream write error" when they could not be read back whole.
    void ReadBack(const std::function<void(std::string_view)>& take);

private:
    struct Close {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Close> file_;
};

// The system's half: an open unnamed temporary file, read and written in binary, or null.
[[nodiscard]] std::FILE* OpenScratchFile();

} // namespace tavrel
