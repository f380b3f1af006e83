/*
 * Checks projectiles, ghosts and the enemy groups that wake them, in scenes built in code. Most
 * tests put a ninja at the origin with codeNinja(), place rocks or ghosts around it, step frames,
 * and then read health, game state or positions. Managers and health are reached through static
 * instances, so a test that loops over cases removes its objects and steps a frame before the next
 * case. Shooting tests hand their setting to the projectile manager before they call
 * startFiring().
 */
#include "game/enemies/projectile.h"

#include <string>

#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "game/core/saved_keys.h"
#include "game/enemies/combat_fixture.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/ghost.h"
#include "game/player/projectile_manager.h"

namespace bw::test {
namespace {

class Projectiles : public CombatTest {
protected:
    // Position and mode are set before launch(), so the flight starts with both in place. The
    // returned reference dangles once the projectile is removed; callers that expect this take a
    // Ref straight away.
    Projectile& makeProjectile(glm::vec3 at, MoveMode mode = MoveMode::TowardsPlayer) {
        SceneObject* o = world().createObject("Rock");
        o->transform().setPosition(at);
        auto* p = o->addComponent<Projectile>();
        p->mode = mode;
        p->launch();
        return *p;
    }
    // Counts root objects by name, so a fireball that has hit and been removed no longer counts.
    int fireballs() {
        int n = 0;
        for (Transform* root : world().roots())
            if (root->object().name == "Fireball") ++n;
        return n;
    }
    // The scene's projectile manager, built in code.
    ProjectileManager& projectileManager() {
        // Built on the first call and reused afterwards. The component has to set the instance as
        // it is added, since the return line dereferences it at once.
        if (!ProjectileManager::instance)
            world().createObject("Projectiles")->addComponent<ProjectileManager>();
        return *ProjectileManager::instance;
    }
    // Builds a ghost that can touch the ninja through its trigger without being moved by physics.
    // Hunting is switched on by hand because no enemy group is there to wake it.
    Ghost& makeGhost(glm::vec3 at) {
        SceneObject* o = world().createObject("Ghost");
        o->transform().setPosition(at);
        auto* shape = o->addComponent<SphereCollider>();
        shape->isTrigger = true;
        o->addComponent<Rigidbody>()->isKinematic = true;
        auto* ghost = o->addComponent<Ghost>();
        ghost->fireball = {"fireball"};
        ghost->setHunting(true);
        return *ghost;
    }
};

TEST_F(Projectiles, ContactHurtsUnlessTheNinjaIsInFlight) {
    struct Case {
        PlayerState state;
        int damage;
    };
    // Contact damage depends on this saved counter, so it is fixed before any ninja is made; 8 is
    // the damage expected at 3.
    write(keys::firebaseLevelCounter, 3);
    for (const Case& c : {Case{PlayerState::Walking, 8}, Case{PlayerState::WindUp, 8},
                          Case{PlayerState::Slicing, 8}, Case{PlayerState::Warping, 0}}) {
        SCOPED_TRACE(std::string(enumName(c.state)));
        AttackController& attackController = codeNinja({0, 0, 0}, c.state);
        // At 1.5 in front of the ninja the rock is close enough to make contact in the first
        // frame.
        Ref<Projectile> rock = &makeProjectile({0, 1, 1.5f});
        frames(1);
        EXPECT_EQ(100 - PlayerHealth::instance->health, c.damage);
        frames(1);
        EXPECT_EQ(bool(rock), c.damage == 0) << "removed on contact";
        // Damage is measured from 100 in each pass, so ninja and manager are both replaced. The
        // extra frame lets the removals finish before the next codeNinja().
        world().remove(&attackController.object());
        if (rock) world().remove(&rock->object());
        world().remove(GameManager::instance.get());
        frames(1);
    }
}

TEST_F(Projectiles, ProjectileBehindTheNinjaGoesWithoutHurting) {
    codeNinja({0, 0, 0}, PlayerState::Walking);
    // Slightly behind the ninja, and 3 to the side so that contact can't be what removes it.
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
    // The expected speed is a third of the distance: 30 / 3 = 10.
    EXPECT_NEAR(rock.speed, 30 / 3.0f, 0.5f) << "far projectiles speed up";
    attackController.state = PlayerState::Slicing;
    attackController.setTimeScale(0.1f);
    realSeconds(0.2f);
    // Speed is in game time: 1.6 / 0.1 = 16 units a game second, which at scale 0.1 is still 1.6 a
    // real second.
    EXPECT_NEAR(rock.speed, 1.6f / 0.1f, 1e-3f);
}

// Its catch-up speed grows with the distance, so one flying away would speed up without bound.
TEST_F(Projectiles, ProjectileFlyingAwayIsRemovedOnceItCanNeverComeBack) {
    codeNinja({0, 0, 0}, PlayerState::Walking);
    Projectile& rock = makeProjectile({0, 1, 20}, MoveMode::Forward);
    rock.startSpeedTracking();
    Ref<Projectile> flying = &rock;
    // At a third of the distance, a rock moving away would multiply its distance by about 2.7
    // every 3 s, so 200 s is ample for it to get out of reach. Only the Ref is read afterwards, as
    // the reference is dead by then.
    realSeconds(200);
    ASSERT_FALSE(flying);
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
    // One of two is left, so the route stays. The second cut brings the count to 0, and the group
    // itself moves the route on to index 2 without another advanceRoute() call.
    nonStop->onProjectilesCut(1);
    EXPECT_EQ(route->currentGroup(), nonStop);
    nonStop->onProjectilesCut(1);
    EXPECT_EQ(route->currentGroup(), next->getComponent<EnemyGroup>());
}

// The group the route makes next sets its loose projectiles flying and its ghosts hunting; a group
// it leaves stops them. A projectile an enemy holds waits for the throw.
TEST_F(Projectiles, TheNextGroupWakesItsLooseProjectilesAndGhosts) {
    codeNinja({0, 0, 0}, PlayerState::Walking);
    EnemyGroup* group = nullptr;
    Projectile* loose = nullptr;
    Projectile* held = nullptr;
    Ghost* ghost = nullptr;
    {
        // The scope holds the start of the components back until their fields and parents are set.
        World::BuildScope build(world());
        SceneObject* root = world().createObject("Group");
        group = root->addComponent<EnemyGroup>();
        group->behaviour = EnemyGroupBehaviour::Stationary;
        SceneObject* rock = world().createObject("Loose Rock", &root->transform());
        rock->transform().setPosition({0, 1, 30});
        loose = rock->addComponent<Projectile>();
        SceneObject* thrower = world().createObject("Thrower", &root->transform());
        thrower->transform().setPosition({5, 0, 30});
        // Without this the thrower could throw its rock, and the held projectile would become
        // active for a reason other than the group's wake-up.
        thrower->addComponent<EnemyController>()->doNotThrowProjectile = true;
        held = world().createObject("Held Rock", &thrower->transform())->addComponent<Projectile>();
        SceneObject* floating = world().createObject("Ghost", &root->transform());
        floating->transform().setPosition({0, 1, 20});
        ghost = floating->addComponent<Ghost>();
        ghost->speed = 6;
    }
    frames(1);
    const auto ghostDistance = [&] { return glm::length(ghost->transform().position()); };

    group->setNext(true);
    EXPECT_TRUE(loose->active);
    EXPECT_FALSE(held->active);
    float before = ghostDistance();
    realSeconds(0.5f);
    // At speed 6 the ghost can cover 3 units in half a second; more than 2 is asked. From 20 away
    // it doesn't get near the distance where it hovers.
    EXPECT_LT(ghostDistance(), before - 2) << "a hunting ghost closes in";

    group->setNext(false);
    EXPECT_FALSE(loose->active);
    before = ghostDistance();
    realSeconds(0.5f);
    EXPECT_FLOAT_EQ(ghostDistance(), before) << "a ghost left behind stays put";
}

TEST_F(Projectiles, GhostTouchLosesTheLevelOnlyWhileWalking) {
    for (PlayerState state : {PlayerState::Walking, PlayerState::Warping, PlayerState::Slicing}) {
        SCOPED_TRACE(std::string(enumName(state)));
        AttackController& attackController = codeNinja({0, 0, 0}, state);
        // The ghost's trigger needs a collider on the ninja to overlap.
        attackController.object().addComponent<CapsuleCollider>();
        Ghost& ghost = makeGhost({0, 0.5f, 0.3f});
        frames(3);
        EXPECT_EQ(GameManager::instance->state(),
                  state == PlayerState::Walking ? GameState::Lose : GameState::GamePlay);
        world().remove(&ghost.object());
        world().remove(&attackController.object());
        // The manager holds the Lose state of the walking case, which would otherwise carry over
        // into the next one.
        world().remove(&GameManager::instance->object());
        frames(1);
    }
}

TEST_F(Projectiles, GhostHoversAtNineUnitsAndKeepsShooting) {
    codeNinja({0, 0, 0}, PlayerState::Walking);
    // A copy of the current setting is changed and handed back, so fields not named here keep
    // their values.
    ProjectileRange shooting = projectileManager().levelSetting();
    shooting.numShotsOfGhost = 1;
    shooting.immediateGhost = true;
    shooting.ghostWaitFactor = 0.2f;  // a shot every 0.7 s of real time
    projectileManager().useSetting(shooting);
    Ghost& ghost = makeGhost({0, 1, 12});
    ghost.speed = 6;
    ghost.startFiring();
    realSeconds(3);
    glm::vec3 flat = ghost.transform().position();
    EXPECT_FLOAT_EQ(flat.y, 1) << "keeps its height";
    flat.y = 0;
    // From 12 to 9 at speed 6 takes half a second, which leaves 2.5 s in which the ghost must hold
    // its distance. Height is zeroed first because the range is measured on the ground plane.
    EXPECT_NEAR(glm::length(flat), 9, 0.15f);
    // Shots still flying, and those that reached the ninja (4 damage each at counter 1).
    const int hits = (100 - PlayerHealth::instance->health) / 4;
    // With an immediate first shot and 0.7 s between shots, 3 s has room for five, at 0, 0.7, 1.4,
    // 2.1 and 2.8. Asking for four allows for frame rounding.
    EXPECT_GE(fireballs() + hits, 4);
}

TEST_F(Projectiles, ZeroWaitMultiplierStillFiresOncePerFrame) {
    codeNinja({0, 0, 0}, PlayerState::Walking);
    ProjectileRange shooting = projectileManager().levelSetting();
    shooting.numShotsOfGhost = 1;
    shooting.immediateGhost = true;
    shooting.ghostWaitFactor = 0;
    projectileManager().useSetting(shooting);
    // Far enough away that no fireball lands during the ten frames, which would lower the count.
    Ghost& ghost = makeGhost({0, 1, 40});
    ghost.startFiring();
    // Counted after startFiring(), so a shot fired at once is part of the baseline and not of the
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
        // A new manager for each record, since projectileManager() would hand back the same one.
        // The record name must be set before selectLevelSetting() reads it.
        auto* manager = world().createObject("Projectiles")->addComponent<ProjectileManager>();
        manager->recordName = c.record;
        manager->selectLevelSetting();
        EXPECT_TRUE(Log::contains(c.logged));
        // A rejected record must leave no partial values behind: the wait factor stays 1 and the
        // shot count 0.
        EXPECT_EQ(manager->levelSetting().ghostWaitFactor, 1) << "the default setting stays";
        EXPECT_EQ(manager->levelSetting().numShotsOfGhost, 0);
        world().remove(&manager->object());
        frames(1);
    }
}

}  // namespace
}  // namespace bw::test
