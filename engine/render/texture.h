#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace bw {

// RGBA8 pixels on the CPU; the renderer keeps the GPU copy in step through `version`.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, rows bottom to top
    bool smooth = true;           // linear filtering
    bool repeat = true;           // wrap mode
    uint64_t version = 0;
    void changed() { ++version; }
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace bw
