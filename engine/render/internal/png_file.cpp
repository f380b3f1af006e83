/*
 * Checks an RGBA image, flips its rows and hands it to stb_image_write. That library's
 * implementation is compiled here as static functions, so its symbols stay private to this source.
 */
#include "engine/render/internal/png_file.h"

#include <algorithm>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace bw {

bool writePng(const std::filesystem::path& path, const Texture& image) {
    // The size must match exactly, since the copy below trusts it: 2 by 3 pixels need 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height) * 4)
        return false;
    const size_t row = size_t(image.width) * 4;
    std::vector<uint8_t> topDown(image.pixels.size());
    // PNG stores the top row first; with height 3, output row 0 comes from source row 2.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.pixels[size_t(image.height - 1 - y) * row], row,
                    &topDown[size_t(y) * row]);
    return stbi_write_png(path.c_str(), image.width, image.height, 4, topDown.data(), int(row)) !=
           0;
}

}  // namespace bw
