/*
 * Works out world-space bounds for spheres and capsules from their local shape and the object's
 * scale, and registers the fields of the three primitive colliders. Both bounds() methods first
 * scale the shape through the public scaling functions, then box a point or a segment grown by the
 * radius. Negative scales count by their size.
 */
#include "engine/physics/primitive_colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

float scaledRadius(const SphereShape& sphere, const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    return sphere.radius * std::max({s.x, s.y, s.z});
}

// A height shorter than the two caps leaves a segment of 0, so the capsule becomes a sphere. With
// radius 0.5, height 2, axis 1 and scale (2, 3, 1), the radius becomes 1 and halfSegment 3 - 1 =
// 2.
ScaledCapsule scaledCapsule(const CapsuleShape& capsule, const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    const int axis = std::clamp(capsule.axis, 0, 2);
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    ScaledCapsule out;
    out.radius = capsule.radius * across;
    out.halfSegment = std::max(0.0f, capsule.height * s[axis] * 0.5f - out.radius);
    return out;
}

namespace {

Bounds around(const glm::vec3& a, const glm::vec3& b, float radius) {
    return {glm::min(a, b) - glm::vec3(radius), glm::max(a, b) + glm::vec3(radius)};
}

}  // namespace

Bounds SphereCollider::bounds() const {
    const glm::vec3 c = transform().transformPoint(center);
    return around(c, c, scaledRadius(SphereShape{center, radius}, transform().lossyScale()));
}

Bounds CapsuleCollider::bounds() const {
    const CapsuleShape shape{center, radius, height, int(direction)};
    const ScaledCapsule scaled = scaledCapsule(shape, transform().lossyScale());
    glm::vec3 axis{0};
    axis[std::clamp(shape.axis, 0, 2)] = 1;
    const glm::vec3 c = transform().transformPoint(center);
    // Only the rotation is applied here, because halfSegment already holds the scale.
    const glm::vec3 half = transform().rotation() * axis * scaled.halfSegment;
    return around(c - half, c + half, scaled.radius);
}

BW_REFLECT(BoxCollider) {
    type.base<Collider>();
    BW_FIELD(size);
    BW_FIELD(center);
}

BW_REFLECT(SphereCollider) {
    type.base<Collider>();
    BW_FIELD(radius);
    BW_FIELD(center);
}

BW_REFLECT(CapsuleCollider) {
    type.base<Collider>();
    BW_FIELD(radius);
    BW_FIELD(height);
    BW_FIELD(direction);
    BW_FIELD(center);
}

}  // namespace bw
