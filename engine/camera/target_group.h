#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace bw {

class SceneObject;

struct TargetGroupMember {
    Ref<SceneObject> target;
    float weight = 1;
    float radius = 1;
};

// Weighted points a camera frames together (an enemy group with the ninja).
class TargetGroup : public Component {
public:
    using Member = TargetGroupMember;
    std::vector<Member> members;

    // A finite weight and radius (BW_ASSERT).
    void add(SceneObject* target, float weight = 1, float radius = 1);
    void remove(SceneObject* target);
    bool isEmpty() const;
    // The weighted centre of the live members with a positive weight; the object's position when
    // there are none.
    glm::vec3 center() const;
};

}  // namespace bw
