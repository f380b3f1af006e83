/*
 * Paints textures from descriptions and shares the results. makeTexture looks a description up in
 * a cache keyed by its JSON text; when a texture has to be made, paint fixes its size, wraps it in
 * a Canvas and runs the one painter for its kind. Painters work in float colours, and Canvas
 * converts them to 8-bit RGBA. Randomness comes from the description's seed alone, so equal
 * descriptions give equal pixels, which the sharing relies on.
 */
#include "engine/render/procedural_texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/internal/shared_cache.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/type_builder.h"
#include "engine/time/random.h"

BW_ENUM_NAMES(bw::TextureKind, {bw::TextureKind::None, "none"},
              {bw::TextureKind::Gradient, "gradient"}, {bw::TextureKind::Checker, "checker"},
              {bw::TextureKind::Noise, "noise"}, {bw::TextureKind::Crack, "crack"},
              {bw::TextureKind::Radial, "radial"});

namespace bw {

namespace {

class Canvas {
public:
    // All pixels start as transparent black, and the texture's size must be set before this.
    explicit Canvas(Texture& t) : t_(t) { t_.pixels.assign(size_t(t.width) * t.height * 4, 0); }
    int width() const { return t_.width; }
    int height() const { return t_.height; }

    void set(int x, int y, const glm::vec4& c) {
        uint8_t* p = &t_.pixels[(size_t(y) * t_.width + x) * 4];
        for (int i = 0; i < 4; ++i) p[i] = uint8_t(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255));
    }
    // Raises the alpha at (x, y) to at least `coverage` of `c`'s, wrapping at the edges.
    void stamp(int x, int y, const glm::vec4& c, float coverage) {
        // Adding the width handles negatives, since % keeps the sign: in width 64, -1 stays -1,
        // then becomes 63.
        x = ((x % t_.width) + t_.width) % t_.width;
        y = ((y % t_.height) + t_.height) % t_.height;
        uint8_t* p = &t_.pixels[(size_t(y) * t_.width + x) * 4];
        const auto alpha = uint8_t(std::lround(std::clamp(c.a * coverage, 0.0f, 1.0f) * 255));
        // Keeping the stronger alpha instead of adding the two leaves soft edges soft where stamps
        // overlap.
        if (alpha <= p[3]) return;
        for (int i = 0; i < 3; ++i) p[i] = uint8_t(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255));
        p[3] = alpha;
    }

private:
    Texture& t_;
};

void paintGradient(Canvas& c, const TextureDesc& d) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Sampling is at pixel centres: a width of 4 gives 0.125, 0.375, 0.625 and 0.875,
            // never the pure end colours.
            const float t =
                d.vertical ? (y + 0.5f) / float(c.height()) : (x + 0.5f) / float(c.width());
            c.set(x, y, glm::mix(d.colourA, d.colourB, t));
        }
}

void paintChecker(Canvas& c, const TextureDesc& d) {
    const int cells = std::max(d.cells, 1);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Integer division copes with uneven sizes: 10 pixels in 3 cells come out 4, 3 and 3
            // wide.
            const int cx = x * cells / c.width(), cy = y * cells / c.height();
            c.set(x, y, (cx + cy) % 2 == 0 ? d.colourA : d.colourB);
        }
}

// A lattice value in [0, 1] that repeats every `period` cells, so the noise tiles.
float latticeValue(int x, int y, int period, uint32_t seed) {
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // A float holds 24-bit integers exactly, so the result can reach 0 and 1 but never passes
    // them.
    return float(h & 0xffffff) / float(0xffffff);
}

float valueNoise(float u, float v, int period, uint32_t seed) {
    const float fx = u * float(period), fy = v * float(period);
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = fx - float(x0), ty = fy - float(y0);
    // The smoothed weights have zero slope at the lattice points, which hides creases between
    // cells; 0.25 becomes about 0.156.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = latticeValue(x0, y0, period, seed), b = latticeValue(x0 + 1, y0, period, seed);
    const float e = latticeValue(x0, y0 + 1, period, seed);
    const float f = latticeValue(x0 + 1, y0 + 1, period, seed);
    return glm::mix(glm::mix(a, b, sx), glm::mix(e, f, sx), sy);
}

void paintNoise(Canvas& c, const TextureDesc& d) {
    // The period must be a whole number for opposite edges to match.
    const int base = std::max(int(std::lround(d.frequency)), 1);
    const int octaves = std::clamp(d.octaves, 1, 8);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float u = (x + 0.5f) / float(c.width()), v = (y + 0.5f) / float(c.height());
            float sum = 0, weight = 0, amplitude = 1;
            // Each octave doubles the detail and halves the weight: from frequency 4, three
            // octaves use periods 4, 8 and 16 with weights 1, 0.5 and 0.25, and dividing by 1.75
            // returns the sum to [0, 1].
            for (int o = 0; o < octaves; ++o) {
                sum += amplitude * valueNoise(u, v, base << o, uint32_t(d.seed + o * 7919));
                weight += amplitude;
                amplitude *= 0.5f;
            }
            c.set(x, y, glm::mix(d.colourA, d.colourB, sum / weight));
        }
}

