// What a staged file is apart from the system: it owns its temporary until it is put in
// place, and a moved-from one owns nothing. Putting in place and discarding are the
// system's (file_access_posix.cpp, file_access_windows.cpp).
#include "file_access.h"

#include <utility>

namespace tavrel {

StagedFile::StagedFile(std::string temporaryName, std::string fileName)
    : temporaryName_(std::move(temporaryName)), fileName_(std::move(fileName))
{
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : temporaryName_(std::exchange(other.temporaryName_, {})), fileName_(std::move(other.fileName_))
{
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept
{
    if (this != &other) {
        Discard();
        temporaryName_ = std::exchange(other.temporaryName_, {});
        fileName_ = std::move(other.fileName_);
    }
    return *this;
}

StagedFile::~StagedFile()
{
    Discard();
}

} // namespace tavrel
