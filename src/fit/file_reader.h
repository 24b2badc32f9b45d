// Where a run's measured file comes from. The run only asks for a file's bytes by name; the
// front end decides how they are read: from the disk while no other program holds the file,
// or, in tests, from wherever the test keeps them.
#pragma once

#include "file_access.h"

#include <functional>
#include <string>
#include <string_view>

namespace tavrel {

class FileReader {
public:
    FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    virtual ~FileReader() = default;

    // Hands the bytes of the file `fileName` (UTF-8, used exactly as given) to `take` in
    // pieces until it needs no more or the file ends, or throws the FitError of the failure.
    virtual void read(const std::string& fileName,
                      const std::function<NeedOfBytes(std::string_view)>& take) = 0;
};

// Each file read from the disk while no other cooperating program holds it.
class LockedRead final : public FileReader {
public:
    void read(const std::string& fileName,
              const std::function<NeedOfBytes(std::string_view)>& take) override
    {
        ReadInPieces(fileName, take);
    }
};

} // namespace tavrel
