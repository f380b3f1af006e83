/*
 * Keeps a tree of positions, rotations and scales stored relative to the parent, and derives the
 * world values from them. Setters in world space convert through the parent and end in the same
 * local writes. The world matrix is cached: a write marks the transform and its descendants dirty,
 * and localToWorld() rebuilds it on demand, parents first. Changing the parent also informs the
 * world and the owning object.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/platform/base/assert.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace bw {

void Transform::markDirty() {
    if (dirty_) return;  // descendants are dirty already
    dirty_ = true;
    for (Transform* c : children_) c->markDirty();
}

namespace {

bool isRotation(const glm::quat& q) {
    return isFinite(q) && glm::dot(q, q) > 0;
}

}  // namespace

void Transform::assignLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    // Clearing the flag gets markDirty() past its early return, so the children are visited even
    // if this transform was already dirty.
    dirty_ = false;
    markDirty();
}

void Transform::assignLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    markDirty();
}

void Transform::assignPosition(const glm::vec3& p) {
    assignLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

// The parent's inverse comes first so that rotation(), which is the parent's rotation times the
// local one, gives q back.
void Transform::assignRotation(const glm::quat& q) {
    assignLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setLocalPosition(const glm::vec3& p) {
    BW_ASSERT(isFinite(p), "a position must be finite");
    assignLocalPosition(p);
}

void Transform::setLocalRotation(const glm::quat& q) {
    BW_ASSERT(isRotation(q), "a rotation must be finite and not all zeros");
    assignLocalRotation(q);
}

void Transform::setLocalScale(const glm::vec3& s) {
    BW_ASSERT(isFinite(s), "a scale must be finite");
    localScale_ = s;
    dirty_ = false;
    markDirty();
}

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Scaling the columns of the rotation makes the scale act first, along the object's own
        // axes, then the rotation, then the move in the last column.
        glm::mat4 local = glm::mat4_cast(localRotation_);
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = glm::vec4(localPosition_, 1);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setPosition(const glm::vec3& p) {
    BW_ASSERT(isFinite(p), "a position must be finite");
    assignPosition(p);
}

void Transform::setRotation(const glm::quat& q) {
    BW_ASSERT(isRotation(q), "a rotation must be finite and not all zeros");
    assignRotation(q);
}

// Multiplies axis by axis and ignores rotations: a parent of (2, 1, 1) and a local (3, 1, 1) give
// (6, 1, 1).
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1));
}

// Uses the rotation alone, so scale has no effect and the length is kept.
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

// The 0 in w drops the translation; rotation and scale still apply.
glm::vec3 Transform::transformVector(const glm::vec3& v) const {
    return glm::vec3(localToWorld() * glm::vec4(v, 0));
}

void Transform::translate(const glm::vec3& delta, bool inWorldSpace) {
    BW_ASSERT(isFinite(delta), "a move must be finite");
    assignPosition(position() + (inWorldSpace ? delta : transformDirection(delta)));
}

void Transform::rotate(const glm::vec3& eulerDegrees, bool inWorldSpace) {
    BW_ASSERT(isFinite(eulerDegrees), "a turn must be finite");
    const glm::quat r = quatFromEuler(eulerDegrees);
    // Multiplying on the left turns about the world's axes, on the right about the object's own.
    if (inWorldSpace)
        assignRotation(r * rotation());
    else
        assignLocalRotation(localRotation_ * r);
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& up) {
    BW_ASSERT(isFinite(target) && isFinite(up), "a look target and its up must be finite");
    const glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is then left
    // alone.
    if (glm::length(dir) > 1e-6f) assignRotation(lookRotation(dir, up));
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the tree free of cycles, on which root() and
    // isChildOf() would never end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // These are computed through the parent chain, so they must be read before detaching, as must
    // the activation.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = owner_.activeInHierarchy();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot;
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1);
        localScale_ = worldScale / parentScale;
    }
    dirty_ = false;
    markDirty();
    owner_.world().rootChanged(owner_);
    owner_.hierarchyChanged(wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Counts a transform as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Takes the first child of each name and does not go back: if two are called "Group" and only the
// second holds "Enemy", "Group/Enemy" gives null. An empty path gives this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_.name == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal: with three children, an index of 5 becomes 2, the last place.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

}  // namespace bw
