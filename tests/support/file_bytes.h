// A file's whole content as bytes, for comparing outputs byte for byte.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tavrel::testing {

// The file's bytes; empty when it cannot be read.
[[nodiscard]] std::string ReadBytes(const std::filesystem::path& file);

// The file's bytes, or nothing when it cannot be opened: for callers that must tell an
// absent file from an empty one.
[[nodiscard]] std::optional<std::string> ReadBytesIfPresent(const std::filesystem::path& file);

} // namespace tavrel::testing
