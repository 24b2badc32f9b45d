#include "file_list.h"

#include "utf8_path.h"

#include <fstream>
#include <sstream>

namespace tavrel::cli {

std::vector<std::string> NamesInList(std::string_view bytes)
{
    const bool nulSeparated = bytes.find('\0') != std::string_view::npos;
    const char separator = nulSeparated ? '\0' : '\n';
    std::vector<std::string> names;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find(separator);
        std::string_view name = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!nulSeparated && name.ends_with('\r')) {
            name.remove_suffix(1);
        }
        if (!name.empty()) {
            names.emplace_back(name);
        }
    }
    return names;
}

std::optional<std::string> ReadList(const std::string& name, std::istream& standardInput)
{
    std::ifstream file;
    if (name != "-") {
        file.open(PathFromUtf8(name), std::ios::binary);
        if (!file.is_open()) {
            return std::nullopt;
        }
    }
    std::istream& list = name == "-" ? standardInput : file;
    // An empty list inserts nothing, which marks `bytes` failed: that is no error here.
    std::ostringstream bytes;
    bytes << list.rdbuf();
    if (list.bad()) {
        return std::nullopt;
    }
    return std::move(bytes).str();
}

} // namespace tavrel::cli
