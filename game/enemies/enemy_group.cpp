#include "game/enemies/enemy_group.h"

#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

void EnemyGroup::start() {
    if (jumpScare) EnableAllEnemies(false);
}

void EnemyGroup::EnableAllEnemies(bool status) {
    // The children are copied first: the effect may be spawned below this object.
    const std::vector<Transform*> children = transform().children();
    for (Transform* child : children) {
        child->object().setActive(status);
        if (status)
            engine().instantiate("surpriseAppear", child->position(), glm::quat(1, 0, 0, 0));
    }
}

void EnemyGroup::ConfigureImNext(bool state) {
    if (state == imNext) return;
    imNext = state;
}

BW_REFLECT(EnemyGroup) {
    type.field("index", &EnemyGroup::index)
        .field("egState", &EnemyGroup::egState)
        .field("pingPong", &EnemyGroup::pingPong)
        .field("jumpScare", &EnemyGroup::jumpScare)
        .field("isBoss", &EnemyGroup::isBoss);
}

}  // namespace bw
