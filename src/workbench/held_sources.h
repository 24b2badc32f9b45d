// The measured files of a series as the workbench holds them: the run asks for a file by its
// name and gets the bytes that were opened or pasted under it, never the disk's.
#pragma once

#include "file_reader.h"
#include "series.h"

#include <map>
#include <string>

namespace tavrel::workbench {

class HeldSources final : public FileReader {
public:
    explicit HeldSources(const Series& series);

    void read(const std::string& fileName,
              const std::function<NeedOfBytes(std::string_view)>& take) override;

private:
    std::map<std::string, std::string, std::less<>> bytes_;
};

} // namespace tavrel::workbench
