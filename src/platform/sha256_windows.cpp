#include "sha256.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <stdexcept>

namespace tavrel {

namespace {

void Check(NTSTATUS status)
{
    if (!BCRYPT_SUCCESS(status)) {
        throw std::runtime_error("the system's SHA-256 failed");
    }
}

} // namespace

struct Sha256::State {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State()
    {
        if (hash != nullptr) {
            BCryptDestroyHash(hash);
        }
        if (algorithm != nullptr) {
            BCryptCloseAlgorithmProvider(algorithm, 0);
        }
    }
};

Sha256::Sha256() : state_(std::make_unique<State>())
{
    Check(BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0));
    // The hash object's memory is the system's to keep (no buffer given).
    Check(BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0));
}

Sha256::~Sha256() = default;

void Sha256::Update(std::string_view bytes)
{
    // BCryptHashData takes at most 4 GiB - 1 at a time.
    while (!bytes.empty()) {
        const auto piece = static_cast<ULONG>(std::min<std::size_t>(bytes.size(), 1U << 30));
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast,cppcoreguidelines-pro-type-reinterpret-cast)
        Check(BCryptHashData(state_->hash,
                             reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())), piece, 0));
        bytes.remove_prefix(piece);
    }
}

std::array<std::uint8_t, 32> Sha256::Digest()
{
    std::array<std::uint8_t, 32> digest{};
    Check(BCryptFinishHash(state_->hash, digest.data(), static_cast<ULONG>(digest.size()), 0));
    return digest;
}

} // namespace tavrel
