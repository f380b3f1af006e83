/*
 * Cuts unit cubes with the slice resolver and checks what a cut does besides splitting a mesh:
 * wearing down armour, killing a hostage, telling an interactable, counting projectiles. There are
 * two ways in: attempt gives attemptSlice one target and a world plane, while strokeDown gives
 * slicingModeSlice a screen stroke with its target already named. Both start a sequence that goes
 * on over the following frames, so results are read after some frames have run. The measure is the
 * number of Sliceable components below a root: one for a whole cube, two after a cut. Trap dicing
 * has its own static entry point.
 */
#include <memory>
#include <string>

#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_builder.h"
#include "engine/slice/sliceable.h"
#include "game/enemies/enemy_armour.h"
#include "game/enemies/hostage.h"
#include "game/enemies/interactable.h"
#include "game/enemies/projectile.h"
#include "game/progression/upgrade_panel.h"
#include "game/slicing/line_scanner.h"
#include "game/slicing/slice_resolver.h"
#include "game/slicing/trap_dicer.h"
#include "slicing_test.h"

namespace bw::test {
namespace {

// Counts the cuts that reach it.
class CountingInteractable : public Interactable {
public:
    void onSliced() override { ++sliced; }
    int sliced = 0;
};

class SliceAttemptTest : public SlicingTest {
protected:
    SliceAttemptTest() {
        makeCamera();
        attackController = &makeNinja(PlayerState::Slicing);
        group = &makeGroup("Group", {0, 0, 0});
        // Engaging makes this the attacked group, which the dicing test tells apart from another
        // group in the scene.
        attackController->engage(group, nullptr);
        SceneObject* slicing = world().createObject("Slicing");
        slicing->addComponent<LineScanner>();
        resolver = slicing->addComponent<SliceResolver>();
        slicing->addComponent<TrapDicer>();
    }

    // A cuttable one-unit cube under `parent` (the group when none).
    SceneObject& cube(const std::string& name, const std::string& tag = "Enemy",
                      Transform* parent = nullptr) {
        // The centre is fixed at (0, 1, 0) because the plane in attempt passes through that point;
        // a cube placed elsewhere could be missed or cut off centre.
        SceneObject& o = makeBox(name, parent ? parent : &group->transform(), {0, 1, 0}, tag);
        o.addComponent<MeshFilter>()->setSharedMesh(std::make_shared<Mesh>(boxMesh(glm::vec3(1))));
        o.addComponent<MeshRenderer>();
        o.addComponent<Sliceable>();
        return o;
    }
    void attempt(SceneObject& t, bool warpingTp = false) {
        resolver->startSequence(resolver->attemptSlice(
            &t, Plane::fromPointNormal({0, 1, 0}, {1, 0, 0}), {.fromWarp = warpingTp}));
        // Lets the started sequence get to its cut before the caller counts pieces.
        frames(3);
    }
    // A slicing-mode stroke at `o`, straight down through its centre on screen.
    void strokeDown(SceneObject& o, SlicingStroke stroke) {
        // The stroke is 160 px long with the object in its middle. No frames run here: the caller
        // chooses how long to wait, which the warp test needs in order to see a cut held back.
        const glm::vec3 centre = screenOf(o);
        stroke.targets = {&o};
        resolver->startSequence(resolver->slicingModeSlice(
            centre + glm::vec3(0, 80, 0), centre - glm::vec3(0, 80, 0), std::move(stroke)));
    }
    size_t pieces() { return group->object().getComponentsInChildren<Sliceable>().size(); }

