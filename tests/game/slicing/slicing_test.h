#pragma once

#include <string>

#include "engine/physics/primitive_colliders.h"
#include "engine/scene/camera.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/player/route_walker.h"
#include "tests/game/core/game_engine_test.h"

namespace bw::test {

// A headless engine with the game's systems on the real content (plus the slicing test scenes),
// scripted input and a quiet log. Small worlds are built in code: a camera at (0, 1, -10) looking
// along +z and a ninja at the origin facing +z.
class SlicingTest : public GameEngineTest {
protected:
    SlicingTest() : GameEngineTest(overRealContent("slicing")) {}

    int frame() { return time().frameCount(); }

    Camera& makeCamera() {
        SceneObject* o = world().createObject("Main Camera");
        o->tag = "MainCamera";
        o->transform().setPosition({0, 1, -10});
        return *o->addComponent<Camera>();
    }
    // The ninja with its attack controller and route.
    AttackController& makeNinja(PlayerState state) {
        SceneObject* o = world().createObject("Ninja");
        o->setLayer(6);
        auto* attackController = o->addComponent<AttackController>();
        o->addComponent<RouteWalker>();
        attackController->state = state;
        return *attackController;
    }
    EnemyGroup& makeGroup(const std::string& name, glm::vec3 at,
                          EnemyGroupBehaviour state = EnemyGroupBehaviour::Idle) {
        SceneObject* o = world().createObject(name);
        o->transform().setPosition(at);
        auto* group = o->addComponent<EnemyGroup>();
        group->behaviour = state;
        return *group;
    }
    // A one-unit box under `parent` (world position `at`), tagged and layered as asked.
    SceneObject& makeBox(const std::string& name, Transform* parent, glm::vec3 at,
                         const std::string& tag = "Enemy", int layer = 7) {
        SceneObject* o = world().createObject(name, parent);
        o->transform().setPosition(at);
        o->tag = tag;
        o->setLayer(layer);
        o->addComponent<BoxCollider>();
        return *o;
    }
    glm::vec3 screenOf(const SceneObject& o) {
        glm::vec3 p = Camera::main()->worldToScreenPoint(o.transform().position());
        return {p.x, p.y, 0};
    }
};

}  // namespace bw::test
