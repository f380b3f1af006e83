/*
 * Reads a TrueType file, packs its glyphs into a coverage bitmap and turns that into a white
 * texture plus a table of glyph rectangles, advances and line metrics. Loading does all of this in
 * one pass and hands back either a complete font or null, so later lookups only read. The font
 * bytes stay with the finished font because kerning is still asked of stb_truetype after the bake.
 */
#include "engine/ui/font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <string>
#include <vector>

#include "engine/platform/base/file_io.h"
#include "engine/platform/base/log.h"

namespace bw {

namespace {

constexpr const char* kStandardFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Big enough that the game's large numbers stay sharp when drawn at their size.
constexpr float kStandardBakedSize = 72;
constexpr int kPadding = 2;

struct GlyphRange {
    int first, count;
};
// Each pair is a first code point and a count, so these cover 32..126 and 160..255. The ranges
// must keep '?' (63), which load() fetches with at() as the fallback glyph.
constexpr GlyphRange kRanges[] = {{32, 95}, {160, 96}};

}  // namespace

// stbtt_fontinfo points into the font data instead of copying it, so bytes must live as long as
// info and stay unchanged after stbtt_InitFont.
struct Font::Source {
    std::string bytes;
    stbtt_fontinfo info{};
    float scale = 1;
};

Font::~Font() = default;

// A failed load is replaced by an empty Font, so callers get a usable reference either way; its
// glyphs have zero size and advance. The static is built once, so a failure is not retried.
const Font& Font::standard() {
    static const std::unique_ptr<Font> font = [] {
        auto f = load(kStandardFontFile, kStandardBakedSize);
        return f ? std::move(f) : std::unique_ptr<Font>(new Font());
    }();
    return *font;
}

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, float bakedSize) {
    auto source = std::make_unique<Source>();
    std::string failure;
    if (readWholeFile(file, source->bytes, failure) != FileRead::Done) {
        Log::error("Cannot read the font " + file.string() +
                   (failure.empty() ? "" : ": " + failure));
        return nullptr;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(source->bytes.data());
    if (!stbtt_InitFont(&source->info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        Log::error("Not a TrueType font: " + file.string());
        return nullptr;
    }

    std::unique_ptr<Font> font(new Font());
    font->bakedSize_ = bakedSize;
    source->scale = stbtt_ScaleForPixelHeight(&source->info, bakedSize);
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&source->info, &ascent, &descent, &lineGap);
    font->ascent_ = float(ascent) * source->scale;
    font->descent_ = float(descent) * source->scale;
    font->lineGap_ = float(lineGap) * source->scale;

    // Tries square atlases of 512, 1024, 2048 and 4096 and keeps the first that holds both ranges;
    // each try starts with fresh buffers.
    for (int side = 512; side <= 4096; side *= 2) {
        std::vector<unsigned char> coverage(size_t(side) * size_t(side));
        std::vector<std::vector<stbtt_packedchar>> packed;
        std::vector<stbtt_pack_range> ranges;
        for (const GlyphRange& r : kRanges) packed.emplace_back(size_t(r.count));
        for (size_t i = 0; i < std::size(kRanges); ++i)
            ranges.push_back(
                {bakedSize, kRanges[i].first, nullptr, kRanges[i].count, packed[i].data(), 0, 0});
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, coverage.data(), side, side, 0, kPadding, nullptr)) break;
        const bool fits =
            stbtt_PackFontRanges(&pack, data, 0, ranges.data(), int(ranges.size())) != 0;
        stbtt_PackEnd(&pack);
        if (!fits) continue;

        // Texture rows run bottom to top; the packer's run top to bottom.
        auto atlas = std::make_shared<Texture>();
        atlas->width = atlas->height = side;
        atlas->repeat = false;
        atlas->pixels.assign(size_t(side) * size_t(side) * 4, 255);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                atlas->pixels[(size_t(side - 1 - y) * side + x) * 4 + 3] =
                    coverage[size_t(y) * side + x];
        atlas->changed();

        const float inv = 1.0f / float(side);
        for (size_t i = 0; i < std::size(kRanges); ++i)
            for (int k = 0; k < kRanges[i].count; ++k) {
                const stbtt_packedchar& c = packed[i][size_t(k)];
                Glyph g;
                g.advance = c.xadvance;
                // The packer measures y downwards from the baseline, so both ends are negated and
                // swapped to keep min below max: yoff -50 and yoff2 2 give y from -2 to 50.
                g.quad = {{c.xoff, -c.yoff2}, {c.xoff2, -c.yoff}};
                // v is flipped to match the reversed rows: in a 512 atlas, packer rows 0 to 64
                // become v 0.875 to 1.
                g.uv = {{c.x0 * inv, 1 - c.y1 * inv}, {c.x1 * inv, 1 - c.y0 * inv}};
                font->glyphs_[char32_t(kRanges[i].first + k)] = g;
            }
        font->missing_ = font->glyphs_.at(U'?');
        font->atlas_ = std::move(atlas);
        font->source_ = std::move(source);
        return font;
    }
    Log::error("The font " + file.string() + " does not fit an atlas at size " +
               std::to_string(bakedSize));
    return nullptr;
}

const Font::Glyph& Font::glyph(char32_t c) const {
    auto it = glyphs_.find(c);
    return it != glyphs_.end() ? it->second : missing_;
}

// stb_truetype answers in unscaled font units; the stored scale brings the result to the baked
// size, like the advances.
float Font::kerning(char32_t left, char32_t right) const {
    if (!source_) return 0;
    return float(stbtt_GetCodepointKernAdvance(&source_->info, int(left), int(right))) *
           source_->scale;
}

}  // namespace bw
