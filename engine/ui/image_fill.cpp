/*
 * Cuts polygons down to the part a fill shows by clipping them against half-planes. A straight
 * fill needs one plane; a radial fill is split into wedges of at most a quarter turn, each the
 * overlap of two planes. The entry point settles the full and empty cases first, so the cutting
 * code sees an amount strictly between 0 and 1.
 */
#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace bw {

namespace {

// A half-plane: points p with dot(normal, p) <= offset.
struct HalfPlane {
    glm::vec2 normal;
    float offset;
};

// Clips each polygon by the planes in turn, which leaves the overlap of them all, and drops those
// with nothing left. It works on copies, so radialFill() can pass the same input for each wedge.
std::vector<UiPolygon> clipAll(const std::vector<UiPolygon>& polygons,
                               const std::vector<HalfPlane>& planes) {
    std::vector<UiPolygon> out;
    for (UiPolygon p : polygons) {
        for (const HalfPlane& plane : planes) p = clipPolygon(p, plane.normal, plane.offset);
        if (!p.empty()) out.push_back(std::move(p));
    }
    return out;
}

HalfPlane linearCut(const UiRectF& rect, FillOrigin origin, float amount) {
    switch (origin) {
        case FillOrigin::Left:
            return {{1, 0}, rect.min.x + amount * rect.size().x};
        case FillOrigin::Right:
            // Keeping x >= edge is written as -x <= -edge to fit the half-plane form. For x from 0
            // to 200 and amount 0.25, the offset is -150 and x >= 150 stays.
            return {{-1, 0}, -(rect.max.x - amount * rect.size().x)};
        case FillOrigin::Bottom:
            return {{0, 1}, rect.min.y + amount * rect.size().y};
        case FillOrigin::Top:
            return {{0, -1}, -(rect.max.y - amount * rect.size().y)};
    }
    return {{1, 0}, rect.max.x};
}

// Angles run anticlockwise from the right-hand side, with y up.
float originAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Top:
            return glm::half_pi<float>();
        case FillOrigin::Left:
            return glm::pi<float>();
        case FillOrigin::Bottom:
            return -glm::half_pi<float>();
    }
    return 0;
}

glm::vec2 direction(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

// Angles scale with the rect, so the sweep reaches the corners when the fill passes them.
std::vector<UiPolygon> radialFill(const std::vector<UiPolygon>& polygons, const UiRectF& rect,
                                  const FillSettings& fill) {
    const glm::vec2 centre = rect.center();
    // The tiny minimum keeps the wedge directions from collapsing to zero along an axis when the
    // rect is flat.
    const glm::vec2 halfSize = glm::max(rect.size() * 0.5f, glm::vec2(1e-6f));
    const float sweep = fill.amount * glm::two_pi<float>();
    const float start = originAngle(fill.origin);
    // Anticlockwise span [from, from + sweep].
    const float from = fill.clockwise ? start - sweep : start;
    // Two half-planes overlap in the wanted wedge only while it spans less than half a turn, so
    // the sweep goes in quarter turns. An amount of 0.6 is 216 degrees, cut as 90, 90 and 36.
    constexpr float kPiece = glm::half_pi<float>();
    std::vector<UiPolygon> out;
    // The small tolerance stops rounding from adding a sliver of a wedge at the end.
    for (float a = 0; a < sweep - 1e-6f; a += kPiece) {
        const float a0 = from + a;
        const float a1 = from + std::min(a + kPiece, sweep);
        // In the rect's unit square the wedge edges are directions d0, d1; map back to the rect.
        const glm::vec2 d0 = direction(a0) * halfSize;
        const glm::vec2 d1 = direction(a1) * halfSize;
        // Left of d0 and right of d1 (normals point out of the wedge).
        const glm::vec2 n0{d0.y, -d0.x};
        // With d0 pointing right and d1 up, the normals are down and left, so what stays is the
        // part above and to the right of the centre.
        const glm::vec2 n1{-d1.y, d1.x};
        const auto piece =
            clipAll(polygons, {{n0, glm::dot(n0, centre)}, {n1, glm::dot(n1, centre)}});
        out.insert(out.end(), piece.begin(), piece.end());
    }
    return out;
}

}  // namespace

std::vector<UiPolygon> applyFill(const std::vector<UiPolygon>& polygons, const UiRectF& rect,
                                 const FillSettings& fill) {
    const float amount = glm::clamp(fill.amount, 0.0f, 1.0f);
    if (fill.method == FillMethod::None || amount >= 1) return polygons;
    if (amount <= 0) return {};
    FillOrigin origin = fill.origin;
    switch (fill.method) {
        case FillMethod::Horizontal:
            // An origin that belongs to the other axis falls back to Left here, and to Bottom for
            // vertical fills.
            if (origin != FillOrigin::Right) origin = FillOrigin::Left;
            return clipAll(polygons, {linearCut(rect, origin, amount)});
        case FillMethod::Vertical:
            if (origin != FillOrigin::Top) origin = FillOrigin::Bottom;
            return clipAll(polygons, {linearCut(rect, origin, amount)});
        case FillMethod::Radial360: {
            // radialFill() reads the amount from the settings, so it gets a copy holding the
            // clamped value.
            FillSettings clamped = fill;
            clamped.amount = amount;
            return radialFill(polygons, rect, clamped);
        }
        case FillMethod::None:
            break;
    }
    return polygons;
}

}  // namespace bw
