/*
 * Decodes PNG files for tests into RGBA bytes and counts their coarse colours, with a static,
 * PNG-only copy of stb_image built into this file.
 */
#include "tests/support/png_image.h"

#include <set>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace bw::test {

std::optional<PngImage> PngImage::read(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the size below uses 4 and not
    // channels.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    // Copies the pixels, as stb_image's buffer is freed next; size_t keeps the product from
    // overflowing int.
    PngImage image{w, h, std::vector<uint8_t>(data, data + size_t(w) * h * 4)};
    stbi_image_free(data);
    return image;
}

size_t PngImage::coarseColourCount() const {
    std::set<int> colours;
    // Packs red, green and blue into one number and leaves alpha out: 255, 128, 16 becomes 0xF81.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        colours.insert((rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4));
    return colours.size();
}

}  // namespace bw::test
