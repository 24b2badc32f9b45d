#include "file_digest.h"

#include "sha256.h"
#include "shown_name.h"

namespace tavrel::cli {

namespace {

std::string HexDigest(Sha256& hash)
{
    const std::array<std::uint8_t, 32> digest = hash.Digest();
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the digest's bytes as text
    return HexBytes(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

} // namespace

std::string Sha256Hex(std::string_view bytes)
{
    Sha256 hash;
    hash.Update(bytes);
    return HexDigest(hash);
}

void HashingRead::read(const std::string& fileName,
                       const std::function<NeedOfBytes(std::string_view)>& take)
{
    Sha256 hash;
    bool reading = true;
    // Every byte is asked for, zero runs too: a digest cannot skip a sparse file's holes.
    files_.read(fileName, [&](std::string_view piece) {
        hash.Update(piece);
        reading = reading && take(piece) != NeedOfBytes::None;
        return NeedOfBytes::All;
    });
    digest_ = HexDigest(hash);
}

} // namespace tavrel::cli
