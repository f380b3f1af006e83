#pragma once

#include <cstddef>
#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/slice/plane.h"

namespace bw {

class SceneObject;

struct SliceHalves {
    Ref<SceneObject> above;  // on the side the plane's normal points to
    Ref<SceneObject> below;
    explicit operator bool() const { return above && below; }
};

// Lets its object be cut in two. What is cut is the object's MeshFilter mesh; a skinned body below
// it is baked in its current pose and merged onto the object first. Each half is a new object
// under the same parent, in the same pose, with the same tag and layer, carrying its half of the
// mesh, the materials with the inside material on the cap slot, a convex collider, a dynamic
// rigidbody and a Sliceable like this one, so halves can be cut again and again.
class Sliceable : public Component {
public:
    glm::vec4 insideColour{0.93f, 0.22f, 0.38f, 1};  // the caps' colour (scene data)
    // Material slot of the caps: -1 until a first cut adds one after the object's slots.
    int insideSlot = -1;
    float cutForceMultiplier = 1;  // how hard the halves fly apart (scene data)
    float mass = 1;  // of the whole object, when it has no rigidbody of its own (scene data)

    // Speed each half gains away from the cut, per unit of force and multiplier.
    static constexpr float kSeparationSpeed = 1.5f;
    static constexpr size_t kMaxHullPoints = 64;

    // Cuts along a plane in world space (a valid() one, and a finite force: BW_ASSERT). Empty
    // halves, and nothing changed, when the plane misses the mesh or only touches it; otherwise the
    // object is removed at the end of the frame.
    SliceHalves cut(const Plane& worldPlane, float force = 1);
};

}  // namespace bw
