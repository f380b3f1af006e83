#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/primitive_colliders.h"
#include "engine/platform/base/log.h"
#include "engine/platform/scripted_input.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/game_systems.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/player/player_nav_mesh.h"

namespace bw::test {

// A headless engine with the game's systems on the real content (plus the slicing test scenes),
// scripted input and a quiet log. Small worlds are built in code: a camera at (0, 1, -10) looking
// along +z and a ninja at the origin facing +z.
class SlicingTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    SlicingTest() {
        Log::setEcho(false);
        Log::clear();
        // Static broadcasts outlive the engine of an earlier test; start each test without them.
        GameManager::OnGameStateChanged.clear();
        EngineOptions options;
        options.contentOverlayDir = BW_TEST_FIXTURES "/slicing";
        engine_ = std::make_unique<Engine>(options);
        installGameSystems(*engine_, true);
        engine_->setInputSource(&input_);
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    ScriptedInput& input() { return input_; }
    int frame() { return engine_->time().frameCount(); }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(kFrame);
    }
    void load(const std::string& scene) { ASSERT_TRUE(engine_->scenes().loadNow(scene)) << scene; }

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
        auto* ac = o->addComponent<AttackController>();
        o->addComponent<PlayerNavMesh>();
        ac->MyState = state;
        return *ac;
    }
    EnemyGroup& makeGroup(const std::string& name, glm::vec3 at,
                          EnemyGroupStates state = EnemyGroupStates::IDLE) {
        SceneObject* o = world().createObject(name);
        o->transform().setPosition(at);
        auto* group = o->addComponent<EnemyGroup>();
        group->egState = state;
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

private:
    std::unique_ptr<Engine> engine_;
    ScriptedInput input_;
};

}  // namespace bw::test
