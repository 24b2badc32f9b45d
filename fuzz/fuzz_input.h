// Takes a fuzz input apart into typed values from the front and leaves the rest as the
// bytes of a file. Values past the end of the input read as zero bytes, so every input,
// the empty one included, decodes to something.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tavrel::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size)
    {
    }

    template <typename T> T Take()
    {
        T value{};
        const std::size_t count = bytes_.size() < sizeof(T) ? bytes_.size() : sizeof(T);
        std::memcpy(&value, bytes_.data(), count);
        bytes_.remove_prefix(count);
        return value;
    }

    // Everything not yet taken.
    [[nodiscard]] std::string_view Rest() const { return bytes_; }

private:
    std::string_view bytes_;
};

} // namespace tavrel::fuzz
