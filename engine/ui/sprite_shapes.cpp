/*
 * Draws the sprites in code on first request and keeps them for later ones. The shapes are
 * described by functions that give the distance to their edge, and one shared routine samples
 * these at each texel and writes the result to alpha. The gradient varies its colour instead and
 * stays opaque. Both kinds start from the same opaque white texture and call changed() once their
 * pixels are written.
 */
#include "engine/ui/sprite_shapes.h"

#include <array>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>

namespace bw {

namespace {

constexpr int kShapeSize = 128;

// Signed distance in texels from a point to the shape's edge (negative inside).
using DistanceField = std::function<float(glm::vec2)>;

TexturePtr makeTexture(int width, int height) {
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->pixels.assign(size_t(width) * size_t(height) * 4, 255);
    texture->repeat = false;
    texture->smooth = true;
    return texture;
}

TexturePtr coverageTexture(const DistanceField& distance) {
    TexturePtr texture = makeTexture(kShapeSize, kShapeSize);
    for (int y = 0; y < kShapeSize; ++y)
        for (int x = 0; x < kShapeSize; ++x) {
            // Samples at the texel's centre, hence the half.
            const float d = distance({x + 0.5f, y + 0.5f});
            // Turns distance into a soft edge one texel wide: -0.5 or less is fully covered, 0 is
            // half covered and stored as 128, and 0.5 or more is clear.
            const float coverage = glm::clamp(0.5f - d, 0.0f, 1.0f);
            texture->pixels[(size_t(y) * kShapeSize + x) * 4 + 3] =
                uint8_t(std::lround(coverage * 255));
        }
    texture->changed();
    return texture;
}

float roundedRectDistance(glm::vec2 p) {
    const float half = kShapeSize * 0.5f;
    const float radius = kShapeSize * kRoundedRectBorderUv;
    // Folds the point into one quarter and measures from the centre of its corner arc. With half
    // 64 and radius 32, the point (128, 64) gives q = (32, -32) and a distance of 0, right on the
    // edge.
    const glm::vec2 q = glm::abs(p - glm::vec2(half)) - glm::vec2(half - radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float circleDistance(glm::vec2 p) {
    // The radius is one texel short of the texture's half, so the soft edge ends before the
    // border.
    return glm::length(p - glm::vec2(kShapeSize * 0.5f)) - (kShapeSize * 0.5f - 1);
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // Clamping t keeps the nearest point between the ends. The ends must differ, or this divides
    // by zero.
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Five points up; the outline alternates outer and inner corners.
float starDistance(glm::vec2 p) {
    constexpr int kCorners = 10;
    const glm::vec2 centre(kShapeSize * 0.5f, kShapeSize * 0.47f);
    const float outer = kShapeSize * 0.49f;
    const float inner = outer * 0.45f;
    std::array<glm::vec2, kCorners> corners;
    for (int i = 0; i < kCorners; ++i) {
        // Starts at the upper tip and steps 36 degrees, so even corners are tips and odd ones
        // notches. The first tip lies at y = 60.16 + 62.72 = 122.88, inside the 128 texels.
        const float angle = glm::radians(90.0f + 36.0f * float(i));
        corners[i] = centre + glm::vec2(std::cos(angle), std::sin(angle)) * (i % 2 ? inner : outer);
    }
    float nearest = 1e9f;
    bool inside = false;
    for (int i = 0, j = kCorners - 1; i < kCorners; j = i++) {
        nearest = std::min(nearest, segmentDistance(p, corners[j], corners[i]));
        const glm::vec2 a = corners[i], b = corners[j];
        // Counts the edges crossed by a ray going right from the point; an odd number means
        // inside. The first test skips level edges, so b.y - a.y is not zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

TexturePtr gradientTexture() {
    constexpr int kHeight = 64;
    TexturePtr texture = makeTexture(4, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        // Runs from 128 in row 0, the bottom, to 255 in row 63; dividing by kHeight - 1 makes the
        // last row reach full white.
        const auto level = uint8_t(std::lround(glm::mix(128.0f, 255.0f, float(y) / (kHeight - 1))));
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 3; ++c) texture->pixels[(size_t(y) * 4 + x) * 4 + c] = level;
    }
    texture->changed();
    return texture;
}

TexturePtr makeSprite(SpriteShape shape) {
    switch (shape) {
        case SpriteShape::RoundedRect:
            return coverageTexture(roundedRectDistance);
        case SpriteShape::Circle:
            return coverageTexture(circleDistance);
        case SpriteShape::Star:
            return coverageTexture(starDistance);
        case SpriteShape::Gradient:
            return gradientTexture();
        case SpriteShape::None:
            break;
    }
    return nullptr;
}

}  // namespace

TexturePtr spriteTexture(SpriteShape shape) {
    // Indexed by the enum's value, so it needs a slot for each SpriteShape; a new shape means a
    // larger array. The slot for None stays null.
    static std::array<TexturePtr, 5> made;
    TexturePtr& slot = made[size_t(shape)];
    if (!slot) slot = makeSprite(shape);
    return slot;
}

}  // namespace bw
