#include "engine/ui/shine.h"

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"

namespace bw {

namespace {

// Perceived brightness of a linear colour's channels.
constexpr glm::vec3 kLuminance{0.2126f, 0.7152f, 0.0722f};

}  // namespace

void Shine::play() {
    startTime_ = engine().time().unscaledTime();
}

void Shine::onEnable() {
    play();
}

float Shine::progress(double time) const {
    // Also keeps the divisions below away from zero, as the cycle is at least as long as the
    // duration.
    if (duration <= 0) return -1;
    double t = time - startTime_;
    if (t < 0) return -1;
    // With duration 0.6 and interval 2 a cycle lasts 2.6, so 3.0 after the start is 0.4 into the
    // second sweep, or about 0.67.
    const double cycle = double(duration) + std::max(0.0, double(interval));
    if (loop)
        t = std::fmod(t, cycle);
    else if (t > duration)
        return -1;
    return t <= duration ? float(t / duration) : -1.0f;
}

void Shine::modify(UiMesh& mesh, const UiBuildContext& context) const {
    const float p = progress(context.time);
    if (p < 0 || mesh.indices.empty()) return;
    // Across the band: the normal of an upright line leaning by `angle`.
    const float radians = glm::radians(angle);
    const glm::vec2 across{std::cos(radians), -std::sin(radians)};
    const UiRectF& r = context.rect;
    float low = 1e30f, high = -1e30f;
    for (glm::vec2 corner :
         {r.min, r.max, glm::vec2(r.min.x, r.max.y), glm::vec2(r.max.x, r.min.y)}) {
        low = std::min(low, glm::dot(across, corner));
        high = std::max(high, glm::dot(across, corner));
    }
    const float half = width * context.unitScale * 0.5f;
    const float centre = glm::mix(low - half, high + half, p);

    // Two halves, each fading from the middle to its edge, so the band has no hard edge; the
    // light takes the brightness of what it crosses, so dark outlines and shadows stay dark.
    UiMesh band;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const UiPolygon triangle = mesh.triangle(i);
        for (float side : {-1.0f, 1.0f}) {
            UiPolygon piece = clipPolygon(triangle, across * side, side * centre + half);
            piece = clipPolygon(piece, -across * side, -side * centre);
            for (UiVertex& v : piece) {
                const float fromMiddle = std::abs(glm::dot(across, v.position) - centre) / half;
                const float lit = glm::dot(glm::vec3(v.colour), kLuminance);
                v.colour = {glm::vec3(colour),
                            colour.a * v.colour.a * lit * glm::clamp(1 - fromMiddle, 0.0f, 1.0f)};
            }
            band.addPolygon(piece);
        }
    }
    mesh.append(band);
}

BW_REFLECT(Shine) {
    BW_FIELD(colour);
    BW_FIELD(width);
    BW_FIELD(angle);
    BW_FIELD(duration);
    BW_FIELD(interval);
    BW_FIELD(loop);
    BW_OPERATION(play);
}

}  // namespace bw
