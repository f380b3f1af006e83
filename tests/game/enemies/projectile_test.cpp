#include "game/enemies/projectile.h"

#include <string>

#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/core/saved_keys.h"
#include "game/enemies/combat_fixture.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/ghost.h"
#include "game/player/projectile_manager.h"

namespace bw::test {
namespace {

class Projectiles : public CombatTest {
protected:
    Projectile& makeProjectile(glm::vec3 at, MoveMode mode = MoveMode::TowardsPlayer) {
        SceneObject* o = world().createObject("Rock");
        o->transform().setPosition(at);
        auto* p = o->addComponent<Projectile>();
        p->mode = mode;
        p->active = true;
        return *p;
    }
    int fireballs() {
        int n = 0;
        for (Transform* root : world().roots())
            if (root->object().name == "Fireball") ++n;
        return n;
    }
    // The scene's projectile settings, on a manager built in code.
    ProjectileRange& settings() {
        if (!ProjectileManager::instance)
            world().createObject("Projectiles")->addComponent<ProjectileManager>();
        return ProjectileManager::instance->levelSetting;
    }
    Ghost& makeGhost(glm::vec3 at) {
        SceneObject* o = world().createObject("Ghost");
        o->transform().setPosition(at);
        auto* shape = o->addComponent<SphereCollider>();
        shape->isTrigger = true;
        o->addComponent<Rigidbody>()->isKinematic = true;
        auto* ghost = o->addComponent<Ghost>();
        ghost->fireball = {"fireball"};
        ghost->active = true;
        return *ghost;
    }
};

TEST_F(Projectiles, ContactHurtsUnlessTheNinjaIsInFlight) {
    struct Case {
        PlayerState state;
        int damage;
    };
    write(keys::firebaseLevelCounter, 3);
    for (const Case& c : {Case{PlayerState::Walking, 8}, Case{PlayerState::WindUp, 8},
                          Case{PlayerState::Slicing, 8}, Case{PlayerState::Warping, 0}}) {
        SCOPED_TRACE(std::string(enumName(c.state)));
        AttackController& attackController = codeNinja({0, 0, 0}, c.state);
        Ref<Projectile> rock = &makeProjectile({0, 1, 1.5f});
        frames(1);
        EXPECT_EQ(100 - PlayerHealth::instance->health, c.damage);
        frames(1);
        EXPECT_EQ(bool(rock), c.damage == 0) << "removed on contact";
        world().remove(&attackController.object());
        if (rock) world().remove(&rock->object());
        world().remove(GameManager::instance.get());
        frames(1);
    }
}

TEST_F(Projectiles, ProjectileBehindTheNinjaGoesWithoutHurting) {
    codeNinja({0, 0, 0}, PlayerState::Walking);
    Ref<Projectile> rock = &makeProjectile({3, 1, -0.5f});
    frames(2);
    EXPECT_FALSE(rock);
    EXPECT_EQ(PlayerHealth::instance->health, 100);
}

TEST_F(Projectiles, SlowMotionSpeedKeepsTheRealTimePace) {
    AttackController& attackController = codeNinja({0, 0, 0}, PlayerState::Walking);
    Projectile& rock = makeProjectile({0, 1, 30}, MoveMode::Forward);
    rock.startSpeedTracking();
    realSeconds(0.2f);
    EXPECT_NEAR(rock.speed, 30 / 3.0f, 0.5f) << "far projectiles speed up";
    attackController.state = PlayerState::Slicing;
    attackController.setTimeScale(0.1f);
    realSeconds(0.2f);
    EXPECT_NEAR(rock.speed, 1.6f / 0.1f, 1e-3f);
}

TEST_F(Projectiles, NonStopGroupIsPassedByCuttingItsProjectiles) {
    SceneObject* bombs = world().createObject("Bombs");
    auto* nonStop = bombs->addComponent<EnemyGroup>();
    nonStop->behaviour = EnemyGroupBehaviour::NonStop;
    nonStop->index = 1;
    for (int i = 0; i < 2; ++i) {
        SceneObject* bomb = world().createObject("Bomb", &bombs->transform());
        bomb->transform().setPosition({float(i), 1, 30});
        bomb->addComponent<Projectile>();
    }
    SceneObject* next = world().createObject("Next");
    next->addComponent<EnemyGroup>()->index = 2;
    AttackController& attackController = codeNinja({0, 0, 0}, PlayerState::Walking);
    RouteWalker* route = attackController.object().addComponent<RouteWalker>();
    frames(1);
    route->advanceRoute(nullptr);
    ASSERT_EQ(route->currentGroup(), nonStop);
    EXPECT_EQ(nonStop->projectilesLeft, 2);
    nonStop->onProjectilesCut(1);
    EXPECT_EQ(route->currentGroup(), nonStop);
    nonStop->onProjectilesCut(1);
    EXPECT_EQ(route->currentGroup(), next->getComponent<EnemyGroup>());
}

TEST_F(Projectiles, GhostTouchLosesTheLevelOnlyWhileWalking) {
    for (PlayerState state : {PlayerState::Walking, PlayerState::Warping, PlayerState::Slicing}) {
        SCOPED_TRACE(std::string(enumName(state)));
        AttackController& attackController = codeNinja({0, 0, 0}, state);
        attackController.object().addComponent<CapsuleCollider>();
        Ghost& ghost = makeGhost({0, 0.5f, 0.3f});
        frames(3);
        EXPECT_EQ(GameManager::instance->state(),
                  state == PlayerState::Walking ? GameState::Lose : GameState::GamePlay);
        world().remove(&ghost.object());
        world().remove(&attackController.object());
        world().remove(&GameManager::instance->object());
        frames(1);
    }
}

TEST_F(Projectiles, GhostHoversAtNineUnitsAndKeepsShooting) {
    codeNinja({0, 0, 0}, PlayerState::Walking);
    ProjectileRange& shooting = settings();
    shooting.numShotsOfGhost = 1;
    shooting.immediateGhost = true;
    shooting.ghostWaitFactor = 0.2f;  // a shot every 0.7 s of real time
    Ghost& ghost = makeGhost({0, 1, 12});
    ghost.speed = 6;
    ghost.startFiring();
    realSeconds(3);
    glm::vec3 flat = ghost.transform().position();
    EXPECT_FLOAT_EQ(flat.y, 1) << "keeps its height";
    flat.y = 0;
    EXPECT_NEAR(glm::length(flat), 9, 0.15f);
    // Shots still flying, and those that reached the ninja (4 damage each at counter 1).
    const int hits = (100 - PlayerHealth::instance->health) / 4;
    EXPECT_GE(fireballs() + hits, 4);
}

TEST_F(Projectiles, ZeroWaitMultiplierStillFiresOncePerFrame) {
    codeNinja({0, 0, 0}, PlayerState::Walking);
    ProjectileRange& shooting = settings();
    shooting.numShotsOfGhost = 1;
    shooting.immediateGhost = true;
    shooting.ghostWaitFactor = 0;
    Ghost& ghost = makeGhost({0, 1, 40});
    ghost.startFiring();
    const int first = fireballs();
    frames(10);
    EXPECT_EQ(fireballs() - first, 10);
}

TEST_F(Projectiles, SettingsRecordsAreCheckedWhenRead) {
    struct Case {
        const char* record;
        const char* logged;
    };
    for (const Case& c :
         {Case{"badProjectiles", "multipliers must be above 0"},
          Case{"noProjectileRanges", "have no ranges"}, Case{"noSuchRecord", "Missing record"}}) {
        SCOPED_TRACE(c.record);
        Log::clear();
        auto* manager = world().createObject("Projectiles")->addComponent<ProjectileManager>();
        manager->recordName = c.record;
        manager->selectLevelSetting();
        EXPECT_TRUE(Log::contains(c.logged));
        EXPECT_EQ(manager->levelSetting.ghostWaitFactor, 1) << "the default setting stays";
        EXPECT_EQ(manager->levelSetting.numShotsOfGhost, 0);
        world().remove(&manager->object());
        frames(1);
    }
}

}  // namespace
}  // namespace bw::test
