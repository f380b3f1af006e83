/*
 * Checks the AttackController's warps from start to finish: the long warp, which goes from Walking
 * through WindUp and Warping to Slicing, the quick warp, which throws the sword and dashes, and
 * the end of a group, which gives time and route back. Tests either fly the warp for real or use
 * arriveAt() to begin in the state a landing leaves. Time scale, warp block and attack state are
 * shared by all these paths, so many tests check that they are restored together. Durations are
 * measured in real seconds, with a tolerance of one and a half frames in most cases.
 */
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "engine/render/renderer.h"
#include "game/bosses/gem_key.h"
#include "game/core/saved_keys.h"
#include "game/enemies/enemy_armour.h"
#include "game/player/camera_controller.h"
#include "game/player/player_anim.h"
#include "game/progression/upgrade_panel.h"
#include "route_fixture.h"

namespace bw::test {
namespace {

// Base of the parameterised fixtures below, which add only their case type.
class Warp : public RouteTest {
protected:
    SceneObject& front() { return object("Front"); }
    // The ninja as the arrival leaves it: slicing the first group in slow motion.
    void arriveAt(const std::string& groupName, const std::string& enemy) {
        // Sets by hand what a flight would leave behind, so the end of a group can be tested
        // without waiting for one.
        attack().state = PlayerState::Slicing;
        attack().engage(&group(groupName), &object(enemy));
        attack().blockWarps();
    }
    // True as soon as one renderer under the ninja is enabled, so a false result means the whole
    // body is hidden.
    bool bodyShown() {
        for (Renderer* r : route().object().getComponentsInChildren<Renderer>(true))
            if (r->enabled()) return true;
        return false;
    }
};

TEST_F(Warp, FliesToTheGroupAndArrivesInSlowMotion) {
    play("route_warp");
    frames(10);
    attack().initialiseWarp(&front(), nullptr, false);
    ASSERT_EQ(attack().state, PlayerState::WindUp);
    // At normal walking speed the duration is the square root of the distance divided by 37, so
    // these bounds fit targets roughly 14 to 35 units away.
    const float w = attack().warpDuration;
    EXPECT_GT(w, 0.1f);
    EXPECT_LT(w, 0.16f);

    // The wind-up animation calls startFlight().
    ASSERT_GE(secondsUntil([&] { return attack().state == PlayerState::Warping; }, 2), 0);
    EXPECT_FALSE(bodyShown());
    const float flight = secondsUntil([&] { return attack().state == PlayerState::Slicing; }, 2);
    // The flight lasts two and a half times the warp duration: a duration of 0.12 s gives 0.3 s in
    // the air.
    EXPECT_NEAR(flight, 2.5f * w, 1.5f * kFrame);
    EXPECT_TRUE(bodyShown());
    EXPECT_TRUE(attack().warpsBlocked());

    // Landed 4.9 units plus the lead in front of the target (the group's centre sums to x = 0,
    // so the target stands in for it), on the floor.
    const glm::vec3 target = front().transform().position();
    // 4.9 plus a lead of 1 makes the 5.9 units.
    EXPECT_NEAR(ninjaPosition().z, target.z - 5.9f, 0.05f);
    EXPECT_NEAR(ninjaPosition().y, 0, 0.05f);
    // The sword is back under the hand once the ninja has landed.
    EXPECT_EQ(attack().sword->transform().parent(), &attack().swordHand->transform());

    realSeconds(0.25f);
    EXPECT_FLOAT_EQ(time().timeScale(), AttackController::kSlowMotionScale);
    // The physics step shrinks with the time scale, 0.02 times a tenth, so slow motion keeps the
    // same number of steps per real second.
    EXPECT_FLOAT_EQ(time().fixedDeltaTime(), 0.002f);
}

TEST_F(Warp, FasterWalkingShortensTheWarpUpToOnePointSevenTimes) {
    play("route_warp");
    frames(10);
    // The unboosted duration; at 25 units it would be 5 / 37, about 0.135 s.
    const float base =
        std::sqrt(glm::distance(ninjaPosition(), front().transform().position())) / 37;
    // Each pair holds the walking speed as a multiple of the original and the divisor expected for
    // the duration. Slower walking does not lengthen the warp, so 0.5 gives 1, and the gain ends
    // at 1.7, so 2 gives 1.7.
    for (auto [speedFactor, shorter] :
         {std::pair{0.5f, 1.0f}, {1.0f, 1.0f}, {1.5f, 1.5f}, {2.0f, 1.7f}}) {
        // The warp started in the round before left the state at WindUp, from which no new one
        // would be accepted.
        attack().state = PlayerState::Walking;
        // The factor is relative to the last walking speed, so each round aims at a multiple of
        // the original speed and the boosts do not pile up.
        route().boostWarpSpeed(route().originalSpeed * speedFactor / route().lastWalkingSpeed);
        attack().initialiseWarp(&front(), nullptr, false);
        EXPECT_NEAR(attack().warpDuration, base / shorter, 1e-5f) << speedFactor;
    }
}

// One situation in which a warp is asked for: arrange() brings it about, force is passed on to
// initialiseWarp(), and accepted says whether the wind-up must begin.
struct RefusedCase {
    const char* name;
    void (*arrange)(AttackController&, SceneObject& target);
    bool force;
    bool accepted;
};

class WarpGate : public Warp, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(WarpGate, StartsOnlyFromWalkingWithASwordAndAHittableTarget) {
    play("route_warp");
    GetParam().arrange(attack(), front());
    // Read after arrange(), because a refused warp must leave the state as the case set it,
    // Slicing for example, and not turn it into Walking.
    const PlayerState before = attack().state;
    attack().initialiseWarp(&front(), nullptr, GetParam().force);
    EXPECT_EQ(attack().state, GetParam().accepted ? PlayerState::WindUp : before);
}

// Each refused case spoils a single condition of the accepted one. The two blocked cases differ
// only in force, which overrides the block.
INSTANTIATE_TEST_SUITE_P(
    Cases, WarpGate,
    ::testing::Values(
        RefusedCase{"Walking", [](AttackController&, SceneObject&) {}, false, true},
        RefusedCase{"Slicing",
                    [](AttackController& attackController, SceneObject&) {
                        attackController.state = PlayerState::Slicing;
                    },
                    false, false},
        RefusedCase{"Warping",
                    [](AttackController& attackController, SceneObject&) {
                        attackController.state = PlayerState::Warping;
                    },
                    false, false},
        RefusedCase{
            "Blocked",
            [](AttackController& attackController, SceneObject&) { attackController.blockWarps(); },
            false, false},
        RefusedCase{
            "BlockedButForced",
            [](AttackController& attackController, SceneObject&) { attackController.blockWarps(); },
            true, true},
        RefusedCase{"NoSword",
                    [](AttackController& attackController, SceneObject&) {
                        attackController.holdSword(nullptr);
                    },
                    false, false},
        RefusedCase{"TargetOnLayerZero", [](AttackController&, SceneObject& t) { t.setLayer(0); },
                    false, false},
        RefusedCase{"NoRouteTarget",
                    [](AttackController&, SceneObject&) { RouteWalker::instance->loseTarget(); },
                    false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A flight or end of group that cannot go on sends the ninja walking at normal speed.
TEST_F(Warp, FlightWithoutAGroupReturnsToWalking) {
    play("route_warp");
    for (bool withTarget : {false, true}) {
        // State, block and slow motion are set to what an interrupted warp could leave, so the
        // checks below show that each is undone.
        attack().state = PlayerState::WindUp;
        attack().blockWarps();
        attack().setTimeScale(0.1f);
        attack().engage(nullptr, withTarget ? &front() : nullptr);
        // The route's own group may not be used when it is passed without stopping.
        group("First").behaviour = EnemyGroupBehaviour::NonStop;

        attack().startFlight();

        EXPECT_EQ(attack().state, PlayerState::Walking) << withTarget;
        EXPECT_EQ(time().timeScale(), 1.0f);
        EXPECT_FALSE(attack().warpsBlocked());
    }
}

TEST_F(Warp, EndOfGroupWithoutTheSlicingCameraReturnsToWalking) {
    play("route_warp");
    // Without the controller playGroupEnd() cannot switch cameras, and it must still release the
    // ninja.
    world().remove(world().findComponent<CameraController>());
    frames(1);
    arriveAt("First", "Front");
    attack().setTimeScale(0.1f);

    attack().startSequence(attack().playGroupEnd());

    EXPECT_TRUE(Log::contains("Switch to slicing failed"));
    EXPECT_EQ(attack().state, PlayerState::Walking);
    EXPECT_EQ(time().timeScale(), 1.0f);
    EXPECT_FALSE(attack().warpsBlocked());
}

// One kind of group end: the scene, a change made to the group or the game before arrival, and the
// real seconds to wait before time speeds up again.
struct GroupEndCase {
    const char* name;
    const char* scene;
    void (*arrange)(EnemyGroup&);
    float wait;
};

class GroupEnd : public Warp, public ::testing::WithParamInterface<GroupEndCase> {};

// The wait before the time ramp counts real time while the game runs at a tenth; afterwards
// the game is back at normal speed exactly and the ninja walks to the next group.
TEST_P(GroupEnd, WaitsInRealTimeThenRestoresNormalSpeed) {
    play(GetParam().scene);
    // The names come from the route, so the same body serves scenes whose groups and enemies are
    // named differently.
    const std::string groupName = route().currentGroup()->object().name;
    const std::string enemy = route().targetEnemy->object().name;
    GetParam().arrange(group(groupName));
    arriveAt(groupName, enemy);

    attack().startSequence(attack().playGroupEnd());
    frames(3);
    EXPECT_FLOAT_EQ(time().timeScale(), AttackController::kSlowMotionScale);
    // Cutting becomes blocked when the wait is over, which makes it the mark to measure by. The
    // three frames already spent are added back.
    const float waited = 3 * kFrame + secondsUntil([&] { return attack().cuttingBlocked; }, 6);
    EXPECT_NEAR(waited, GetParam().wait, 1.5f * kFrame);

    // Cutting is allowed again once the ramp has ended, so from here on the time scale must be
    // exactly 1, not merely close.
    ASSERT_GE(secondsUntil([&] { return !attack().cuttingBlocked; }, 2), 0);
    EXPECT_EQ(time().timeScale(), 1.0f);
    EXPECT_EQ(time().fixedDeltaTime(), 0.02f);
    // Walking again (or, after the last group, disabled by the win).
    EXPECT_NE(attack().state, PlayerState::Slicing);
    EXPECT_FALSE(attack().warpsBlocked());
}

// With another group to come the wait is 2 s, after the only group 2.5 s. A chainsaw adds 0.3 s to
// either base: 2 becomes 2.3, and the boss level's 4 becomes 4.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupEnd,
    ::testing::Values(
        GroupEndCase{"TwoGroups", "route_warp", [](EnemyGroup&) {}, 2},
        GroupEndCase{"OneGroup", "route_single", [](EnemyGroup&) {}, 2.5f},
        GroupEndCase{"BossLevel", "route_warp",
                     [](EnemyGroup&) { GameManager::instance->isBoss = true; }, 4},
        GroupEndCase{"BossGroup", "route_warp", [](EnemyGroup& g) { g.isBoss = true; }, 3},
        GroupEndCase{"HitByExplosion", "route_warp", [](EnemyGroup& g) { g.markTrapDiced(); },
                     1.4f},
        GroupEndCase{"Chainsaw", "route_warp",
                     [](EnemyGroup&) { GameManager::instance->isChainsaw = true; }, 2.3f},
        GroupEndCase{"BossLevelChainsaw", "route_warp",
                     [](EnemyGroup&) {
                         GameManager::instance->isBoss = true;
                         GameManager::instance->isChainsaw = true;
                     },
                     4.3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Warp, EndOfGroupMovesTheRouteOn) {
    play("route_warp");
    arriveAt("First", "Front");
    attack().startSequence(attack().playGroupEnd());
    // The warp block is lifted late in the sequence, so by then the route has moved on and the
    // next walk has begun.
    ASSERT_GE(secondsUntil([&] { return !attack().warpsBlocked(); }, 5), 0);
    EXPECT_EQ(route().currentGroup(), &group("Second"));
    EXPECT_EQ(route().playerAnim->requestedState, "STREAK");
}

// Strokes within a quick warp's 0.1 s join it: three end as one does, with one arrival.
TEST_F(Warp, QuickWarpsWithinOneWindowStartOneCut) {
    const auto arrivalsAfter = [&](int strokes) {
        load("route_single");
        frames(15);
        // Five units is within the stop distance, so the ninja stands still and only the strokes
        // act.
        object("Enemy").transform().setPosition(ninjaPosition() + glm::vec3(0, 0, 5));
        input().tap(time().frameCount() + 1, kOpenGround);
        frames(2);
        // Cleared for each run, so the two counts do not add up.
        Log::clear();
        // The strokes start at frames 0, 2 and 4; the third comes after about 0.067 s, still
        // inside the window.
        for (int i = 0; i < strokes; ++i) {
            attack().startQuickWarp(object("Enemy"));
            frames(2);
        }
        EXPECT_GE(secondsUntil([&] { return attack().state == PlayerState::Slicing; }, 1), 0);
        // Twenty more frames give a second arrival, if a stroke had queued one, time to be logged.
        frames(20);
        EXPECT_FALSE(attack().isQuickWarping);
        return std::count_if(Log::lines().begin(), Log::lines().end(),
                             [](const LogLine& l) { return l.text == "SLCING MODE"; });
    };
    // Three strokes are compared with a single one rather than with a fixed number, so the test
    // does not depend on how often one arrival writes the line.
    EXPECT_EQ(arrivalsAfter(3), arrivalsAfter(1));
}

// A start distance and group behaviour, with the dash time they must lead to.
struct QuickCase {
    const char* name;
    float distance;
    EnemyGroupBehaviour state;
    float dash;  // seconds of the dash to 5 units in front; 0: none
};

class QuickWarp : public Warp, public ::testing::WithParamInterface<QuickCase> {};

TEST_P(QuickWarp, ThrowsTheSwordAndDashesOnlyFromBeyondSixUnits) {
    load("route_single");
    frames(15);
    group("Group").behaviour = GetParam().state;
    const glm::vec3 start = ninjaPosition();
    // Both distances used, 5 and 7, are inside the stop distance of 8, so the route itself does
    // not walk the ninja closer.
    object("Enemy").transform().setPosition(start + glm::vec3(0, 0, GetParam().distance));
    input().tap(time().frameCount() + 1, kOpenGround);
    frames(2);
    const glm::vec3 standing = ninjaPosition();

    attack().startQuickWarp(object("Enemy"));
    EXPECT_TRUE(attack().isQuickWarping);
    ASSERT_GE(secondsUntil([&] { return attack().state == PlayerState::Slicing; }, 1), 0);
    EXPECT_FALSE(attack().isQuickWarping);
    EXPECT_TRUE(attack().warpsBlocked());

    // The sword throw alone reaches an enemy this near, so the ninja must not have moved.
    if (GetParam().dash == 0) {
        frames(10);
        EXPECT_LT(glm::distance(ninjaPosition(), standing), 1e-3f);
        return;
    }
    // The clock starts when slicing begins. From 7 units the dash covers 2 and ends 5 in front of
    // the enemy; the extra 0.01 lets the end be seen despite rounding.
    const float dash = secondsUntil([&] { return distanceToTarget() < 5.01f; }, 1);
    EXPECT_NEAR(dash, GetParam().dash, 1.5f * kFrame);
    EXPECT_NEAR(distanceToTarget(), 5, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuickWarp,
                         ::testing::Values(QuickCase{"Close", 5, EnemyGroupBehaviour::Idle, 0},
                                           QuickCase{"Dash", 7, EnemyGroupBehaviour::Idle, 0.1f},
                                           QuickCase{"DashAtProjectiles", 7,
                                                     EnemyGroupBehaviour::Projectile, 0.06f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// The parameter says whether the armoured group is a boss group.
class ArmouredWarp : public Warp, public ::testing::WithParamInterface<bool> {};

// Armour that the cuts do not break is broken by force: 6 s of real time (20 polls of 0.3 s),
// 8.1 s for a boss group (27 polls).
TEST_P(ArmouredWarp, LandingHitsTheArmourAndTheTimeoutBreaksIt) {
    const bool boss = GetParam();
    play("route_armour");
    group("Armoured").isBoss = boss;
    auto* armour = object("Knight").getComponent<EnemyArmour>();
    // Far more points than the landing takes away, so only the timeout can end the fight.
    armour->setPointsLeft(1000);
    frames(10);

    attack().initialiseWarp(&object("Knight"), nullptr, false);
    ASSERT_GE(secondsUntil([&] { return attack().state == PlayerState::Slicing; }, 3), 0);
    frames(1);
    // The landing counts as two hits of the current damage, applied within a frame of the arrival.
    EXPECT_EQ(armour->pointsLeft(), 1000 - 2 * UpgradePanel::currentDamage());

    const float held = secondsUntil([&] { return attack().state == PlayerState::Walking; }, 12);
    // The added 0.2 s allows for the way from the break to walking; with the tolerance a regular
    // group may take 5.95 to 6.45 s and a boss group 8.05 to 8.55 s.
    EXPECT_NEAR(held, (boss ? 8.1f : 6.0f) + 0.2f, 0.25f);
    frames(1);
    // The component is looked up afresh, because the pointer taken at the start no longer leads to
    // a live one.
    EXPECT_EQ(object("Knight").getComponent<EnemyArmour>(), nullptr);
    EXPECT_EQ(time().timeScale(), 1.0f);
    // The warp block outlasts the return to walking for a moment, so it is checked only after this
    // pause.
    realSeconds(0.6f);
    EXPECT_FALSE(attack().warpsBlocked());
    EXPECT_EQ(route().currentGroup(), &group("Second"));
}

INSTANTIATE_TEST_SUITE_P(Groups, ArmouredWarp, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Boss" : "Regular"; });

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// Follows a key from the dropped group until it is collected and gone.
TEST_F(Warp, DroppingTheGroupSendsItsGemKeyToTheNinja) {
    play("route_warp");
    SceneObject* key = world().createObject("Key", &group("First").transform());
    key->transform().setLocalPosition({0, 2, 0});
    key->addComponent<GemKey>();
    // A Ref turns empty when its object is destroyed, so it can be asked about the key after that,
    // which the raw pointer cannot.
    Ref<SceneObject> keyRef = key;
    arriveAt("First", "Front");
    // Gems are a saved value, so the gain of 10 is measured against the count before the drop.
    const int gemsBefore = read(keys::gems);

    attack().dropAll(0.01f);
    EXPECT_EQ(attack().state, PlayerState::Walking);
    ASSERT_GE(secondsUntil([&] { return read(keys::gems) == gemsBefore + 10; }, 4), 0);
    // The gems are credited first and the key may vanish later, so the two are waited for one
    // after the other.
    ASSERT_GE(secondsUntil([&] { return !keyRef; }, 4), 0);
    EXPECT_TRUE(Log::contains("collect key called"));
}

}  // namespace
}  // namespace bw::test
