// The SHA-256 of each measured file as the fit read it, so that a report names exactly the
// bytes its numbers come from: anyone holding a file can check it is the one fitted.
#pragma once

#include "file_reader.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavrel::cli {

// The digest in lowercase hexadecimal, 64 digits (FIPS 180-4).
[[nodiscard]] std::string Sha256Hex(std::string_view bytes);

// Reads through `files` and hashes what it reads. Each read goes on to the end of the file
// for the digest after its reader needs no more, so the digest is of the whole file; a file
// read twice (a workbook looked at first) keeps the digest of its last whole read.
class HashingRead final : public FileReader {
public:
    explicit HashingRead(FileReader& files) : files_(files) {}

    void read(const std::string& fileName,
              const std::function<NeedOfBytes(std::string_view)>& take) override;

    // Nothing until a read reached the end of its file.
    [[nodiscard]] const std::optional<std::string>& Digest() const { return digest_; }

private:
    FileReader& files_;
    std::optional<std::string> digest_;
};

} // namespace tavrel::cli
