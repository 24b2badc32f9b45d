// A file's whole content as bytes, for comparing outputs byte for byte.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel::testing {

// The file's bytes; empty when it cannot be read.
[[nodiscard]] std::string ReadBytes(const std::filesystem::path& file);

// The file's bytes, or nothing when it cannot be opened: for callers that must tell an
// absent file from an empty one.
[[nodiscard]] std::optional<std::string> ReadBytesIfPresent(const std::filesystem::path& file);

// Writes `bytes` as the whole file `file`.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

// Every entry under the current directory with its bytes ("/" marks a directory): what a
// failed write must leave exactly as it found it.
[[nodiscard]] std::map<std::string, std::string> FolderSnapshot();

} // namespace tavrel::testing
