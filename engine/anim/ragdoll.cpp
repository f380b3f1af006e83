/*
 * Gives a character's bones physics bodies and passes control of them between the animator and the
 * physics world. build() does its work once: it lays the parts out from the character description
 * and hangs a collider, a body and, below the first part, a joint on the bone objects, all
 * switched off. setRagdollActive() then hands over to activate(), which reads the current motion
 * and pose before it swaps the components, or to deactivate(), which swaps them back. While the
 * ragdoll is inactive, lateUpdate() keeps a velocity estimate for activate() to fall back on.
 */
#include "engine/anim/ragdoll.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/internal/log_text.h"
#include "engine/anim/internal/ragdoll_layout.h"
#include "engine/anim/skinned_character.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"

namespace bw {

using animlog::inQuotes;

namespace {

// Limbs swing fast when a body falls; the engine's default cap would hold them stiff.
constexpr float kPartSpinCap = 25;
// A little drag so a fallen heap of parts settles; a heap whose parts press on each other's joint
// limits never quite stops, so it sleeps at a higher speed than a lone body.
constexpr float kPartAngularDrag = 1;
constexpr float kPartSleepThreshold = 0.3f;

// Added switched off: the ragdoll switches it on when it takes over.
template <class T>
T* addSwitchedOff(SceneObject& o, std::unique_ptr<T> component) {
    // Switched off before it is attached, so the object never holds it enabled. The object owns
    // the component; the pointer returned is only borrowed.
    component->setEnabled(false);
    return static_cast<T*>(o.addComponent(std::move(component)));
}

std::unique_ptr<Collider> shapeFor(const RagdollPartLayout& p) {
    // A height of zero or less marks a ball-shaped part, whose axis is then not used.
    if (p.height <= 0) {
        auto sphere = std::make_unique<SphereCollider>();
        sphere->radius = p.radius;
        sphere->center = p.center;
        return sphere;
    }
    auto capsule = std::make_unique<CapsuleCollider>();
    capsule->radius = p.radius;
    capsule->height = p.height;
    // A plain cast, so the layout must number its axes as CapsuleDirection does.
    capsule->direction = CapsuleDirection(p.axis);
    capsule->center = p.center;
    return capsule;
}

std::unique_ptr<Joint> jointFor(const RagdollPartLayout& p, Rigidbody* parentBody) {
    auto j = std::make_unique<Joint>();
    j->kind = p.joint;
    j->connectedBody = parentBody;
    j->axis = p.twistAxis;
    j->secondaryAxis = p.secondaryAxis;
    // Limits count from the rest pose, whatever pose the ragdoll starts in.
    j->autoConfigureConnectedAnchor = false;
    j->connectedAnchor = p.restOffset;
    j->connectedRotation = p.restRotation;
    j->lowAngle = p.lowAngle;
    j->highAngle = p.highAngle;
    j->swingLimit1 = p.swingLimit1;
    j->swingLimit2 = p.swingLimit2;
    j->twistLimit = p.twistLimit;
    return j;
}

template <class T>
void switchOn(const Ref<T>& c, bool on) {
    // An empty Ref is passed over, which covers the part that has no joint.
    if (T* live = c.get()) live->setEnabled(on);
}

}  // namespace

// All checks and bone lookups come before the first component is added, and parts_ is filled last.
// A failed call therefore leaves no half-made ragdoll on the bones, and built() stays false so
// that a later call tries again.
bool Ragdoll::build() {
    if (built()) return true;
    auto* character = object().getComponent<SkinnedCharacter>();
    // Returns true at once for a character already built, so it does not matter which of the two
    // components is asked first.
    if (!character || !character->build()) {
        Log::error(inQuotes(object().path()) + " has no character to make a ragdoll of");
        return false;
    }
    const CharacterDescription& d = *character->description();
    const std::vector<RagdollPartLayout> layout = humanoidRagdoll(d);
    if (layout.empty()) {
        Log::error(inQuotes(object().path()) + ": the character " + inQuotes(d.name) +
                   " has no hips to hang a ragdoll from");
        return false;
    }
    std::vector<Transform*> bones;
    for (const RagdollPartLayout& p : layout) {
        bones.push_back(character->bone(d.bones[size_t(p.bone)].name));
        if (!bones.back()) {
            Log::error(inQuotes(object().path()) + " has lost its bone " +
                       inQuotes(d.bones[size_t(p.bone)].name));
            return false;
        }
    }
    // One group per ragdoll: parts that touch only through their joints cannot wedge each other
    // against a joint limit.
    static int lastGroup = 0;
    // With selfCollision the group is 0; otherwise the first ragdoll built takes 1, the next 2 and
    // so on. The flag is read here only, so it has to be set before build().
    const int group = selfCollision ? 0 : ++lastGroup;
    std::vector<Part> parts;
    for (size_t i = 0; i < layout.size(); ++i) {
        const RagdollPartLayout& p = layout[i];
        SceneObject& o = bones[i]->object();
        Part part;
        part.bone = &o;
        part.collider = addSwitchedOff(o, shapeFor(p));
        auto body = std::make_unique<Rigidbody>();
        // With a totalMass of 20, a part whose share is 0.1 weighs 2.
        body->mass = totalMass * p.massShare;
        body->angularDrag = kPartAngularDrag;
        body->maxAngularVelocity = kPartSpinCap;
        body->collisionGroup = group;
        body->sleepThreshold = kPartSleepThreshold;
        part.body = addSwitchedOff(o, std::move(body));
        // Looks up the parent among the parts made so far, so the layout must list a parent before
        // its children. A negative parent means no joint.
        if (p.parent >= 0)
            part.joint = addSwitchedOff(o, jointFor(p, parts[size_t(p.parent)].body.get()));
        parts.push_back(std::move(part));
    }
    parts_ = std::move(parts);
    return true;
}

void Ragdoll::setRagdollActive(bool active) {
    if (active == active_ || (active && !build())) return;
    active_ = active;
    if (active)
        activate();
    else
        deactivate();
}

void Ragdoll::activate() {
    Rigidbody* own = object().getComponent<Rigidbody>();
    // The object's own Rigidbody is believed only while it is enabled and not kinematic. Otherwise
    // the velocity comes from lateUpdate() and the spin is taken as zero.
    const bool ownMoves = own && own->isActiveAndEnabled() && !own->isKinematic;
    const glm::vec3 velocity = ownMoves ? own->velocity() : lastVelocity_;
    const glm::vec3 spin = ownMoves ? own->angularVelocity() : glm::vec3(0);
    const glm::vec3 pivot = ownMoves ? own->worldCenterOfMass() : transform().position();

    // Lists only what is enabled now, so a collider that was already off stays off after
    // deactivate(). The body's motion has been read above, before it is switched off here.
    standIns_.clear();
    for (Collider* c : object().getComponents<Collider>())
        if (c->enabled()) standIns_.emplace_back(c);
    if (own && own->enabled()) standIns_.emplace_back(own);
    for (const Ref<Component>& c : standIns_) c->setEnabled(false);
    Animator* animator = object().getComponent<Animator>();
    animator_ = animator && animator->enabled() ? animator : nullptr;
    switchOn(animator_, false);

    for (Part& part : parts_) {
        SceneObject* bone = part.bone.get();
        if (!bone) continue;
        // Kept relative to the parent, so the restored pose fits wherever the object has moved to
        // by then.
        part.heldPosition = bone->transform().localPosition();
        part.heldRotation = bone->transform().localRotation();
        if (Rigidbody* body = part.body.get()) {
            // Each part gets the velocity its point had on the turning whole: v + spin x offset.
            // With a spin of (0, 0, 2) and a bone 0.5 along x from the pivot, (0, 1, 0) is added.
            body->setVelocity(velocity + glm::cross(spin, bone->transform().position() - pivot));
            body->setAngularVelocity(spin);
        }
        // The joint comes last, when both bodies it connects have had their turn: parents stand
        // earlier in parts_.
        switchOn(part.collider, true);
        switchOn(part.body, true);
        switchOn(part.joint, true);
    }
}

// Switches every part off before any bone is put back, in the reverse of the order activate()
// used.
void Ragdoll::deactivate() {
    for (Part& part : parts_) {
        switchOn(part.joint, false);
        switchOn(part.body, false);
        switchOn(part.collider, false);
    }
    // With the bodies gone, nothing moves the bones but the animator and this.
    for (Part& part : parts_)
        if (SceneObject* bone = part.bone.get()) {
            bone->transform().setLocalPosition(part.heldPosition);
            bone->transform().setLocalRotation(part.heldRotation);
        }
    for (const Ref<Component>& c : standIns_) switchOn(c, true);
    standIns_.clear();
    switchOn(animator_, true);
    animator_ = nullptr;
    // The next lateUpdate() then only notes the position. Otherwise the whole distance covered
    // while the ragdoll was active would count as one frame's movement.
    tracked_ = false;
    lastVelocity_ = glm::vec3(0);
}

void Ragdoll::lateUpdate() {
    if (active_) return;
    const glm::vec3 position = transform().position();
    const float dt = engine().time().deltaTime();
    // A move of 0.1 in a frame of 0.02 gives a speed of 5. The first frame has no earlier position
    // to compare with, and a frame of zero length keeps the last estimate.
    if (tracked_ && dt > 0) lastVelocity_ = (position - lastPosition_) / dt;
    lastPosition_ = position;
    tracked_ = true;
}

Rigidbody* Ragdoll::body(std::string_view bone) const {
    for (const Part& part : parts_)
        if (part.bone && part.bone->name == bone) return part.body.get();
    return nullptr;
}

// In layout order, parents first. Parts whose body is gone are left out, so an index here need not
// match one in parts_.
std::vector<Rigidbody*> Ragdoll::bodies() const {
    std::vector<Rigidbody*> out;
    for (const Part& part : parts_)
        if (Rigidbody* b = part.body.get()) out.push_back(b);
    return out;
}

BW_REFLECT(Ragdoll) {
    BW_FIELD(totalMass);
    BW_FIELD(selfCollision);
    BW_OPERATION(setRagdollActive);
}

}  // namespace bw
