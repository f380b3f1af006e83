/*
 * Checks flying rocks, shooting ghosts, groups made of projectiles and the settings that pace the
 * shots. The tests build their world in code around `codeNinja`, whose state decides whether a
 * contact hurts. Loops over several cases remove their objects and run a frame before the next
 * case, because managers and player parts are reached through shared `Instance` pointers. Objects
 * that may vanish on contact are held by Ref.
 */
#include "game/enemies/easy_projectile.h"

#include <string>

#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/core/saved_keys.h"
#include "game/enemies/bullet.h"
#include "game/enemies/combat_fixture.h"
#include "game/enemies/enemy_group.h"
#include "game/player/projectile_manager.h"

namespace bw::test {
namespace {

class Projectiles : public CombatTest {
protected:
    EasyProjectile& makeProjectile(glm::vec3 at, MoveMode mode = MoveMode::TOWARDS_PLAYER) {
        SceneObject* o = world().createObject("Rock");
        o->transform().setPosition(at);
        auto* p = o->addComponent<EasyProjectile>();
        p->mode = mode;
        // Set here, so the rock is already live in the first frame the test runs.
        p->active = true;
        return *p;
    }
    // Counts fireballs without a parent that are still in the world. One that has hit something
    // and been removed no longer counts.
    int fireballs() {
        int n = 0;
        for (Transform* root : world().roots())
            if (root->object().name == "Fireball") ++n;
        return n;
    }
    // The scene's projectile settings, on a manager built in code.
    OneRange& settings() {
        // A manager is made only when there is none. The result refers to the manager's own
        // setting, so what a test writes there is what the ghosts use, and it is valid only as
        // long as the manager lives.
        if (!ProjectileManager::Instance)
            world().createObject("Projectiles")->addComponent<ProjectileManager>();
        return ProjectileManager::Instance->mySetting;
    }
    Bullet& makeGhost(glm::vec3 at) {
        SceneObject* o = world().createObject("Ghost");
        o->transform().setPosition(at);
        auto* shape = o->addComponent<SphereCollider>();
        // As a trigger on a kinematic body, the ghost reports touches without being pushed about
        // by physics.
        shape->isTrigger = true;
        o->addComponent<Rigidbody>()->isKinematic = true;
        auto* ghost = o->addComponent<Bullet>();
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
    // The counter sets the damage: 8 at counter 3, against 4 at counter 1 in the ghost test below.
    write(keys::firebaseLevelCounter, 3);
    // Only WARPING is real flight. WARP_ANIM, despite its name, still takes the hit.
    for (const Case& c : {Case{PlayerState::WALKING, 8}, Case{PlayerState::WARP_ANIM, 8},
                          Case{PlayerState::SLICING, 8}, Case{PlayerState::WARPING, 0}}) {
        SCOPED_TRACE(std::string(enumName(c.state)));
        AttackController& ac = codeNinja({0, 0, 0}, c.state);
        Ref<EasyProjectile> rock = &makeProjectile({0, 1, 1.5f});
        frames(1);
        EXPECT_EQ(100 - PlayerHealth::Instance->myHealth, c.damage);
        frames(1);
        // The rock survives just when it did no damage, so a ninja in flight leaves it in the
        // world.
        EXPECT_EQ(bool(rock), c.damage == 0) << "removed on contact";
        world().remove(&ac.object());
        // The rock is gone already in the cases with contact, so the Ref must be tested before it
        // is used.
        if (rock) world().remove(&rock->object());
        world().remove(GameManager::Instance.get());
        frames(1);
    }
}

TEST_F(Projectiles, ProjectileBehindTheNinjaGoesWithoutHurting) {
    codeNinja({0, 0, 0}, PlayerState::WALKING);
    // Half a unit behind and three to the side: it is removed for having passed the ninja, not for
    // touching it.
    Ref<EasyProjectile> rock = &makeProjectile({3, 1, -0.5f});
    frames(2);
    EXPECT_FALSE(rock);
    EXPECT_EQ(PlayerHealth::Instance->myHealth, 100);
}

TEST_F(Projectiles, SlowMotionSpeedKeepsTheRealTimePace) {
    AttackController& ac = codeNinja({0, 0, 0}, PlayerState::WALKING);
    EasyProjectile& rock = makeProjectile({0, 1, 30}, MoveMode::FORWARD);
    rock.ConstantlyAdjustSpeed();
    realSeconds(0.2f);
    // A third of the distance: 30 units give a speed of 10. The tolerance allows for the stretch
    // the rock flies in the meantime.
    EXPECT_NEAR(rock.bulletSpeed, 30 / 3.0f, 0.5f) << "far projectiles speed up";
    ac.MyState = PlayerState::SLICING;
    ac.SetTimeScale(0.1f);
    realSeconds(0.2f);
    // 1.6 / 0.1 is 16 per game second, which at a time scale of 0.1 is 1.6 per real second.
    EXPECT_NEAR(rock.bulletSpeed, 1.6f / 0.1f, 1e-3f);
}

TEST_F(Projectiles, NonStopGroupIsPassedByCuttingItsProjectiles) {
    SceneObject* bombs = world().createObject("Bombs");
    auto* nonStop = bombs->addComponent<EnemyGroup>();
    nonStop->egState = EnemyGroupStates::NON_STOP;
    nonStop->index = 1;
    for (int i = 0; i < 2; ++i) {
        SceneObject* bomb = world().createObject("Bomb", &bombs->transform());
        bomb->transform().setPosition({float(i), 1, 30});
        bomb->addComponent<EasyProjectile>();
    }
    SceneObject* next = world().createObject("Next");
    next->addComponent<EnemyGroup>()->index = 2;
    AttackController& ac = codeNinja({0, 0, 0}, PlayerState::WALKING);
    PlayerNavMesh* route = ac.object().addComponent<PlayerNavMesh>();
    frames(1);
    // With no finished group to hand in, the route starts at index 1, the bombs.
    route->IncrementEnemyGroup(nullptr);
    ASSERT_EQ(route->GetMyEg(), nonStop);
    EXPECT_EQ(nonStop->numOfProjectiles, 2);
    // Each call reports one projectile gone, in place of a real cut. The first leaves one and the
    // route stays, the second leaves none and the route moves to index 2.
    nonStop->CheckIfProjectilesDead(1);
    EXPECT_EQ(route->GetMyEg(), nonStop);
    nonStop->CheckIfProjectilesDead(1);
    EXPECT_EQ(route->GetMyEg(), next->getComponent<EnemyGroup>());
}

TEST_F(Projectiles, GhostTouchLosesTheLevelOnlyWhileWalking) {
    for (PlayerState state : {PlayerState::WALKING, PlayerState::WARPING, PlayerState::SLICING}) {
        SCOPED_TRACE(std::string(enumName(state)));
        AttackController& ac = codeNinja({0, 0, 0}, state);
        // The ghost touches through colliders, and `codeNinja` gives the ninja none.
        ac.object().addComponent<CapsuleCollider>();
        Bullet& ghost = makeGhost({0, 0.5f, 0.3f});
        frames(3);
        EXPECT_EQ(GameManager::Instance->State,
                  state == PlayerState::WALKING ? GameState::Lose : GameState::GamePlay);
        world().remove(&ghost.object());
        world().remove(&ac.object());
        world().remove(&GameManager::Instance->object());
        frames(1);
    }
}

TEST_F(Projectiles, GhostHoversAtNineUnitsAndKeepsShooting) {
    codeNinja({0, 0, 0}, PlayerState::WALKING);
    OneRange& shooting = settings();
    shooting.numShotsOfGhost = 1;
    shooting.immediateGhost = true;
    shooting.timeMultForGhost = 0.2f;  // a shot every 0.7 s of real time
    // Three units too far out: at speed 6 the ghost needs about half a second to reach its
    // distance, then hovers for the rest of the test.
    Bullet& ghost = makeGhost({0, 1, 12});
    ghost.bulletSpeed = 6;
    ghost.AttackLoop();
    realSeconds(3);
    glm::vec3 flat = ghost.transform().position();
    EXPECT_FLOAT_EQ(flat.y, 1) << "keeps its height";
    flat.y = 0;
    EXPECT_NEAR(glm::length(flat), 9, 0.15f);
    // Shots still flying, and those that reached the ninja (4 damage each at counter 1).
    const int hits = (100 - PlayerHealth::Instance->myHealth) / 4;
    // With one shot at once and another every 0.7 s, 3 s hold about five. Asking for four leaves a
    // margin for timing.
    EXPECT_GE(fireballs() + hits, 4);
}

TEST_F(Projectiles, ZeroWaitMultiplierStillFiresOncePerFrame) {
    codeNinja({0, 0, 0}, PlayerState::WALKING);
    OneRange& shooting = settings();
    shooting.numShotsOfGhost = 1;
    shooting.immediateGhost = true;
    // A wait of zero must still give way to the next frame, or the loop would fire for ever within
    // one call.
    shooting.timeMultForGhost = 0;
    // At 40 units no fireball reaches the ninja within ten frames, so none drops out of the count.
    Bullet& ghost = makeGhost({0, 1, 40});
    ghost.AttackLoop();
    // Counted after the loop has started, so the immediate shot is not mistaken for one of the
    // ten.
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
        manager->projectileSettings = c.record;
        // Called by hand, after the record name is in place. A record that fails its check must
        // leave the defaults as they were, a multiplier of 1 and no shots, and not a half-read
        // setting.
        manager->SelectMySetting();
        EXPECT_TRUE(Log::contains(c.logged));
        EXPECT_EQ(manager->mySetting.timeMultForGhost, 1) << "the default setting stays";
        EXPECT_EQ(manager->mySetting.numShotsOfGhost, 0);
        world().remove(&manager->object());
        frames(1);
    }
}

}  // namespace
}  // namespace bw::test