void stampDisc(Canvas& c, glm::vec2 at, float radius, const glm::vec4& colour) {
    const int r = int(std::ceil(radius)) + 1;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int px = int(std::floor(at.x)) + dx, py = int(std::floor(at.y)) + dy;
            const float dist = glm::length(glm::vec2(px + 0.5f, py + 0.5f) - at);
            // The edge fades over one pixel: with radius 1, a pixel centre at distance 1 gets half
            // coverage and one at 1.5 none.
            const float coverage = std::clamp(radius - dist + 0.5f, 0.0f, 1.0f);
            if (coverage > 0) c.stamp(px, py, colour, coverage);
        }
}

// Jagged random walks that fork now and then, like cracks spreading from a few impact points.
void paintCracks(Canvas& c, const TextureDesc& d) {
    Random random(uint32_t(d.seed));
    struct Walk {
        glm::vec2 at;
        float angle;
        float length;
    };
    std::vector<Walk> walks;
    const float size = float(std::min(c.width(), c.height()));
    // Braced lists evaluate left to right, so the random draws for a walk happen in a fixed order.
    for (int i = 0; i < std::max(d.cracks, 0); ++i)
        walks.push_back(
            {{random.range(0.0f, float(c.width())), random.range(0.0f, float(c.height()))},
             random.range(0.0f, 6.2831853f),
             size * random.range(0.3f, 0.6f)});
    const float radius = std::max(d.lineWidth, 0.5f) * 0.5f;
    while (!walks.empty()) {
        // Copied because the pop and later pushes would invalidate a reference.
        Walk w = walks.back();
        walks.pop_back();
        for (float travelled = 0; travelled < w.length; travelled += 1.0f) {
            // The line thins towards 40% of its starting width at the end of the walk.
            stampDisc(c, w.at, radius * (1 - 0.6f * travelled / w.length), d.colourA);
            w.angle += random.range(-0.25f, 0.25f);
            w.at += glm::vec2(std::cos(w.angle), std::sin(w.angle));
            // A fork gets 0.6 of the remaining length, so branches shrink: one leaving a walk of
            // 100 at 50 runs for 30. The limit of 64 bounds the walks waiting their turn.
            if (walks.size() < 64 && random.value() < 0.012f)
                walks.push_back(
                    {w.at, w.angle + random.range(-1.2f, 1.2f), (w.length - travelled) * 0.6f});
        }
    }
}

void paintRadial(Canvas& c, const TextureDesc& d) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const glm::vec2 p{(x + 0.5f) / float(c.width()) * 2 - 1,
                              (y + 0.5f) / float(c.height()) * 2 - 1};
            // Corners lie beyond distance 1 and are held at colourB.
            const float t = std::min(glm::length(p), 1.0f);
            c.set(x, y, glm::mix(d.colourA, d.colourB, t * t * (3 - 2 * t)));
        }
}

TexturePtr paint(const TextureDesc& d) {
    auto texture = std::make_shared<Texture>();
    texture->width = std::clamp(d.width, 1, 2048);
    texture->height = std::clamp(d.height, 1, 2048);
    texture->smooth = d.smooth;
    texture->repeat = d.repeat;
    Canvas canvas(*texture);
    switch (d.kind) {
        case TextureKind::Gradient:
            paintGradient(canvas, d);
            break;
        case TextureKind::Checker:
            paintChecker(canvas, d);
            break;
        case TextureKind::Noise:
            paintNoise(canvas, d);
            break;
        case TextureKind::Crack:
            paintCracks(canvas, d);
            break;
        case TextureKind::Radial:
            paintRadial(canvas, d);
            break;
        case TextureKind::None:
            break;
    }
    texture->changed();
    return texture;
}

}  // namespace

TexturePtr makeTexture(const TextureDesc& desc) {
    if (desc.kind == TextureKind::None) return nullptr;
    static SharedCache<Texture> cache;
    return cache.get(FieldCodec<TextureDesc>::write(desc).dump(), [&] { return paint(desc); });
}

// These fields form the cache key. One that affects painting but is missing here would let
// different textures share an entry.
BW_REFLECT(TextureDesc) {
    BW_FIELD(kind);
    BW_FIELD(width);
    BW_FIELD(height);
    BW_FIELD(colourA);
    BW_FIELD(colourB);
    BW_FIELD(vertical);
    BW_FIELD(cells);
    BW_FIELD(frequency);
    BW_FIELD(octaves);
    BW_FIELD(cracks);
    BW_FIELD(lineWidth);
    BW_FIELD(seed);
    BW_FIELD(smooth);
    BW_FIELD(repeat);
}

}  // namespace bw
