#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/core/layers.h"
#include "game/enemies/projectile.h"
#include "game/slicing/line_scanner.h"
#include "slicing_test.h"

namespace bw::test {
namespace {

using Names = std::vector<std::string>;

class LineScanTest : public SlicingTest {
protected:
    LineScanTest() {
        makeCamera();
        attackController = &makeNinja(PlayerState::Walking);
        SceneObject* o = world().createObject("Slicing");
        o->addComponent<AudioSource>()->clip = "armourClank";
        scanner = o->addComponent<LineScanner>();
        scanner->armourHitSound = o->getComponent<AudioSource>();
    }

    Names scan(glm::vec3 from, glm::vec3 to) {
        std::vector<Ref<SceneObject>> hits;
        scanner->findTargetsAlongStroke(from, to, hits);
        Names names;
        for (const auto& h : hits) names.push_back(h ? h->name : "<gone>");
        return names;
    }
    // A stroke along the screen row of `a`, from 40 px before it to 40 px past `b`.
    Names scanAcross(SceneObject& a, SceneObject& b) {
        const glm::vec3 from = screenOf(a) - glm::vec3(40, 0, 0);
        const glm::vec3 to = glm::vec3(screenOf(b).x + 40, from.y, 0);
        return scan(from, to);
    }
    SceneObject& enemyOf(EnemyGroup& g, const std::string& name) {
        return makeBox(name, &g.transform(), g.transform().position() + glm::vec3(0, 1, 0));
    }
    // A thrown rock: the projectile object, its cuttable mesh below it.
    SceneObject& rock(glm::vec3 at) {
        SceneObject* p = world().createObject("Rock");
        p->transform().setPosition(at);
        p->addComponent<Projectile>();
        return makeBox("P", &p->transform(), at, "Untagged");
    }
    void setCurrent(EnemyGroup& g) { RouteWalker::instance->makeCurrent(g); }

