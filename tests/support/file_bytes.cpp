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

} // namespace tavrel::testing
