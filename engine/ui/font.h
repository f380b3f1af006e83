#pragma once

#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"

namespace bw {

// A TrueType font baked once into an atlas (white, coverage in alpha) for ASCII and Latin-1.
// Sizes are pixel heights from the lowest descender to the highest ascender; metrics here are at
// the baked size and scale linearly.
class Font {
public:
    struct Glyph {
        float advance = 0;
        UiRectF quad;  // relative to the pen on the baseline, y up
        UiRectF uv;
    };

    // The game's font (DejaVu Sans Bold), loaded on first use. Invalid, with an error logged, when
    // the file is missing.
    static const Font& standard();
    static std::unique_ptr<Font> load(const std::filesystem::path& file, float bakedSize);

    bool valid() const { return atlas_ != nullptr; }
    float bakedSize() const { return bakedSize_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float lineGap() const { return lineGap_; }
    const TexturePtr& atlas() const { return atlas_; }

    // Unknown characters show as '?'.
    const Glyph& glyph(char32_t c) const;
    float kerning(char32_t left, char32_t right) const;

    ~Font();

private:
    Font() = default;
    struct Source;
    std::unique_ptr<Source> source_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph missing_;
    TexturePtr atlas_;
    float bakedSize_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace bw
