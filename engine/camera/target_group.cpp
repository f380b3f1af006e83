/*
 * Keeps weighted targets and gives a camera one point to look at; a member without a target or
 * without a positive weight counts neither in the emptiness test nor in the centre.
 */
#include "engine/camera/target_group.h"

#include <algorithm>

#include "engine/platform/base/assert.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

void TargetGroup::add(SceneObject* target, float weight, float radius) {
    BW_ASSERT(isFinite(weight) && isFinite(radius), "a target's weight and radius must be finite");
    members.push_back({target, weight, radius});
}

void TargetGroup::remove(SceneObject* target) {
    // Drops every entry for the target, as add() doesn't stop duplicates.
    std::erase_if(members, [target](const Member& m) { return m.target.get() == target; });
}

bool TargetGroup::isEmpty() const {
    return std::none_of(members.begin(), members.end(),
                        [](const Member& m) { return m.target && m.weight > 0; });
}

glm::vec3 TargetGroup::center() const {
    glm::vec3 sum{0};
    float weights = 0;
    for (const Member& m : members) {
        if (!m.target || m.weight <= 0) continue;
        sum += m.target->transform().position() * m.weight;
        weights += m.weight;
    }
    // Weights 1 and 3 at x 0 and 8 give 24 / 4 = 6.
    return weights > 0 ? sum / weights : transform().position();
}

BW_REFLECT(TargetGroupMember) {
    BW_FIELD(target);
    BW_FIELD(weight);
    BW_FIELD(radius);
}

BW_REFLECT(TargetGroup) {
    BW_FIELD(members);
}

}  // namespace bw
