#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/ref.h"

namespace bw {

namespace physics_internal {
class PhysicsScene;
struct JointSlot;
}  // namespace physics_internal

// Hinge: turns about `axis` only. ConeTwist: swings within a cone around `axis` and twists about
// it (shoulders, hips). Fixed: holds the two bodies together.
enum class JointKind { Hinge, ConeTwist, Fixed };

// Ties the Rigidbody on this object to `connectedBody`, or to the world when that is empty. The
// joint exists in the physics world while it is enabled and both bodies are in it, and goes the
// moment either leaves (disabled, deactivated, removed); it comes back when they return. Anchor and
// axes are in this object's space. Angles are degrees, measured from the pose the joint was made
// in, or from `connectedRotation` when the connected anchor is not configured automatically.
class Joint : public Component {
public:
    ~Joint() override;

    JointKind kind = JointKind::Hinge;
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0};
    glm::vec3 axis{1, 0, 0};           // the hinge axis; the cone's middle and twist axis
    glm::vec3 secondaryAxis{0, 1, 0};  // across `axis`: orients the cone's two swings

    // When set, the connected side is wherever this object's anchor and axes are at the moment the
    // joint is made. Otherwise `connectedAnchor` is the anchor in the connected object's space (the
    // world's without a body), and `connectedRotation` this object's rotation there at angle zero.
    bool autoConfigureConnectedAnchor = true;
    glm::vec3 connectedAnchor{0};
    glm::quat connectedRotation{1, 0, 0, 0};

    // Hinge: the angle about `axis` (right-handed, this body against the connected one) stays
    // between these when `useLimits` is set.
    bool useLimits = true;
    float lowAngle = -45;
    float highAngle = 45;
    // ConeTwist: swing about `secondaryAxis`, swing about axis × secondaryAxis, and twist about
    // `axis`, each either way.
    float swingLimit1 = 45;
    float swingLimit2 = 45;
    float twistLimit = 45;

    // The joint breaks, for good until it is enabled again, when one step needs more impulse than
    // this to hold it; 0 never breaks.
    float breakImpulse = 0;
    bool enableCollision = false;  // between the two joined bodies

    // The constraint stands in the physics world now (as of the last step).
    bool isConnected() const;
    bool isBroken() const;

protected:
    void onEnable() final;
    void onDisable() final;

private:
    friend class physics_internal::PhysicsScene;
    physics_internal::PhysicsScene* scene_ = nullptr;
    physics_internal::JointSlot* slot_ = nullptr;
};

}  // namespace bw

BW_ENUM_NAMES(bw::JointKind, {bw::JointKind::Hinge, "Hinge"},
              {bw::JointKind::ConeTwist, "ConeTwist"}, {bw::JointKind::Fixed, "Fixed"});
