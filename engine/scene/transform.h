#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/math.h"

namespace bw {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent, with cached world
// matrices. What the setters are given must be finite, and a rotation not all zeros (BW_ASSERT).
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    // Parent and children point at this address, so a copy would not be part of their links.
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    // A quaternion holds no count of full turns, so angles set as 720 do not read back as 720.
    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

    // Column 3 of the matrix is the translation.
    glm::vec3 position() const { return glm::vec3(localToWorld()[3]); }
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * kForward; }
    glm::vec3 right() const { return rotation() * kRight; }
    glm::vec3 up() const { return rotation() * kUp; }

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 inverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 transformVector(const glm::vec3& v) const;

    void translate(const glm::vec3& delta, bool inWorldSpace = false);
    void rotate(const glm::vec3& eulerDegrees, bool inWorldSpace = false);
    void lookAt(const glm::vec3& target, const glm::vec3& up = kUp);

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, like a drag in an editor's hierarchy.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    // True for the transform itself too.
    bool isChildOf(const Transform& ancestor) const;

    size_t childCount() const { return children_.size(); }
    Transform* child(size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    // setParent and setSiblingIndex edit this vector, so do not call them on a child while
    // iterating over it.
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a descendant by a path of names ("Body/Head").
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);

private:
    friend class World;
    void markDirty();
    // Where the setters land, with poses already checked or worked out from checked ones.
    void assignLocalPosition(const glm::vec3& p);
    void assignLocalRotation(const glm::quat& q);
    void assignPosition(const glm::vec3& p);
    void assignRotation(const glm::quat& q);
    void detachFromParent();

    SceneObject& owner_;
    glm::vec3 localPosition_{0};
    // Identity; glm's constructor takes w first.
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // Mutable because localToWorld, a const read, fills the cache; it starts dirty, so the first
    // read builds the matrix.
    mutable glm::mat4 world_{1};
    mutable bool dirty_ = true;
};

}  // namespace bw
