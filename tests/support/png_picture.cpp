#include "png_picture.h"

#include <png.h>

namespace tavrel::testing {

std::optional<Picture> ReadPng(const std::filesystem::path& png)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, png.string().c_str()) == 0) {
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Picture picture{.width = image.width, .height = image.height, .pixels = {}};
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
        return std::nullopt;
    }
    return picture;
}

bool Near(const Picture& picture, double x, double y, int reach,
          const std::function<bool(int, int, int)>& test)
{
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const long px = static_cast<long>(x) + dx;
            const long py = static_cast<long>(y) + dy;
            if (px >= 0 && py >= 0 && px < picture.width && py < picture.height &&
                picture.Is(static_cast<std::uint32_t>(px), static_cast<std::uint32_t>(py), test)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace tavrel::testing
