#include "file_bytes.h"

#include <fstream>
#include <iterator>

namespace tavrel::testing {

std::optional<std::string> ReadBytesIfPresent(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadBytes(const std::filesystem::path& file)
{
    return ReadBytesIfPresent(file).value_or(std::string());
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

std::map<std::string, std::string> FolderSnapshot()
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        entries[entry.path().string()] = entry.is_directory() ? "/" : ReadBytes(entry.path());
    }
    return entries;
}

} // namespace tavrel::testing
