// What a staged file or stream is apart from the system: a file owns its temporary until it
// is put in place, a moved-from one owns nothing, and a stream gathers its rows. Writing,
// putting in place and discarding are the system's (file_access_posix.cpp,
// file_access_windows.cpp).
#include "file_access.h"

#include <utility>

namespace tavrel {

StagedFile::StagedFile(Place place, std::string fileName)
    : place_(std::move(place)), fileName_(std::move(fileName))
{
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : place_(std::exchange(other.place_, {})), fileName_(std::move(other.fileName_))
{
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept
{
    if (this != &other) {
        Discard();
        place_ = std::exchange(other.place_, {});
        fileName_ = std::move(other.fileName_);
    }
    return *this;
}

StagedFile::~StagedFile()
{
    Discard();
}

void StagedStream::Append(std::string_view bytes)
{
    // Rows are short: they are gathered into writes of a useful size.
    constexpr std::size_t kWriteSize = 65536;
    if (staged_.IsStream()) {
        staged_.AppendToStream(bytes); // written whole by Finish
        return;
    }
    pending_ += bytes;
    if (pending_.size() >= kWriteSize) {
        WritePending();
    }
}

} // namespace tavrel
