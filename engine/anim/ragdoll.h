#pragma once

#include <string_view>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class Animator;

// Turns the SkinnedCharacter on this object into a ragdoll on demand: one capsule body per major
// bone (pelvis, torso, head, upper and lower arms and legs), sized from the character description
// and weighing what those parts of a person weigh, joined by hinges (elbows, knees) and cone-twists
// (hips, shoulders, neck, spine) with natural limits. The bodies are made on the bone objects, so
// while the ragdoll is active the physics world moves the bones and the skinned body follows.
//
// Active: the animator on this object is switched off, and so are this object's own Rigidbody and
// the colliders on this object itself (the character's stand-in capsule); the bodies start from the
// pose as it is, moving as this object moved (its Rigidbody's velocity, or how far it went in the
// last frame). Inactive: the bodies are switched off, the bones go back to the pose they had when
// the ragdoll took over, and the animator and the switched-off components come back.
class Ragdoll : public Component {
public:
    float totalMass = 20;        // scene data; shared out as a person's weight is
    bool selfCollision = false;  // scene data; whether the parts collide with each other

    // Makes the bodies (switched off) now rather than on first use; false, with the reason
    // logged, when there is no built humanoid character on this object.
    [[nodiscard]] bool build();
    bool built() const { return !parts_.empty(); }

    void setRagdollActive(bool active);
    bool isRagdollActive() const { return active_; }

    // The body on a bone by name; null for bones without one (or before it is built).
    Rigidbody* body(std::string_view bone) const;
    std::vector<Rigidbody*> bodies() const;

protected:
    void lateUpdate() override;

private:
    struct Part {
        Ref<SceneObject> bone;
        Ref<Rigidbody> body;
        Ref<Collider> collider;
        Ref<Joint> joint;  // empty for the pelvis
        glm::vec3 heldPosition{0};
        glm::quat heldRotation{1, 0, 0, 0};
    };
    void activate();
    void deactivate();
    void startMoving(Part& part) const;

    std::vector<Part> parts_;
    bool active_ = false;
    // What the ragdoll switched off and gives back.
    Ref<Animator> animator_;
    std::vector<Ref<Component>> standIns_;
    // This object's motion over the last frame, for a body that has no Rigidbody to tell it.
    glm::vec3 lastPosition_{0};
    glm::vec3 lastVelocity_{0};
    bool tracked_ = false;
};

}  // namespace bw
