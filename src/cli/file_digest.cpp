#include "file_digest.h"

#include "shown_name.h"

#include <nettle/sha2.h>

#include <array>

namespace tavrel::cli {

namespace {

void Update(sha256_ctx& context, std::string_view bytes)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): nettle takes bytes as uint8_t
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

std::string HexDigest(sha256_ctx& context)
{
    std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
    sha256_digest(&context, digest.size(), digest.data());
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the digest's bytes as text
    return HexBytes(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

} // namespace

std::string Sha256Hex(std::string_view bytes)
{
    sha256_ctx context{};
    sha256_init(&context);
    Update(context, bytes);
    return HexDigest(context);
}

void HashingRead::read(const std::string& fileName,
                       const std::function<NeedOfBytes(std::string_view)>& take)
{
    sha256_ctx context{};
    sha256_init(&context);
    bool reading = true;
    // Every byte is asked for, zero runs too: a digest cannot skip a sparse file's holes.
    files_.read(fileName, [&](std::string_view piece) {
        Update(context, piece);
        reading = reading && take(piece) != NeedOfBytes::None;
        return NeedOfBytes::All;
    });
    digest_ = HexDigest(context);
}

} // namespace tavrel::cli