    AttackController* attackController = nullptr;
    LineScanner* scanner = nullptr;
};

struct GroupCase {
    const char* what;
    EnemyGroupBehaviour left, right;
    bool leftIsCurrent;
    float leftZ, rightZ;  // distance of each group from the ninja
    Names expected;
};

// The stroke runs left to right across one enemy of each group.
TEST_F(LineScanTest, WalkingStrokeKeepsToOneGroup) {
    using S = EnemyGroupBehaviour;
    const std::vector<GroupCase> cases = {
        {"another group is left out", S::Idle, S::Idle, true, 10, 10, {"L"}},
        {"a group first crossed off the route claims the stroke",
         S::Idle,
         S::Idle,
         false,
         10,
         10,
         {}},
        {"a NON_STOP group wins over the current one", S::Idle, S::NonStop, true, 10, 20, {"R"}},
        {"the nearer NON_STOP group wins", S::NonStop, S::NonStop, true, 20, 8, {"R"}},
        {"the farther NON_STOP group loses", S::NonStop, S::NonStop, true, 8, 20, {"L"}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyGroup& left = makeGroup("Left", {-2, 0, c.leftZ}, c.left);
        EnemyGroup& right = makeGroup("Right", {2, 0, c.rightZ}, c.right);
        setCurrent(c.leftIsCurrent ? left : right);
        SceneObject& l = enemyOf(left, "L");
        SceneObject& r = enemyOf(right, "R");
        frames();
        EXPECT_EQ(scanAcross(l, r), c.expected);
        world().remove(&left.object());
        world().remove(&right.object());
        frames();
    }
}

TEST_F(LineScanTest, ProjectilesComeLastAndOnceAndLetANonStopGroupJoin) {
    EnemyGroup& current = makeGroup("Current", {0, 0, 10});
    EnemyGroup& passing = makeGroup("Passing", {3, 0, 14}, EnemyGroupBehaviour::NonStop);
    setCurrent(current);
    SceneObject& p = rock({-3, 1, 6});
    SceneObject& l = enemyOf(current, "L");
    enemyOf(passing, "R");
    frames();
    // The rock is crossed by many rays of the walking scan; it is listed once, after the enemies.
    EXPECT_EQ(scanAcross(p, *world().findObject("R")), (Names{"L", "R", "P"}));
    EXPECT_EQ(scanAcross(l, l), (Names{"L"}));
}

TEST_F(LineScanTest, SlicingStrokeStopsAtArmourFirstHit) {
    EnemyGroup& group = makeGroup("Group", {0, 0, 10});
    setCurrent(group);
    attackController->state = PlayerState::Slicing;
    attackController->engage(&group, nullptr);
    SceneObject& enemy = enemyOf(group, "E");
    SceneObject& armour =
        makeBox("Armour", &group.transform(), {-3, 1, 10}, "Untagged", layers::kArmourHit);
    frames();
    const glm::vec3 atArmour = screenOf(armour), atEnemy = screenOf(enemy);
    // Slicing mode casts at the start and the midpoint: the armour first cuts nothing at all.
    EXPECT_EQ(scan(atArmour, atEnemy + (atEnemy - atArmour)), Names{});
    EXPECT_TRUE(scanner->armourHitSound->isPlaying());
    // Armour after an enemy does not stop the stroke.
    EXPECT_EQ(scan(atEnemy, atArmour + (atArmour - atEnemy)), Names{"E"});
}

TEST_F(LineScanTest, SlicingStrokeCutsOnlyTheGroupBeingAttacked) {
    EnemyGroup& attacked = makeGroup("Attacked", {-2, 0, 10});
    EnemyGroup& other = makeGroup("Other", {2, 0, 10});
    setCurrent(attacked);
    attackController->state = PlayerState::Slicing;
    attackController->engage(&attacked, nullptr);
    SceneObject& mine = enemyOf(attacked, "Mine");
    SceneObject& theirs = enemyOf(other, "Theirs");
    frames();
    EXPECT_EQ(scan(screenOf(theirs), screenOf(theirs)), Names{});
    EXPECT_EQ(scan(screenOf(mine), screenOf(theirs)), Names{"Mine"});
}

// The cutting view may stand far back to frame a wide group: a slicing stroke still cuts its far
// side, but nothing far beyond the group.
TEST_F(LineScanTest, SlicingStrokeReachesTheAttackedGroupHoweverFarTheCameraStands) {
    EnemyGroup& group = makeGroup("Group", {0, 0, 20});
    setCurrent(group);
    attackController->state = PlayerState::Slicing;
    attackController->engage(&group, nullptr);
    SceneObject& far = enemyOf(group, "Far");  // 30 m from the camera
    SceneObject& behind = rock({5, 1, 40});
    frames();
    EXPECT_GT(scanner->slicingReach(*Camera::main()), 30.0f);
    EXPECT_LT(scanner->slicingReach(*Camera::main()), 50.0f);
    EXPECT_EQ(scan(screenOf(far) - glm::vec3(0, 40, 0), screenOf(far) + glm::vec3(0, 40, 0)),
              Names{"Far"});
    EXPECT_EQ(scan(screenOf(behind) - glm::vec3(40, 0, 0), screenOf(behind) + glm::vec3(40, 0, 0)),
              Names{});
}

// A stroke as far from the screen's corner at its end as at its start used to stop after one
// pixel; the scan now walks the whole stroke.
TEST_F(LineScanTest, WalkingScanReachesTheEndOfAStrokeAcrossTheScreenOrigin) {
    EnemyGroup& group = makeGroup("Group", {0, 0, 10});
    setCurrent(group);
    const glm::vec2 from{600, 800}, to{800, 600};
    const Ray ray = Camera::main()->screenPointToRay({780, 620});
    makeBox("NearTheEnd", &group.transform(), ray.at(20));
    frames();
    EXPECT_EQ(scan({from, 0}, {to, 0}), Names{"NearTheEnd"});
    EXPECT_EQ(scan({from, 0}, {from + (to - from) * 0.5f, 0}), Names{});
}

// One enemy somewhere along a long piece of a stroke: in either mode the scan finds it, however far
// from the piece's start and middle it lies, up to the piece's very end.
TEST_F(LineScanTest, AnEnemyAnywhereAlongAPieceIsFoundUpToItsEnd) {
    EnemyGroup& group = makeGroup("Group", {0, 0, 10});
    setCurrent(group);
    attackController->engage(&group, nullptr);
    const glm::vec2 from{100, 900}, to{1000, 900};
    for (const PlayerState state : {PlayerState::Walking, PlayerState::Slicing}) {
        attackController->state = state;
        for (const float along : {0.0f, 0.1f, 0.3f, 0.7f, 0.9f, 1.0f}) {
            SCOPED_TRACE(::testing::Message()
                         << "state " << int(state) << ", " << along << " of the way");
            const Ray ray = Camera::main()->screenPointToRay(from + (to - from) * along);
            SceneObject& enemy = makeBox("E", &group.transform(), ray.at(12));
            frames();
            EXPECT_EQ(scan({from, 0}, {to, 0}), Names{"E"});
            world().remove(&enemy);
            frames();
        }
    }
}

}  // namespace
}  // namespace bw::test
