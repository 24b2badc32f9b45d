// SHA-256 (FIPS 180-4) of bytes given in pieces, from the system's own provider where it has
// one (Windows' CNG), else from nettle: no code of our own between a file and its digest.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace tavrel {

class Sha256 {
public:
    Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    ~Sha256();

    void Update(std::string_view bytes);

    // The digest of every byte given; Update may not follow.
    [[nodiscard]] std::array<std::uint8_t, 32> Digest();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace tavrel
