#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/base/log.h"
#include "engine/platform/scripted_input.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/game_systems.h"
#include "game/player/attack_controller.h"
#include "game/player/player_health.h"
#include "game/player/player_nav_mesh.h"

namespace bw::test {

// A headless engine with the game's systems on the real content, with the combat test scenes and
// records of tests/fixtures/combat laid over it; scripted input, a quiet log, 60 frames a second.
class CombatTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr glm::vec2 kOpenGround{540, 900};

    CombatTest() {
        Log::setEcho(false);
        Log::clear();
        // Listeners left by earlier tests' worlds would be called into freed components.
        GameManager::OnGameStateChanged.clear();
        EngineOptions options;
        options.contentOverlayDir = BW_TEST_FIXTURES "/combat";
        engine_ = std::make_unique<Engine>(options);
        installGameSystems(*engine_, true);
        engine_->setInputSource(&input_);
    }

    // Every object removed with its hooks first, so listeners on static events leave with it.
    ~CombatTest() override {
        engine_->world().removeAllExceptKept();
        engine_->world().carryOutRemovals();
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    Time& time() { return engine_->time(); }
    ScriptedInput& input() { return input_; }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(kFrame);
    }
    void realSeconds(float seconds) { frames(int(seconds / kFrame + 0.5f)); }
    // Frames until `done` holds, for at most `limit` seconds; whether it came to hold.
    template <class F>
    bool runUntil(F done, float limit) {
        for (int i = 0; i < int(limit / kFrame) && !done(); ++i) frames();
        return done();
    }

    void load(const std::string& scene) { ASSERT_TRUE(engine_->scenes().loadNow(scene)) << scene; }
    // The scene loaded, past its start delay, waiting in Menu.
    void loadReady(const std::string& scene) {
        load(scene);
        frames(15);
    }
    // A tap on open ground in the next frame, then that frame and the next.
    void tap() {
        input_.tap(time().frameCount() + 1, kOpenGround);
        frames(2);
    }
    // The scene loaded and the start touch given.
    void play(const std::string& scene) {
        loadReady(scene);
        tap();
        ASSERT_EQ(GameManager::Instance->State, GameState::GamePlay);
    }

    SceneObject& object(const std::string& name) {
        SceneObject* o = world().findObject(name);
        if (!o) o = findInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    template <class T>
    T& component(const std::string& objectName) {
        T* c = object(objectName).getComponent<T>();
        EXPECT_NE(c, nullptr) << objectName;
        return *c;
    }

    // A world built in code: a game manager in `state` and the ninja at `at` with its attack
    // controller (in `ninjaState`) and health (`health` of `health`).
    AttackController& codeNinja(glm::vec3 at, PlayerState ninjaState, int health = 100,
                                GameState state = GameState::GamePlay) {
        SceneObject* managers = world().createObject("Managers");
        managers->addComponent<GameManager>()->State = state;
        SceneObject* ninja = world().createObject("Ninja");
        ninja->setLayer(6);
        ninja->transform().setPosition(at);
        auto* ac = ninja->addComponent<AttackController>();
        ac->MyState = ninjaState;
        auto* hp = ninja->addComponent<PlayerHealth>();
        hp->initialHealth = hp->myHealth = health;
        return *ac;
    }

private:
    SceneObject* findInactive(const std::string& name) {
        for (Transform* root : world().roots())
            if (SceneObject* o = findBelow(root->object(), name)) return o;
        return nullptr;
    }
    static SceneObject* findBelow(SceneObject& o, const std::string& name) {
        if (o.name == name) return &o;
        for (Transform* child : o.transform().children())
            if (SceneObject* found = findBelow(child->object(), name)) return found;
        return nullptr;
    }

    std::unique_ptr<Engine> engine_;
    ScriptedInput input_;
};

}  // namespace bw::test
