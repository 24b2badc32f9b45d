// A PNG read into RGBA pixels, for tests that look at what a renderer drew.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace tavrel::testing {

struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels; // RGBA, row by row

    // The colour at (x, y), which must lie in the picture.
    [[nodiscard]] bool Is(std::uint32_t x, std::uint32_t y,
                          const std::function<bool(int, int, int)>& test) const
    {
        const std::uint8_t* p = &pixels[4 * (static_cast<std::size_t>(y) * width + x)];
        return test(p[0], p[1], p[2]);
    }
};

// Nothing when the file is not a PNG.
[[nodiscard]] std::optional<Picture> ReadPng(const std::filesystem::path& png);

// True when some pixel within `reach` of (x, y), in the picture, passes `test`.
[[nodiscard]] bool Near(const Picture& picture, double x, double y, int reach,
                        const std::function<bool(int, int, int)>& test);

// The colours the plots are drawn in, as a renderer's smoothing leaves them.
[[nodiscard]] inline bool Black(int r, int g, int b)
{
    return r < 80 && g < 80 && b < 80;
}
[[nodiscard]] inline bool Red(int r, int g, int b)
{
    return r > 200 && g < 80 && b < 80;
}
[[nodiscard]] inline bool White(int r, int g, int b)
{
    return r > 240 && g > 240 && b > 240;
}

} // namespace tavrel::testing
