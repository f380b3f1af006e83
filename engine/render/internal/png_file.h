#pragma once

#include <filesystem>

#include "engine/render/texture.h"

namespace bw {

// Writes RGBA pixels (rows bottom to top, as textures and frame read-backs hold them) as a PNG.
[[nodiscard]] bool writePng(const std::filesystem::path& path, const Texture& image);

}  // namespace bw
