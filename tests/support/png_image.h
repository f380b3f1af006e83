#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace bw::test {

// A PNG read back as RGBA, top row first.
struct PngImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    static std::optional<PngImage> read(const std::filesystem::path& path);
    const uint8_t* pixel(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
    // Distinct colours with each channel cut to its top four bits: a blank frame has a handful.
    size_t coarseColourCount() const;
};

}  // namespace bw::test
