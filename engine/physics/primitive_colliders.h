#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/enum_names.h"

namespace bw {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1};
    glm::vec3 center{0};

    ColliderShape shape() const override { return BoxShape{center, size}; }
    Bounds bounds() const override {
        return worldBounds({center - size * 0.5f, center + size * 0.5f});
    }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    glm::vec3 center{0};

    ColliderShape shape() const override { return SphereShape{center, radius}; }
    Bounds bounds() const override;
};

enum class CapsuleDirection { X, Y, Z };

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;  // end to end, caps included
    CapsuleDirection direction = CapsuleDirection::Y;
    glm::vec3 center{0};

    ColliderShape shape() const override {
        return CapsuleShape{center, radius, height, int(direction)};
    }
    Bounds bounds() const override;
};

// How an object's scale stretches round shapes: the radius takes the largest scale across it.
float scaledRadius(const SphereShape& sphere, const glm::vec3& scale);
struct ScaledCapsule {
    float radius = 0;
    float halfSegment = 0;  // centre to the centre of a cap
};
ScaledCapsule scaledCapsule(const CapsuleShape& capsule, const glm::vec3& scale);

}  // namespace bw

BW_ENUM_NAMES(bw::CapsuleDirection, {bw::CapsuleDirection::X, "X"}, {bw::CapsuleDirection::Y, "Y"},
              {bw::CapsuleDirection::Z, "Z"});
