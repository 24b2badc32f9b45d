// Files held in memory and handed out by name, so that a benchmark of reading times the
// readers rather than the disk.
#pragma once

#include "file_reader.h"
#include "run_error.h"

#include <map>
#include <string>
#include <utility>

namespace tavrel::bench {

class MemoryFiles final : public FileReader {
public:
    explicit MemoryFiles(std::map<std::string, std::string> files) : files_(std::move(files)) {}

    void read(const std::string& fileName,
              const std::function<NeedOfBytes(std::string_view)>& take) override
    {
        const auto file = files_.find(fileName);
        if (file == files_.end()) {
            throw UnableToOpen(fileName);
        }
        take(file->second);
    }

private:
    std::map<std::string, std::string> files_;
};

} // namespace tavrel::bench