    AttackController* attackController = nullptr;
    EnemyGroup* group = nullptr;
    SliceResolver* resolver = nullptr;
};

TEST_F(SliceAttemptTest, ArmourAbsorbsCutsUntilItBreaksThenTheBodyIsCut) {
    SceneObject& body = cube("Armoured");
    EnemyArmour* armour = body.addComponent<EnemyArmour>();
    frames();
    const int damage = UpgradePanel::currentDamage();
    // Two cuts leave one point: with a damage of 10 the armour goes 21, 11, 1. The third cut
    // breaks it and goes on into the body in the same attempt, so no fourth is needed.
    armour->setPointsLeft(2 * damage + 1);

    attempt(body);
    attempt(body);
    EXPECT_EQ(armour->pointsLeft(), 1);
    EXPECT_EQ(pieces(), 1u);
    attempt(body);
    EXPECT_EQ(pieces(), 2u);
}

TEST_F(SliceAttemptTest, AWarpStartedCutSparesAHostageASlicingCutKillsIt) {
    SceneObject* root = world().createObject("Captive", &group->transform());
    Hostage* hostage = root->addComponent<Hostage>();
    SceneObject& captive = cube("Captive Body", "Hostage", &root->transform());
    frames();

    // The same captive is tried both ways, which leaves the warp flag as the difference. The
    // Hostage component is on the parent while the tag and the mesh are on the child, so the cut
    // has to find it from below.
    attempt(captive, true);
    EXPECT_EQ(pieces(), 1u);
    EXPECT_FALSE(hostage->hasDied);

    attempt(captive, false);
    EXPECT_EQ(pieces(), 2u);
    EXPECT_TRUE(hostage->hasDied);
}

TEST_F(SliceAttemptTest, ACutReachesTheInteractableAboveTheTarget) {
    SceneObject& barrel = cube("Barrel");
    // Sits on the group object, one step above the cube. It must be told exactly once, and the
    // cube is still cut.
    auto* trap = group->object().addComponent<CountingInteractable>();
    attempt(barrel);
    EXPECT_EQ(trap->sliced, 1);
    EXPECT_EQ(pieces(), 2u);
}

TEST_F(SliceAttemptTest, AWarpStartedStrokeCutsOnlyOnceTheWarpArrives) {
    SceneObject& body = cube("Guard");
    frames();
    strokeDown(body, {.fromWarp = true});
    // Ten frames are well over the three allowed after the release, so one piece here means the
    // cut is held and not just slow.
    frames(10);
    EXPECT_EQ(pieces(), 1u) << "held while the ninja is in flight";
    resolver->releaseWarpCuts();
    frames(3);
    EXPECT_EQ(pieces(), 2u);
}

struct ProjectileCutCase {
    const char* what;
    bool byShurikens;
    int projectilesLeft;
};

// Only the shurikens' cuts count towards the group's cut projectiles (a NON_STOP group is passed
// by them); a sword stroke through a projectile cuts it without counting.
TEST_F(SliceAttemptTest, ShurikenCutsCountTowardsTheGroupsProjectiles) {
    const std::vector<ProjectileCutCase> cases = {
        {"shurikens", true, 0},
        {"a sword stroke", false, 1},
    };
    for (const ProjectileCutCase& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyGroup& rocks = makeGroup("Rocks", {0, 0, 0});
        SceneObject* rock = world().createObject("Rock", &rocks.transform());
        rock->addComponent<Projectile>();
        SceneObject& shell = cube("Shell", "Enemy", &rock->transform());
        frames();
        // Fixes the starting count: the shurikens must take it from 1 to 0, and the sword must
        // leave it at 1.
        ASSERT_EQ(rocks.projectilesLeft, 1);
        strokeDown(shell, {.byShurikens = c.byShurikens});
        frames(10);
        // These rocks are not the engaged group; the stroke reaches them because strokeDown names
        // its target. Both halves stay below the rock, so they are counted from there.
        EXPECT_EQ(rock->getComponentsInChildren<Sliceable>().size(), 2u) << "cut either way";
        EXPECT_EQ(rocks.projectilesLeft, c.projectilesLeft);
        // The next case builds a group and a rock with the same names, so this one has to go
        // first.
        world().remove(&rocks.object());
        frames();
    }
}

// Its halves stay below the projectile and may be cut again; the group still counts one.
TEST_F(SliceAttemptTest, AProjectileCutTwiceCountsOnceTowardsItsGroup) {
    EnemyGroup& rocks = makeGroup("Rocks", {0, 0, 0});
    // With two projectiles a cut counted twice would show as 0 instead of 1. With a single one, a
    // count that stops at 0 would hide the mistake.
    for (const char* name : {"Rock", "Other Rock"})
        world().createObject(name, &rocks.transform())->addComponent<Projectile>();
    SceneObject& shell = cube("Shell", "Enemy", &world().findObject("Rock")->transform());
    frames();
    ASSERT_EQ(rocks.projectilesLeft, 2);
    strokeDown(shell, {.byShurikens = true});
    frames(10);
    std::vector<Sliceable*> halves =
        world().findObject("Rock")->getComponentsInChildren<Sliceable>();
    ASSERT_EQ(halves.size(), 2u);
    // By shurikens again, since a sword stroke would not count in the first place and would prove
    // nothing.
    strokeDown(halves.front()->object(), {.byShurikens = true});
    frames(10);
    EXPECT_EQ(rocks.projectilesLeft, 1);
}

struct DiceCase {
    const char* what;
    bool armoured;
    bool inAttackedGroup;
    bool diced;
};

// While slicing, a trap dices only a shielded enemy of the group being attacked.
TEST_F(SliceAttemptTest, TrapDicingWhileSlicing) {
    const std::vector<DiceCase> cases = {
        {"an armoured enemy of the attacked group", true, true, true},
        {"an enemy without armour", false, true, false},
        {"an armoured enemy of another group", true, false, false},
    };
    for (const DiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyGroup& other = makeGroup("Other", {0, 0, 0});
        SceneObject* enemy = world().createObject(
            "Enemy", c.inAttackedGroup ? &group->transform() : &other.transform());
        SceneObject& sample = cube("Sample", "Enemy", &enemy->transform());
        if (c.armoured) sample.addComponent<EnemyArmour>();
        frames();
        TrapDicer::startDicing(sample.getComponent<Sliceable>(), false);
        // 45 frames are 0.75 s, past the 0.6 s that the cuts need.
        frames(45);  // six cuts, 0.1 s of real time apart
        const size_t pieces = enemy->getComponentsInChildren<Sliceable>().size();
        // Asks whether the enemy was split at all, not into how many pieces; the number is printed
        // on failure.
        EXPECT_EQ(pieces > 1, c.diced) << pieces;
        // An enemy of the attacked group hangs below the fixture's own group, which lives on
        // through the loop, so it has to be removed by itself.
        world().remove(enemy);
        world().remove(&other.object());
        frames();
    }
}

}  // namespace
}  // namespace bw::test
