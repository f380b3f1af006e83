#include <memory>
#include <string>

#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_builder.h"
#include "engine/slice/sliceable.h"
#include "game/enemies/enemy_armour.h"
#include "game/enemies/hostage.h"
#include "game/enemies/interactable.h"
#include "game/progression/upgrade_panel.h"
#include "game/slicing/line_scanner.h"
#include "game/slicing/slice_resolver.h"
#include "game/slicing/trap_dicer.h"
#include "slicing_test.h"

namespace bw::test {
namespace {

// Counts the cuts that reach it.
class CountingInteractible : public Interactable {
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
        attackController->engage(group, nullptr);
        SceneObject* slicing = world().createObject("Slicing");
        slicing->addComponent<LineScanner>();
        resolver = slicing->addComponent<SliceResolver>();
        slicing->addComponent<TrapDicer>();
    }

    // A cuttable one-unit cube under `parent` (the group when none).
    SceneObject& cube(const std::string& name, const std::string& tag = "Enemy",
                      Transform* parent = nullptr) {
        SceneObject& o = makeBox(name, parent ? parent : &group->transform(), {0, 1, 0}, tag);
        o.addComponent<MeshFilter>()->setSharedMesh(std::make_shared<Mesh>(boxMesh(glm::vec3(1))));
        o.addComponent<MeshRenderer>();
        o.addComponent<Sliceable>();
        return o;
    }
    void attempt(SceneObject& t, bool warpingTp = false) {
        resolver->startSequence(resolver->attemptSlice(false, &t,
                                                       Plane::fromPointNormal({0, 1, 0}, {1, 0, 0}),
                                                       false, true, false, warpingTp, true));
        frames(3);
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
    armour->healthPoints = 2 * damage + 1;

    attempt(body);
    attempt(body);
    EXPECT_EQ(armour->healthPoints, 1);
    EXPECT_EQ(pieces(), 1u);
    attempt(body);
    EXPECT_EQ(pieces(), 2u);
}

TEST_F(SliceAttemptTest, AWarpStartedCutSparesAHostageASlicingCutKillsIt) {
    SceneObject* root = world().createObject("Captive", &group->transform());
    Hostage* hostage = root->addComponent<Hostage>();
    SceneObject& captive = cube("Captive Body", "Hostage", &root->transform());
    frames();

    attempt(captive, true);
    EXPECT_EQ(pieces(), 1u);
    EXPECT_FALSE(hostage->hasDied);

    attempt(captive, false);
    EXPECT_EQ(pieces(), 2u);
    EXPECT_TRUE(hostage->hasDied);
}

TEST_F(SliceAttemptTest, ACutReachesTheInteractibleAboveTheTarget) {
    SceneObject& barrel = cube("Barrel");
    auto* trap = group->object().addComponent<CountingInteractible>();
    attempt(barrel);
    EXPECT_EQ(trap->sliced, 1);
    EXPECT_EQ(pieces(), 2u);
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
        frames(45);  // six cuts, 0.1 s of real time apart
        const size_t pieces = enemy->getComponentsInChildren<Sliceable>().size();
        EXPECT_EQ(pieces > 1, c.diced) << pieces;
        world().remove(enemy);
        world().remove(&other.object());
        frames();
    }
}

}  // namespace
}  // namespace bw::test
