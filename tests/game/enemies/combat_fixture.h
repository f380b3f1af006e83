#pragma once

#include <string>

#include "game/core/game_manager.h"
#include "game/player/attack_controller.h"
#include "game/player/player_health.h"
#include "game/player/route_walker.h"
#include "tests/game/core/game_engine_test.h"

namespace bw::test {

// A headless engine with the game's systems on the real content, with the combat test scenes and
// records of tests/fixtures/combat laid over it; scripted input, a quiet log, 60 frames a second.
class CombatTest : public GameEngineTest {
protected:
    CombatTest() : GameEngineTest(overRealContent("combat")) {}

    // Frames until `done` holds, for at most `limit` seconds; whether it came to hold.
    template <class F>
    bool runUntil(F done, float limit) {
        for (int i = 0; i < int(limit / kFrame) && !done(); ++i) frames();
        return done();
    }

    // The scene loaded, past its start delay, waiting in Menu.
    void loadReady(const std::string& scene) {
        load(scene);
        frames(15);
    }
    // A tap on open ground in the next frame, then that frame and the next.
    void tap() {
        input().tap(time().frameCount() + 1, kOpenGround);
        frames(2);
    }
    // The scene loaded and the start touch given.
    void play(const std::string& scene) {
        loadReady(scene);
        tap();
        ASSERT_EQ(GameManager::instance->state(), GameState::GamePlay);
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
        managers->addComponent<GameManager>()->updateGameState(state);
        SceneObject* ninja = world().createObject("Ninja");
        ninja->setLayer(6);
        ninja->transform().setPosition(at);
        auto* attackController = ninja->addComponent<AttackController>();
        attackController->state = ninjaState;
        auto* hp = ninja->addComponent<PlayerHealth>();
        hp->fillTo(health);
        return *attackController;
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
};

}  // namespace bw::test
