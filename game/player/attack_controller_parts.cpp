/*
 * Scene queries and a pose helper for the warp and the group's end, working on the objects passed
 * in or on the engine's world and keeping no state.
 */
#include "game/player/attack_controller_parts.h"

#include "engine/physics/collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/enemies/enemy_group.h"

namespace bw {

Bounds targetBounds(SceneObject& target) {
    Collider* c = target.getComponent<Collider>();
    if (!c) c = target.getComponentInChildren<Collider>();
    if (c) return c->bounds();
    const glm::vec3 p = target.transform().position();
    return {p, p};
}

// Without a group x and z become 0, which leaves just the heading.
void keepHeadingOnly(Transform& t, const EnemyGroup* group) {
    const glm::vec3 groupEuler = group ? group->transform().eulerAngles() : glm::vec3(0);
    t.setEulerAngles({groupEuler.x, t.eulerAngles().y, groupEuler.z});
}

int sceneGroupCount() {
    return int(engine().world().findComponents<EnemyGroup>(true).size());
}

}  // namespace bw
